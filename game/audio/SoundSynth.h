// Building blocks of the game's synthesised sounds: a mono sample buffer that tones, FM voices, filtered
// noise and plucked strings are mixed into, then normalised and turned into a clip.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace game {

// Everything is deterministic: noise comes from the synth's own generator, seeded by the caller, and the
// sine comes from a fixed table, so a recipe makes the same samples on every run. Times are in seconds,
// frequencies in hertz. A voice that runs past the end of the buffer is cut off, unless the buffer wraps
// (a music loop), in which case its tail is mixed into the beginning so that the loop point is seamless.
class SoundSynth {
 public:
  // Every clip is made at this rate: it keeps detail up to 16 kHz, more than a phone speaker gives, at
  // three quarters of the synthesis cost of 44.1 kHz.
  static constexpr int kSampleRate = 32000;

  // Attack rises linearly to 1; then the level falls exponentially with time constant `decay` (no fall when
  // `decay` is 0 or less), towards `sustain`; the last `release` seconds of the voice fade linearly to 0.
  struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 0.0f;
    float release = 0.01f;
  };

  // A frequency that glides exponentially from `from` to `to` over the voice's length.
  struct Sweep {
    float from = 440.0f;
    float to = 440.0f;
  };

  // One sine component of a tone: frequency ratio to the tone's pitch, level, and its own extra decay
  // time constant (0: only the tone's envelope shapes it), so upper partials can die away first.
  struct Partial {
    float ratio = 1.0f;
    float level = 1.0f;
    float decay = 0.0f;
  };

  enum class FilterMode { LowPass, BandPass, HighPass };

  // A resonant state-variable filter whose cutoff glides exponentially over the voice's length.
  struct Filter {
    FilterMode mode = FilterMode::LowPass;
    Sweep cutoff{2000.0f, 2000.0f};
    float resonance = 0.7f;  // the filter's Q
  };

  SoundSynth(float seconds, std::uint32_t seed, bool wraps = false, int sampleRate = kSampleRate);

  int frames() const { return static_cast<int>(samples_.size()); }
  int sampleRate() const { return sampleRate_; }
  float seconds() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }
  const std::vector<float>& samples() const { return samples_; }

  // Additive tone (up to eight partials): the partials at the gliding pitch, with an optional vibrato (rate in hertz,
  // depth as a fraction of the pitch).
  void Tone(float start, float length, Sweep pitch, float amplitude, const Envelope& envelope,
            std::initializer_list<Partial> partials, float vibratoRate = 0.0f, float vibratoDepth = 0.0f);
  // Two-operator FM: a sine carrier at the gliding pitch, phase-modulated by a sine at pitch × ratio whose
  // modulation index glides linearly from indexFrom to indexTo (bright at the start of a bell, for instance).
  void Fm(float start, float length, Sweep pitch, float ratio, float indexFrom, float indexTo, float amplitude,
          const Envelope& envelope);
  // White noise through the filter; `tremoloRate` (hertz) chops it periodically by `tremoloDepth` (0..1).
  void Noise(float start, float length, float amplitude, const Envelope& envelope, const Filter& filter,
             float tremoloRate = 0.0f, float tremoloDepth = 0.0f);
  // A plucked string (a short noise burst circulating in a damped delay line): harps, basses, wood.
  // `brightness` in (0, 1] keeps more of the upper harmonics; `sustain` in (0, 1) is the loop's damping.
  void Pluck(float start, float length, float frequency, float amplitude, float brightness, float sustain);

  // Adds another buffer's samples from `offset` seconds on, scaled by `gain` (an echo, a separate stem);
  // both buffers must have the same sample rate.
  void MixIn(const SoundSynth& other, float offset, float gain);
  // Scales the whole buffer so that its loudest sample is `peak`; a silent buffer stays silent.
  void Normalize(float peak);
  // Cuts the tail once the sound has fallen below `level` × its peak for good, ending with a short fade, so
  // an emitter is not held for silence. Not for loops.
  void TrimTail(float level);
  // A soft saturation (tanh) that thickens quiet tails without clipping.
  void Saturate(float drive);
  // The buffer as a mono 16-bit clip.
  std::shared_ptr<engine::AudioClip> ToClip(std::string name) const;

  // The equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
  static float NoteFrequency(float midiNote);

 private:
  float NextNoise();
  int FrameAt(float seconds) const;
  // Adds `value` at `frame`, wrapping or cutting off past the end.
  void Mix(int frame, float value);

  int sampleRate_;
  std::vector<float> samples_;
  std::uint32_t noiseState_;
  bool wraps_;
};

}  // namespace game
