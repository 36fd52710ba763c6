// The synthesis primitives: table sine, envelopes stepped per sample, a state-variable filter and
// Karplus-Strong strings.
#include "game/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace game {

namespace {

// Has to stay a power of two: a phase's top 12 bits are used directly as the table index, so a new
// size needs a matching kFractionBits.
constexpr int kSineTableSize = 4096;

// sin(x) for x in [-pi, pi] by its Taylor series, at compile time: the table is the same whatever the
// platform's maths library does.
constexpr double TaylorSine(double x) {
  double term = x;
  double sum = x;
  for (int n = 1; n < 30; ++n) {
    // Each term comes from the one before: n = 1 turns x into -x^3/6, n = 2 turns that into
    // x^5/120. Within [-pi, pi] the terms shrink long before the loop ends.
    term *= -x * x / ((2.0 * n) * (2.0 * n + 1.0));
    sum += term;
  }
  return sum;
}

// One cycle of a sine plus a guard entry, so interpolation never wraps.
constexpr std::array<float, kSineTableSize + 1> kSineTable = [] {
  std::array<float, kSineTableSize + 1> t{};
  for (int i = 0; i <= kSineTableSize; ++i) {
    double x = 2.0 * std::numbers::pi * i / kSineTableSize;
    // The second half of the cycle is folded to negative angles, where the series stays accurate:
    // entry 3072 is 3pi/2, computed as -pi/2. Entry 4096 folds to 0 and so equals entry 0.
    if (x > std::numbers::pi) {
      x -= 2.0 * std::numbers::pi;
    }
    t[static_cast<std::size_t>(i)] = static_cast<float>(TaylorSine(x));
  }
  return t;
}();

// Phases are 32-bit fixed-point fractions of a cycle: they wrap by themselves, and the top bits index the
// table while the rest interpolate.
using Phase = std::uint32_t;
constexpr double kCycle = 4294967296.0;
constexpr int kFractionBits = 32 - 12;
static_assert(kSineTableSize == 1 << 12);

// The phase step of a frequency, per sample.
Phase StepOf(double hertz, int sampleRate) {
  // Goes through a signed 64-bit integer because converting an out-of-range double straight to 32
  // bits is undefined, while integer narrowing wraps. A quarter of the sample rate gives 2^30, or
  // four samples per cycle.
  return static_cast<Phase>(static_cast<std::int64_t>(hertz * (kCycle / sampleRate)));
}

// Phase 0x40000000 is a quarter cycle: index 1024, fraction 0, result 1. The highest index is
// 4095, so index + 1 reaches at most the guard entry.
float Sine(Phase phase) {
  const std::uint32_t index = phase >> kFractionBits;
  const float fraction =
      static_cast<float>(phase & ((1u << kFractionBits) - 1u)) * (1.0f / static_cast<float>(1u << kFractionBits));
  const float a = kSineTable[index];
  return a + (kSineTable[index + 1] - a) * fraction;
}

// Steps an envelope one sample at a time: multiplications only, no exp per sample.
class EnvelopeRunner {
 public:
  // Attack and release last at least one frame, so Next() never divides by zero. Decay is a time
  // constant: after that many seconds the part above sustain is down to about 37%. Without a decay
  // the sustain setting is ignored and the level holds at 1.
  EnvelopeRunner(const SoundSynth::Envelope& envelope, int frames, int sampleRate)
      : attackFrames_(std::max(1, static_cast<int>(envelope.attack * static_cast<float>(sampleRate)))),
        releaseFrames_(std::max(1, static_cast<int>(envelope.release * static_cast<float>(sampleRate)))),
        frames_(frames),
        sustain_(envelope.decay > 0.0f ? envelope.sustain : 1.0f),
        factor_(envelope.decay > 0.0f ? std::exp(-1.0f / (envelope.decay * static_cast<float>(sampleRate))) : 1.0f) {}

  // Call once per frame and no more than frames_ times, as the release factor turns negative
  // beyond that. Release multiplies the level instead of replacing it, so it may overlap attack or
  // decay in a short sound. With a 10-frame release, 5 frames left means half the level.
  float Next() {
    float level;
    if (frame_ < attackFrames_) {
      level = static_cast<float>(frame_) / static_cast<float>(attackFrames_);
    } else {
      level = sustain_ + (1.0f - sustain_) * excursion_;
      excursion_ *= factor_;
    }
    const int left = frames_ - frame_;
    if (left < releaseFrames_) {
      level *= static_cast<float>(left) / static_cast<float>(releaseFrames_);
    }
    ++frame_;
    return level;
  }

 private:
  int attackFrames_;
  int releaseFrames_;
  int frames_;
  float sustain_;
  float factor_;
  // The share of the drop from full level to sustain still to go; it starts shrinking only after
  // the attack.
  float excursion_ = 1.0f;
  int frame_ = 0;
};

// An exponential glide, stepped per sample.
class Glide {
 public:
  // The factor is the (frames - 1)th root of the ratio, so the last frame lands on the target: 400
  // to 100 over 3 frames gives 400, 200, 100. A ratio needs both ends positive; otherwise, or with
  // a single frame, the start value is held.
  Glide(SoundSynth::Sweep sweep, int frames)
      : value_(sweep.from),
        factor_(frames > 1 && sweep.from > 0.0f && sweep.to > 0.0f
                    ? std::pow(static_cast<double>(sweep.to) / sweep.from, 1.0 / (frames - 1))
                    : 1.0) {}
  double Next() {
    const double v = value_;
    value_ *= factor_;
    return v;
  }

 private:
  double value_;
  double factor_;
};

// Zavalishin's topology-preserving state-variable filter: stable under fast cutoff changes.
class StateVariableFilter {
 public:
  // More resonance means less damping k_. The coefficients start at zero, so SetCutoff() has to
  // run before the first Process().
  StateVariableFilter(SoundSynth::FilterMode mode, float resonance, int sampleRate)
      : mode_(mode), k_(1.0f / std::max(0.1f, resonance)), sampleRate_(sampleRate) {}

  void SetCutoff(double hertz) {
    // The tangent grows without bound towards half the sample rate; stopping at 0.45 of the rate
    // keeps g at about 6.3 or less.
    const double nyquistSafe = std::clamp(hertz, 10.0, sampleRate_ * 0.45);
    const float g = static_cast<float>(std::tan(std::numbers::pi * nyquistSafe / sampleRate_));
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }

  // Solves both integrators for the current sample, v1 being the band-pass and v2 the low-pass
  // output. Both must be computed from the old states before either state is updated.
  float Process(float v0) {
    const float v3 = v0 - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    switch (mode_) {
      case SoundSynth::FilterMode::LowPass:
        return v2;
      case SoundSynth::FilterMode::BandPass:
        return v1;
      case SoundSynth::FilterMode::HighPass:
        break;
    }
    // High-pass is what remains of the input once the damped band and the low part are taken away.
    return v0 - k_ * v1 - v2;
  }

 private:
  SoundSynth::FilterMode mode_;
  float k_;
  int sampleRate_;
  float a1_ = 0.0f;
  float a2_ = 0.0f;
  float a3_ = 0.0f;
  float ic1_ = 0.0f;
  float ic2_ = 0.0f;
};

// How often a gliding filter recomputes its coefficients (a tan() per sample would dominate the cost), and
// how often gliding or vibrating pitches recompute their phase steps: far faster than any glide is heard.
constexpr int kFilterUpdateFrames = 32;
constexpr int kControlFrames = 16;

}  // namespace

// samples_ is sized from sampleRate_, so the class must declare sampleRate_ first, whatever the
// order written here. A negative length gives an empty buffer. Seed 0 is replaced because xorshift
// never leaves zero.
SoundSynth::SoundSynth(float seconds, std::uint32_t seed, bool wraps, int sampleRate)
    : sampleRate_(std::max(8000, sampleRate)),
      samples_(static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate_) + 0.5f), 0.0f),
      noiseState_(seed != 0 ? seed : 0x9e3779b9u),
      wraps_(wraps) {}

// Note 69 is 440 Hz and every 12 notes double it, so 81 is 880 Hz; fractional notes fall in
// between.
float SoundSynth::NoteFrequency(float midiNote) {
  return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f);
}

// All noise and plucks of one synth draw from this single state, so adding, removing or resizing
// one changes the noise of those after it.
float SoundSynth::NextNoise() {
  // xorshift32: fast and the same on every platform.
  noiseState_ ^= noiseState_ << 13;
  noiseState_ ^= noiseState_ >> 17;
  noiseState_ ^= noiseState_ << 5;
  return static_cast<float>(noiseState_) * (2.0f / 4294967295.0f) - 1.0f;
}

int SoundSynth::FrameAt(float seconds) const {
  return static_cast<int>(std::lround(seconds * static_cast<float>(sampleRate_)));
}

// Adds to what is there, so layers sum and may exceed 1 until normalised. When wrapping, frame
// 1010 of a 1000-frame buffer lands on frame 10, which carries a note's tail over the loop point.
// Negative frames are dropped in either mode.
void SoundSynth::Mix(int frame, float value) {
  const int count = frames();
  if (count == 0 || frame < 0) {
    return;
  }
  if (frame >= count) {
    if (!wraps_) {
      return;
    }
    frame %= count;
  }
  samples_[static_cast<std::size_t>(frame)] += value;
}

void SoundSynth::Tone(float start, float length, Sweep pitch, float amplitude, const Envelope& envelope,
                      std::initializer_list<Partial> partials, float vibratoRate, float vibratoDepth) {
  const int first = FrameAt(start);
  const int frames = FrameAt(length);
  if (frames <= 0) {
    return;
  }
  struct Running {
    double ratio;
    float level;
    float factor;
    Phase phase;
  };
  // Partials that would rise above the Nyquist frequency would fold back as noise: left out.
  const double highest = std::max(pitch.from, pitch.to) * (1.0 + std::fabs(vibratoDepth));
  std::array<Running, 8> running{};
  std::size_t count = 0;
  for (const Partial& p : partials) {
    // At 44100 Hz a 3000 Hz tone keeps ratio 7 (21000 Hz) and drops ratio 8 (24000 Hz). Once the
    // eight slots are filled, further partials are skipped too.
    if (count == running.size() || p.ratio * highest >= sampleRate_ * 0.5) {
      continue;
    }
    const float factor = p.decay > 0.0f ? std::exp(-1.0f / (p.decay * static_cast<float>(sampleRate_))) : 1.0f;
    running[count++] = Running{p.ratio, p.level, factor, 0};
  }
  EnvelopeRunner env(envelope, frames, sampleRate_);
  Glide glide(pitch, frames);
  // The vibrato phase moves once per control block, so its step covers the whole block.
  const Phase vibratoStep = StepOf(vibratoRate, sampleRate_) * kControlFrames;
  Phase vibrato = 0;
  std::array<Phase, 8> steps{};
  for (int i = 0; i < frames; ++i) {
    // Stepped every frame although the value is used only once per block: the glide's factor is
    // per frame, and fewer calls would slow the sweep.
    const double hertz = glide.Next();
    if (i % kControlFrames == 0) {
      double bent = hertz;
      if (vibratoDepth != 0.0f) {
        bent *= 1.0 + vibratoDepth * Sine(vibrato);
        vibrato += vibratoStep;
      }
      const double step = bent * (kCycle / sampleRate_);
      for (std::size_t k = 0; k < count; ++k) {
        // Only the step changes here; the phase runs on, so a bending pitch makes no jump in the
        // waveform.
        steps[k] = static_cast<Phase>(static_cast<std::int64_t>(step * running[k].ratio));
      }
    }
    float sum = 0.0f;
    for (std::size_t k = 0; k < count; ++k) {
      Running& r = running[k];
      sum += r.level * Sine(r.phase);
      r.phase += steps[k];
      r.level *= r.factor;
    }
    Mix(first + i, amplitude * env.Next() * sum);
  }
}

void SoundSynth::Fm(float start, float length, Sweep pitch, float ratio, float indexFrom, float indexTo,
                    float amplitude, const Envelope& envelope) {
  const int first = FrameAt(start);
  const int frames = FrameAt(length);
  if (frames <= 0) {
    return;
  }
  EnvelopeRunner env(envelope, frames, sampleRate_);
  Glide glide(pitch, frames);
  Phase carrier = 0;
  Phase modulator = 0;
  // The index is in radians of carrier phase.
  constexpr float kRadiansToPhase = static_cast<float>(kCycle / (2.0 * std::numbers::pi));
  // Divides by frames - 1 so that the last frame reaches indexTo exactly.
  const float indexStep = frames > 1 ? (indexTo - indexFrom) / static_cast<float>(frames - 1) : 0.0f;
  Phase carrierStep = 0;
  Phase modulatorStep = 0;
  for (int i = 0; i < frames; ++i) {
    const double hertz = glide.Next();
    if (i % kControlFrames == 0) {
      const double step = hertz * (kCycle / sampleRate_);
      carrierStep = static_cast<Phase>(static_cast<std::int64_t>(step));
      modulatorStep = static_cast<Phase>(static_cast<std::int64_t>(step * ratio));
    }
    const float index = indexFrom + indexStep * static_cast<float>(i);
    // The offset is negative for half of the modulator's cycle. Narrowing wraps it, so minus a
    // quarter cycle (-2^30) becomes three quarters, the same point on the sine.
    const auto offset = static_cast<std::int64_t>(index * Sine(modulator) * kRadiansToPhase);
    const float value = Sine(carrier + static_cast<Phase>(offset));
    carrier += carrierStep;
    modulator += modulatorStep;
    Mix(first + i, amplitude * env.Next() * value);
  }
}

void SoundSynth::Noise(float start, float length, float amplitude, const Envelope& envelope, const Filter& filter,
                       float tremoloRate, float tremoloDepth) {
  const int first = FrameAt(start);
  const int frames = FrameAt(length);
  if (frames <= 0) {
    return;
  }
  EnvelopeRunner env(envelope, frames, sampleRate_);
  Glide cutoff(filter.cutoff, frames);
  StateVariableFilter svf(filter.mode, filter.resonance, sampleRate_);
  const Phase tremoloStep = StepOf(tremoloRate, sampleRate_);
  Phase tremolo = 0;
  for (int i = 0; i < frames; ++i) {
    const double hertz = cutoff.Next();
    // True at frame 0, which gives the filter its coefficients before the first sample passes
    // through.
    if (i % kFilterUpdateFrames == 0) {
      svf.SetCutoff(hertz);
    }
    float value = svf.Process(NextNoise());
    if (tremoloDepth > 0.0f) {
      // The gain swings between 1 - tremoloDepth and 1: a depth of 0.5 starts at 0.75 and moves
      // between 0.5 and 1.
      value *= 1.0f - tremoloDepth * (0.5f + 0.5f * Sine(tremolo));
      tremolo += tremoloStep;
    }
    Mix(first + i, amplitude * env.Next() * value);
  }
}

void SoundSynth::Pluck(float start, float length, float frequency, float amplitude, float brightness, float sustain) {
  const int first = FrameAt(start);
  const int frames = FrameAt(length);
  if (frames <= 0 || frequency <= 0.0f) {
    return;
  }
  // The loop: a delay line, the two-point average (half a sample of delay) and an all-pass for the
  // fractional rest of the period, so high notes stay in tune.
  const double period = static_cast<double>(sampleRate_) / frequency;
  // At 44100 Hz a 441 Hz string has a period of 100: delay 99, averaging 0.5, all-pass 0.5,
  // coefficient 1/3. The extra 0.1 keeps the all-pass fraction from nearing zero, where its
  // coefficient would approach 1, except where the minimum of 2 applies.
  const int delay = std::max(2, static_cast<int>(period - 0.5 - 0.1));
  const double fraction = period - 0.5 - delay;
  const float allpass = static_cast<float>((1.0 - fraction) / (1.0 + fraction));
  std::vector<float> line(static_cast<std::size_t>(delay));
  // Brightness is the coefficient of a one-pole low-pass over the starting noise: 1 leaves it
  // untouched, less dulls it. At 0 the line would stay silent, hence the lower bound.
  const float smoothing = std::clamp(brightness, 0.05f, 1.0f);
  float smoothed = 0.0f;
  float mean = 0.0f;
  for (float& s : line) {
    smoothed += smoothing * (NextNoise() - smoothed);
    s = smoothed;
    mean += s;
  }
  mean /= static_cast<float>(delay);
  for (float& s : line) {
    s -= mean;  // no DC: the string starts and ends at rest
  }
  // Applied once per trip round the loop, so at equal sustain a high note dies away faster than a
  // low one. It stays below 1 so that the string loses energy.
  const float damping = std::clamp(sustain, 0.0f, 0.99999f);
  // A couple of milliseconds of attack take the click off the excitation.
  const Envelope fade{0.002f, 0.0f, 0.0f, std::min(0.05f, length * 0.5f)};
  // With no decay set, the runner holds full level between the fades and the string's own damping
  // shapes the sound.
  EnvelopeRunner env(fade, frames, sampleRate_);
  float previous = 0.0f;
  float apIn = 0.0f;
  float apOut = 0.0f;
  std::size_t cursor = 0;
  for (int i = 0; i < frames; ++i) {
    const float current = line[cursor];
    const float averaged = damping * 0.5f * (current + previous);
    previous = current;
    const float tuned = allpass * averaged + apIn - allpass * apOut;
    apIn = averaged;
    apOut = tuned;
    // Overwrites the slot only after it was read, so the new value is heard one full trip of the
    // line later.
    line[cursor] = tuned;
    cursor = cursor + 1 == line.size() ? 0 : cursor + 1;
    Mix(first + i, amplitude * env.Next() * current);
  }
}

// Copies frame for frame without resampling, so both synths need the same sample rate. This
// buffer's wrap setting decides what happens past its end.
void SoundSynth::MixIn(const SoundSynth& other, float offset, float gain) {
  const int first = FrameAt(offset);
  for (int i = 0; i < other.frames(); ++i) {
    Mix(first + i, gain * other.samples_[static_cast<std::size_t>(i)]);
  }
}

void SoundSynth::Normalize(float peak) {
  float loudest = 0.0f;
  for (const float s : samples_) {
    loudest = std::max(loudest, std::fabs(s));
  }
  // A silent or empty buffer is left alone, as the gain would divide by zero.
  if (loudest <= 0.0f) {
    return;
  }
  const float gain = peak / loudest;
  for (float& s : samples_) {
    s *= gain;
  }
}

// The level is relative to the loudest sample: 0.001 cuts where the sound stays 60 dB below its
// peak. This shortens the buffer, so later mixing drops or wraps at the new end.
void SoundSynth::TrimTail(float level) {
  float loudest = 0.0f;
  for (const float v : samples_) {
    loudest = std::max(loudest, std::fabs(v));
  }
  const float threshold = loudest * level;
  std::size_t end = samples_.size();
  while (end > 0 && std::fabs(samples_[end - 1]) <= threshold) {
    --end;
  }
  const std::size_t fade = static_cast<std::size_t>(sampleRate_ / 200);  // 5 ms
  // Keeps up to 5 ms past the last loud sample (220 frames at 44100 Hz), so the fade falls on the
  // quiet tail where there is enough of it.
  end = std::min(samples_.size(), end + fade);
  samples_.resize(end);
  const std::size_t fadeFrom = end > fade ? end - fade : 0;
  for (std::size_t i = fadeFrom; i < end; ++i) {
    samples_[i] *= static_cast<float>(end - 1 - i) / static_cast<float>(fade);
  }
}

void SoundSynth::Saturate(float drive) {
  if (drive <= 0.0f) {
    return;
  }
  // Scales the curve so that an input of 1 still gives 1. With a drive of 2, 0.5 rises to about
  // 0.79, so quiet parts gain more than peaks.
  const float norm = 1.0f / std::tanh(drive);
  for (float& s : samples_) {
    s = std::tanh(s * drive) * norm;
  }
}

std::shared_ptr<engine::AudioClip> SoundSynth::ToClip(std::string name) const {
  std::vector<std::int16_t> pcm(samples_.size());
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    // Anything beyond full scale is cut flat. Scaling by 32767 keeps both signs symmetric, and 0.5
    // becomes 16383.5, stored as 16384.
    const float scaled = std::clamp(samples_[i], -1.0f, 1.0f) * 32767.0f;
    pcm[i] = static_cast<std::int16_t>(scaled + (scaled >= 0.0f ? 0.5f : -0.5f));  // rounds half away from 0
  }
  return engine::AudioClip::FromPcm16(std::move(name), std::move(pcm), 1, sampleRate_);
}

}  // namespace game
