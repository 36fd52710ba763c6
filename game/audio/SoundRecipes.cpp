// The recipe of every sound of the game, and the music loop.
#include "game/audio/SoundRecipes.h"

#include <array>
#include <cmath>
#include <future>
#include <mutex>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundSynth.h"

namespace game {

namespace {

using Envelope = SoundSynth::Envelope;
using Filter = SoundSynth::Filter;
using Mode = SoundSynth::FilterMode;
using Sweep = SoundSynth::Sweep;

// How loud a cue's sound should end up once the manager has applied the cue's volume (which it doubles):
// a clip for a loud cue is recorded quieter, one for a quiet cue as loud as it can be.
constexpr float kTargetPeak = 0.8f;
constexpr float kMaxClipPeak = 0.95f;
// Below this share of its peak a fading sound is inaudible next to the game's other sounds (-50 dB).
constexpr float kTailLevel = 0.003f;

std::shared_ptr<engine::AudioClip> Finish(SoundSynth& synth, std::string name, float cueVolume) {
  const float peak = std::min(kMaxClipPeak, kTargetPeak / (2.0f * cueVolume));
  synth.TrimTail(kTailLevel);
  synth.Normalize(peak);
  return synth.ToClip(std::move(name));
}

// Deterministic scatter for the timing and colour of crumbs, sparkles and crackles.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : state_(seed) {}
  // Uniform in [0, 1).
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / 16777216.0f;
  }
  float Range(float low, float high) { return low + (high - low) * Next(); }

 private:
  std::uint32_t state_;
};

Filter Band(float from, float to, float q) {
  return Filter{Mode::BandPass, Sweep{from, to}, q};
}
Filter Low(float from, float to, float q = 0.7f) {
  return Filter{Mode::LowPass, Sweep{from, to}, q};
}
Filter High(float from, float to, float q = 0.7f) {
  return Filter{Mode::HighPass, Sweep{from, to}, q};
}
Sweep Fixed(float hertz) {
  return Sweep{hertz, hertz};
}
float Note(float midi) {
  return SoundSynth::NoteFrequency(midi);
}

// A brass-like note: FM with the modulator at the carrier's pitch, brightest at the attack.
void BrassNote(SoundSynth& s, float start, float length, float midi, float amplitude) {
  s.Fm(start, length, Fixed(Note(midi)), 1.0f, 3.2f, 1.4f, amplitude, Envelope{0.025f, 0.35f, 0.65f, 0.06f});
  s.Tone(start, length, Fixed(Note(midi)), amplitude * 0.3f, Envelope{0.03f, 0.3f, 0.5f, 0.06f},
         {{1.0f, 1.0f}, {2.0f, 0.5f}, {3.0f, 0.3f}, {4.0f, 0.15f}}, 5.5f, 0.003f);
}

// A struck bell: FM at an inharmonic ratio whose brightness dies away. High bells get a smaller index, so
// their sidebands stay well below the Nyquist frequency and the bell stays sweet rather than shrill.
void Bell(SoundSynth& s, float start, float length, float hertz, float amplitude, float decay) {
  const float index = 2.4f * std::min(1.0f, 900.0f / hertz);
  s.Fm(start, length, Fixed(hertz), 3.5f, index, 0.0f, amplitude, Envelope{0.001f, decay, 0.0f, length * 0.3f});
  s.Tone(start, length, Fixed(hertz), amplitude * 0.6f, Envelope{0.001f, decay * 1.5f, 0.0f, length * 0.3f},
         {{1.0f, 1.0f}, {2.0f, 0.3f, decay * 0.5f}});
}

// One short burst of band-passed noise: a crack, a crumb, a click.
void Tick(SoundSynth& s, float start, float length, float centre, float q, float amplitude) {
  s.Noise(start, length, amplitude, Envelope{0.0005f, length * 0.3f, 0.0f, length * 0.3f}, Band(centre, centre, q));
}

}  // namespace

// Stone grinding over stone: a grainy low scrape over a rumble.
std::shared_ptr<engine::AudioClip> SoundRecipes::BlockMoving() {
  SoundSynth s(0.55f, 0x1001u);
  s.Noise(0.0f, 0.55f, 1.0f, Envelope{0.04f, 0.0f, 0.0f, 0.22f}, Low(900.0f, 500.0f, 0.8f), 14.0f, 0.55f);
  s.Noise(0.0f, 0.55f, 1.6f, Envelope{0.03f, 0.0f, 0.0f, 0.25f}, Band(180.0f, 140.0f, 2.0f));
  s.Tone(0.0f, 0.55f, Sweep{56.0f, 50.0f}, 0.45f, Envelope{0.05f, 0.4f, 0.3f, 0.2f}, {{1.0f, 1.0f}, {2.0f, 0.4f}});
  return Finish(s, "blockMoving", 0.5f);
}

// A lever thrown: a click, a short ratchet and a wooden clack with a little spring ring.
std::shared_ptr<engine::AudioClip> SoundRecipes::LeverActivated() {
  SoundSynth s(0.42f, 0x1002u);
  Tick(s, 0.0f, 0.04f, 2500.0f, 3.0f, 3.0f);
  s.Tone(0.0f, 0.2f, Sweep{330.0f, 300.0f}, 0.7f, Envelope{0.001f, 0.05f, 0.0f, 0.02f},
         {{1.0f, 1.0f, 0.05f}, {2.76f, 0.5f, 0.02f}});
  for (const float t : {0.06f, 0.095f, 0.13f}) {
    Tick(s, t, 0.015f, 3600.0f, 3.0f, 1.3f);
  }
  Tick(s, 0.19f, 0.05f, 1700.0f, 2.5f, 3.0f);
  s.Tone(0.19f, 0.18f, Sweep{230.0f, 205.0f}, 0.8f, Envelope{0.001f, 0.06f, 0.0f, 0.03f},
         {{1.0f, 1.0f, 0.06f}, {2.76f, 0.4f, 0.02f}});
  s.Fm(0.19f, 0.22f, Fixed(880.0f), 3.5f, 2.0f, 0.0f, 0.12f, Envelope{0.001f, 0.1f, 0.0f, 0.06f});
  return Finish(s, "leverActivated", 0.5f);
}

// A quick, light swish with the tick of a small blade.
std::shared_ptr<engine::AudioClip> SoundRecipes::KnifeSlash() {
  SoundSynth s(0.3f, 0x1003u);
  s.Noise(0.0f, 0.22f, 1.5f, Envelope{0.06f, 0.05f, 0.0f, 0.08f}, Band(1800.0f, 7000.0f, 1.5f));
  s.Tone(0.05f, 0.25f, Fixed(2900.0f), 0.25f, Envelope{0.001f, 0.08f, 0.0f, 0.05f},
         {{1.0f, 1.0f, 0.05f}, {1.47f, 0.6f, 0.04f}, {2.09f, 0.4f, 0.03f}});
  return Finish(s, "knifeSlash", 1.0f);
}

// A broad swish of filtered noise and the ring of the blade's steel.
std::shared_ptr<engine::AudioClip> SoundRecipes::SwordSlash() {
  SoundSynth s(0.6f, 0x1004u);
  s.Noise(0.0f, 0.3f, 1.5f, Envelope{0.1f, 0.06f, 0.0f, 0.1f}, Band(700.0f, 3500.0f, 1.2f));
  s.Noise(0.02f, 0.25f, 0.3f, Envelope{0.09f, 0.05f, 0.0f, 0.08f}, High(3000.0f, 5000.0f));
  s.Tone(0.12f, 0.48f, Fixed(1180.0f), 0.35f, Envelope{0.001f, 0.25f, 0.0f, 0.12f},
         {{1.0f, 1.0f, 0.35f}, {2.31f, 0.7f, 0.25f}, {3.37f, 0.5f, 0.18f}, {4.53f, 0.35f, 0.12f}}, 6.0f, 0.003f);
  return Finish(s, "swordSlash", 0.5f);
}

// A rising shimmer: a gliding FM voice, a chorused sine above it, climbing sparkles and a fizz.
std::shared_ptr<engine::AudioClip> SoundRecipes::MagicSpell() {
  SoundSynth s(0.9f, 0x1005u);
  s.Fm(0.0f, 0.85f, Sweep{330.0f, 1320.0f}, 2.0f, 3.0f, 0.5f, 0.5f, Envelope{0.15f, 0.0f, 0.0f, 0.3f});
  s.Tone(0.0f, 0.85f, Sweep{660.0f, 2640.0f}, 0.25f, Envelope{0.2f, 0.0f, 0.0f, 0.3f}, {{1.0f, 1.0f}, {1.005f, 0.8f}},
         7.0f, 0.01f);
  constexpr std::array<float, 10> kSparkles{84, 86, 88, 91, 93, 96, 98, 100, 103, 105};
  Dice dice(0x51u);
  for (std::size_t i = 0; i < kSparkles.size(); ++i) {
    const float t = 0.05f + 0.065f * static_cast<float>(i) + dice.Range(0.0f, 0.02f);
    s.Tone(t, 0.12f, Fixed(Note(kSparkles[i])), 0.14f, Envelope{0.002f, 0.04f, 0.0f, 0.03f}, {{1.0f, 1.0f}});
  }
  s.Noise(0.1f, 0.75f, 0.08f, Envelope{0.3f, 0.0f, 0.0f, 0.3f}, High(6000.0f, 9000.0f), 30.0f, 0.8f);
  return Finish(s, "magicSpell", 0.5f);
}

// A magic blast: a falling roar of noise over a low thump, with a glassy tail and crackles.
std::shared_ptr<engine::AudioClip> SoundRecipes::SpellExplosion() {
  SoundSynth s(0.9f, 0x1006u);
  s.Noise(0.0f, 0.85f, 1.3f, Envelope{0.003f, 0.18f, 0.0f, 0.2f}, Low(5000.0f, 200.0f, 0.9f));
  s.Tone(0.0f, 0.5f, Sweep{110.0f, 40.0f}, 0.9f, Envelope{0.002f, 0.15f, 0.0f, 0.1f}, {{1.0f, 1.0f}, {2.0f, 0.3f}});
  s.Fm(0.02f, 0.7f, Sweep{1760.0f, 880.0f}, 1.41f, 4.0f, 0.0f, 0.15f, Envelope{0.01f, 0.25f, 0.0f, 0.2f});
  Dice dice(0x61u);
  for (int i = 0; i < 8; ++i) {
    Tick(s, dice.Range(0.05f, 0.5f), 0.012f, dice.Range(3000.0f, 7000.0f), 2.0f, 0.8f);
  }
  return Finish(s, "spellExplosion", 0.5f);
}

// A blow landing on a body: a punchy low thud and a slap.
std::shared_ptr<engine::AudioClip> SoundRecipes::BodyHit() {
  SoundSynth s(0.3f, 0x1007u);
  s.Tone(0.0f, 0.25f, Sweep{140.0f, 55.0f}, 1.0f, Envelope{0.001f, 0.07f, 0.0f, 0.05f},
         {{1.0f, 1.0f}, {1.5f, 0.3f, 0.03f}});
  s.Noise(0.0f, 0.08f, 0.8f, Envelope{0.001f, 0.03f, 0.0f, 0.02f}, Low(2500.0f, 600.0f));
  s.Noise(0.0f, 0.05f, 0.6f, Envelope{0.002f, 0.02f, 0.0f, 0.02f}, Band(1200.0f, 1200.0f, 1.0f));
  return Finish(s, "bodyHit", 1.0f);
}

// A body falling to the ground: a low thud, a smaller bounce and a rattle of gear.
std::shared_ptr<engine::AudioClip> SoundRecipes::BodyFall() {
  SoundSynth s(0.6f, 0x1008u);
  s.Tone(0.0f, 0.4f, Sweep{80.0f, 38.0f}, 1.0f, Envelope{0.002f, 0.12f, 0.0f, 0.08f},
         {{1.0f, 1.0f}, {2.0f, 0.25f, 0.05f}});
  s.Noise(0.0f, 0.25f, 1.2f, Envelope{0.002f, 0.08f, 0.0f, 0.05f}, Low(500.0f, 150.0f));
  s.Tone(0.14f, 0.2f, Sweep{70.0f, 40.0f}, 0.35f, Envelope{0.002f, 0.06f, 0.0f, 0.05f}, {{1.0f, 1.0f}});
  s.Noise(0.14f, 0.1f, 0.4f, Envelope{0.002f, 0.04f, 0.0f, 0.03f}, Low(400.0f, 200.0f));
  s.Noise(0.02f, 0.15f, 0.15f, Envelope{0.005f, 0.05f, 0.0f, 0.05f}, Band(3000.0f, 2500.0f, 2.0f), 40.0f, 0.9f);
  return Finish(s, "bodyFall", 1.0f);
}

// A spinning blade leaving the hand: a pulsing whoosh that falls away.
std::shared_ptr<engine::AudioClip> SoundRecipes::KnifeThrown() {
  SoundSynth s(0.45f, 0x1009u);
  s.Noise(0.0f, 0.42f, 1.6f, Envelope{0.12f, 0.0f, 0.0f, 0.2f}, Band(2200.0f, 900.0f, 2.0f), 22.0f, 0.7f);
  s.Noise(0.0f, 0.15f, 0.2f, Envelope{0.05f, 0.08f, 0.0f, 0.05f}, High(4000.0f, 4000.0f));
  return Finish(s, "knifeThrown", 1.0f);
}

// A column giving way: a sharp crack, a heavy impact, a rumble and a thinning shower of crumbs.
std::shared_ptr<engine::AudioClip> SoundRecipes::BlockBreaking() {
  SoundSynth s(1.0f, 0x100au);
  s.Noise(0.0f, 0.12f, 2.5f, Envelope{0.001f, 0.04f, 0.0f, 0.02f}, Band(1800.0f, 900.0f, 1.5f));
  s.Tone(0.0f, 0.4f, Sweep{90.0f, 45.0f}, 0.8f, Envelope{0.002f, 0.15f, 0.0f, 0.1f}, {{1.0f, 1.0f}, {2.0f, 0.3f}});
  s.Noise(0.0f, 0.9f, 1.2f, Envelope{0.01f, 0.3f, 0.0f, 0.2f}, Low(600.0f, 180.0f));
  Dice dice(0xa1u);
  for (int i = 0; i < 16; ++i) {
    const float u = dice.Next();
    const float t = 0.04f + 0.85f * u * u;  // crumbs thin out towards the end
    Tick(s, t, dice.Range(0.03f, 0.06f), dice.Range(700.0f, 3500.0f), 2.5f, 1.4f * (1.0f - t));
  }
  return Finish(s, "blockBreaking", 0.5f);
}

// A column cracking without giving way: one dry crack, a knock and a few crumbs.
std::shared_ptr<engine::AudioClip> SoundRecipes::BlockBreakingShort() {
  SoundSynth s(0.35f, 0x100bu);
  Tick(s, 0.0f, 0.05f, 3200.0f, 2.0f, 2.5f);
  s.Tone(0.0f, 0.12f, Sweep{260.0f, 200.0f}, 0.6f, Envelope{0.001f, 0.04f, 0.0f, 0.02f},
         {{1.0f, 1.0f}, {2.7f, 0.4f, 0.02f}});
  Dice dice(0xb1u);
  for (int i = 0; i < 4; ++i) {
    const float t = 0.06f + 0.05f * static_cast<float>(i) + dice.Range(0.0f, 0.02f);
    Tick(s, t, 0.015f, dice.Range(2500.0f, 5000.0f), 2.0f, 0.7f - 0.12f * static_cast<float>(i));
  }
  return Finish(s, "blockBreakingShort", 0.25f);
}

// Two quick, soft footfalls on stone.
std::shared_ptr<engine::AudioClip> SoundRecipes::CharacterRun() {
  SoundSynth s(0.3f, 0x100cu);
  const std::array<std::pair<float, float>, 2> steps{{{0.0f, 1.0f}, {0.14f, 0.8f}}};
  for (const auto& [t, level] : steps) {
    s.Noise(t, 0.09f, level, Envelope{0.002f, 0.03f, 0.0f, 0.02f}, Low(900.0f, 500.0f));
    s.Tone(t, 0.07f, Sweep{120.0f, 80.0f}, 0.35f * level, Envelope{0.001f, 0.025f, 0.0f, 0.02f}, {{1.0f, 1.0f}});
    s.Noise(t + 0.005f, 0.05f, 0.2f * level, Envelope{0.004f, 0.02f, 0.0f, 0.02f}, Band(2500.0f, 2500.0f, 1.5f));
  }
  return Finish(s, "characterRun", 1.0f);
}

// A swish of cloth as a character turns on the spot.
std::shared_ptr<engine::AudioClip> SoundRecipes::CharacterTurn() {
  SoundSynth s(0.2f, 0x100du);
  s.Noise(0.0f, 0.18f, 1.0f, Envelope{0.06f, 0.04f, 0.0f, 0.05f}, Band(900.0f, 1800.0f, 1.0f));
  s.Noise(0.0f, 0.15f, 0.3f, Envelope{0.04f, 0.05f, 0.0f, 0.05f}, Low(400.0f, 400.0f));
  return Finish(s, "characterTurn", 0.25f);
}

// A character beaming in: a falling, chorused FM sweep with a rush of air.
std::shared_ptr<engine::AudioClip> SoundRecipes::CharacterIntroBeam() {
  SoundSynth s(0.75f, 0x100eu);
  s.Fm(0.0f, 0.7f, Sweep{1600.0f, 400.0f}, 1.5f, 2.5f, 0.5f, 0.5f, Envelope{0.01f, 0.3f, 0.2f, 0.2f});
  s.Tone(0.0f, 0.7f, Sweep{800.0f, 200.0f}, 0.3f, Envelope{0.02f, 0.3f, 0.2f, 0.2f},
         {{1.0f, 1.0f}, {1.007f, 0.9f}, {2.0f, 0.3f}}, 9.0f, 0.01f);
  s.Noise(0.0f, 0.6f, 0.5f, Envelope{0.02f, 0.2f, 0.0f, 0.2f}, Band(3000.0f, 800.0f, 3.0f));
  return Finish(s, "characterIntroBeam", 0.05f);
}

// An enemy spotting a hero: a quick upward chirp into two bell strokes a fourth apart.
std::shared_ptr<engine::AudioClip> SoundRecipes::ExclamationMark() {
  SoundSynth s(0.36f, 0x100fu);
  s.Tone(0.0f, 0.08f, Sweep{500.0f, 1400.0f}, 0.3f, Envelope{0.005f, 0.0f, 0.0f, 0.02f}, {{1.0f, 1.0f}});
  s.Fm(0.0f, 0.12f, Fixed(Note(83)), 1.4f, 3.0f, 0.0f, 0.8f, Envelope{0.001f, 0.08f, 0.0f, 0.03f});
  s.Fm(0.09f, 0.27f, Fixed(Note(88)), 1.4f, 3.0f, 0.2f, 1.0f, Envelope{0.001f, 0.12f, 0.0f, 0.08f});
  return Finish(s, "exclamationMark", 0.25f);
}

// Selecting another hero: a soft chime rising a fifth.
std::shared_ptr<engine::AudioClip> SoundRecipes::PlayerSwitch() {
  SoundSynth s(0.3f, 0x1010u);
  s.Tone(0.0f, 0.15f, Fixed(Note(84)), 0.6f, Envelope{0.003f, 0.07f, 0.0f, 0.04f},
         {{1.0f, 1.0f}, {2.0f, 0.25f, 0.05f}, {3.0f, 0.1f, 0.03f}});
  s.Tone(0.07f, 0.23f, Fixed(Note(91)), 0.6f, Envelope{0.003f, 0.1f, 0.0f, 0.06f},
         {{1.0f, 1.0f}, {2.0f, 0.25f, 0.05f}, {3.0f, 0.1f, 0.03f}});
  s.Noise(0.0f, 0.1f, 0.05f, Envelope{0.01f, 0.03f, 0.0f, 0.03f}, High(5000.0f, 5000.0f));
  return Finish(s, "playerSwitch", 0.5f);
}

// The start of a level: a short brass fanfare (a triplet pickup, then up the C major chord) on a timpani.
std::shared_ptr<engine::AudioClip> SoundRecipes::LevelIntro() {
  SoundSynth s(1.7f, 0x1011u);
  struct Step {
    float start;
    float length;
    float midi;
  };
  constexpr std::array<Step, 6> kMelody{{{0.0f, 0.09f, 67},
                                         {0.1f, 0.09f, 67},
                                         {0.2f, 0.09f, 67},
                                         {0.3f, 0.27f, 72},
                                         {0.58f, 0.13f, 76},
                                         {0.72f, 0.95f, 79}}};
  for (const Step& step : kMelody) {
    BrassNote(s, step.start, step.length, step.midi, 0.45f);
  }
  for (const float midi : {60.0f, 64.0f, 67.0f}) {
    BrassNote(s, 0.72f, 0.95f, midi, 0.2f);
  }
  s.Pluck(0.3f, 0.4f, Note(48), 0.5f, 0.25f, 0.995f);
  s.Pluck(0.72f, 0.95f, Note(48), 0.6f, 0.25f, 0.996f);
  s.Tone(0.72f, 0.9f, Fixed(Note(43)), 0.5f, Envelope{0.002f, 0.3f, 0.0f, 0.2f},
         {{1.0f, 1.0f}, {1.5f, 0.5f, 0.15f}, {1.99f, 0.3f, 0.1f}});
  s.Noise(0.72f, 0.2f, 0.3f, Envelope{0.001f, 0.05f, 0.0f, 0.05f}, Low(1200.0f, 300.0f));
  s.Saturate(0.9f);
  return Finish(s, "levelIntro", 0.1f);
}

// The main menu's welcome: a harp arpeggio opening onto a soft chord and bells.
std::shared_ptr<engine::AudioClip> SoundRecipes::MenuIntro() {
  SoundSynth s(2.2f, 0x1012u);
  constexpr std::array<float, 6> kArpeggio{60, 64, 67, 72, 76, 79};
  for (std::size_t i = 0; i < kArpeggio.size(); ++i) {
    const float t = 0.09f * static_cast<float>(i);
    s.Pluck(t, 2.2f - t, Note(kArpeggio[i]), 0.5f, 0.35f, 0.998f);
  }
  for (const float midi : {84.0f, 88.0f, 91.0f}) {
    Bell(s, 0.6f, 1.5f, Note(midi), 0.12f, 0.5f);
  }
  for (const float midi : {48.0f, 55.0f, 64.0f}) {
    s.Tone(0.45f, 1.75f, Fixed(Note(midi)), 0.15f, Envelope{0.3f, 0.0f, 0.0f, 0.8f},
           {{1.0f, 1.0f}, {1.003f, 0.8f}, {2.0f, 0.2f}});
  }
  return Finish(s, "menuIntro", 0.1f);
}

// A crisp wooden tick for buttons.
std::shared_ptr<engine::AudioClip> SoundRecipes::MenuClick() {
  SoundSynth s(0.08f, 0x1013u);
  s.Tone(0.0f, 0.05f, Sweep{1800.0f, 1500.0f}, 1.0f, Envelope{0.0005f, 0.012f, 0.0f, 0.01f},
         {{1.0f, 1.0f}, {2.3f, 0.4f}});
  s.Noise(0.0f, 0.01f, 0.5f, Envelope{0.0005f, 0.004f, 0.0f, 0.003f}, High(3000.0f, 3000.0f));
  return Finish(s, "menuClick", 1.0f);
}

// A tap that does nothing: a soft, dull double knock falling a fourth, short and low so it never scolds.
std::shared_ptr<engine::AudioClip> SoundRecipes::TapRefused() {
  SoundSynth s(0.22f, 0x1015u);
  s.Tone(0.0f, 0.07f, Sweep{330.0f, 290.0f}, 0.8f, Envelope{0.002f, 0.03f, 0.0f, 0.03f}, {{1.0f, 1.0f}, {2.0f, 0.2f}});
  s.Tone(0.08f, 0.1f, Sweep{247.0f, 210.0f}, 0.8f, Envelope{0.002f, 0.04f, 0.0f, 0.05f}, {{1.0f, 1.0f}, {2.0f, 0.2f}});
  s.Noise(0.0f, 0.02f, 0.15f, Envelope{0.001f, 0.008f, 0.0f, 0.008f}, Low(900.0f, 300.0f));
  return Finish(s, "tapRefused", 0.6f);
}

// Reaching the goal: a bright rising arpeggio into a ringing major chord with sparkles.
std::shared_ptr<engine::AudioClip> SoundRecipes::Victory() {
  SoundSynth s(1.6f, 0x1014u);
  constexpr std::array<float, 4> kRun{72, 76, 79, 84};
  for (std::size_t i = 0; i < kRun.size(); ++i) {
    const float t = 0.09f * static_cast<float>(i);
    Bell(s, t, 0.4f, Note(kRun[i]), 0.35f, 0.15f);
    s.Pluck(t, 0.5f, Note(kRun[i]), 0.4f, 0.4f, 0.996f);
  }
  for (const float midi : {84.0f, 88.0f, 91.0f, 96.0f}) {
    Bell(s, 0.36f, 1.24f, Note(midi), 0.22f, 0.45f);
    s.Tone(0.36f, 1.2f, Fixed(Note(midi - 12.0f)), 0.12f, Envelope{0.02f, 0.5f, 0.3f, 0.4f},
           {{1.0f, 1.0f}, {2.0f, 0.4f}, {3.0f, 0.2f}}, 5.0f, 0.004f);
  }
  Dice dice(0x141u);
  for (int i = 0; i < 12; ++i) {
    s.Tone(dice.Range(0.4f, 1.2f), 0.08f, Fixed(Note(dice.Range(96.0f, 108.0f))), 0.08f,
           Envelope{0.002f, 0.025f, 0.0f, 0.02f}, {{1.0f, 1.0f}});
  }
  s.Saturate(0.9f);
  return Finish(s, "victory", 0.05f);
}

std::shared_ptr<engine::AudioClip> SoundRecipes::Music() {
  constexpr float beat = 60.0f / kMusicBeatsPerMinute;
  constexpr float bar = beat * kMusicBeatsPerBar;
  SoundSynth s(bar * kMusicBars, 0x2001u, true);

  // Per bar: the bass root and the harp's four chord tones (MIDI notes). C, Am, F, G, C, Em, F, G.
  struct Harmony {
    float bass;
    std::array<float, 4> chord;
  };
  constexpr std::array<Harmony, kMusicBars> kHarmony{{{36, {60, 64, 67, 72}},
                                                      {33, {57, 60, 64, 69}},
                                                      {29, {53, 57, 60, 65}},
                                                      {31, {55, 59, 62, 67}},
                                                      {36, {60, 64, 67, 72}},
                                                      {28, {52, 55, 59, 64}},
                                                      {29, {53, 57, 60, 65}},
                                                      {31, {55, 59, 62, 67}}}};
  // The tune: MIDI note and length in beats; every bar adds up to four beats.
  struct MelodyNote {
    float midi;
    float beats;
  };
  constexpr std::array<MelodyNote, 30> kMelody{{
      {76, 1},    {79, 1},    {81, 1}, {79, 1},                 // C
      {76, 1.5f}, {74, 0.5f}, {72, 2},                          // Am
      {69, 1},    {72, 1},    {74, 1}, {77, 1},                 // F
      {74, 1.5f}, {72, 0.5f}, {71, 2},                          // G
      {76, 1},    {79, 1},    {84, 1}, {83, 0.5f}, {81, 0.5f},  // C
      {79, 2},    {76, 1},    {79, 1},                          // Em
      {81, 1},    {79, 1},    {77, 1}, {76, 1},                 // F
      {74, 1.5f}, {76, 0.5f}, {74, 1}, {71, 1},                 // G
  }};
  constexpr std::array<int, 8> kArpeggio{0, 1, 2, 3, 2, 1, 2, 1};

  for (int b = 0; b < kMusicBars; ++b) {
    const Harmony& h = kHarmony[static_cast<std::size_t>(b)];
    const float barStart = bar * static_cast<float>(b);
    // Bass: root, a pushed root, the fifth and the octave.
    const std::array<std::array<float, 3>, 4> kBass{
        {{0.0f, 1.5f, 0.0f}, {1.5f, 0.5f, 0.0f}, {2.0f, 1.0f, 7.0f}, {3.0f, 1.0f, 12.0f}}};
    for (const auto& [at, beats, interval] : kBass) {
      const float t = barStart + at * beat;
      s.Pluck(t, beats * beat, Note(h.bass + interval), 0.55f, 0.25f, 0.996f);
      s.Tone(t, beats * beat, Fixed(Note(h.bass + interval)), 0.22f, Envelope{0.005f, 0.35f, 0.0f, 0.05f},
             {{1.0f, 1.0f}});
    }
    // Harp: chord tones in eighths.
    for (std::size_t e = 0; e < kArpeggio.size(); ++e) {
      const float t = barStart + static_cast<float>(e) * beat * 0.5f;
      s.Pluck(t, 0.9f, Note(h.chord[static_cast<std::size_t>(kArpeggio[e])]), 0.16f, 0.3f, 0.997f);
    }
    // A soft pulse: a muffled drum on one and three, a shaker on the off-beats.
    for (const float at : {0.0f, 2.0f}) {
      s.Tone(barStart + at * beat, 0.16f, Sweep{90.0f, 50.0f}, 0.22f, Envelope{0.002f, 0.05f, 0.0f, 0.04f},
             {{1.0f, 1.0f}});
    }
    for (int k = 0; k < kMusicBeatsPerBar; ++k) {
      s.Noise(barStart + (static_cast<float>(k) + 0.5f) * beat, 0.05f, 0.05f, Envelope{0.005f, 0.015f, 0.0f, 0.02f},
              High(6000.0f, 6000.0f));
    }
  }

  // The tune on its own stem, so that its echo (a dotted eighth later, quietly) is one pass over it.
  SoundSynth tune(s.seconds(), 0x2002u, true);
  float t = 0.0f;
  for (const MelodyNote& n : kMelody) {
    const float length = n.beats * beat;
    tune.Tone(t, length * 0.95f, Fixed(Note(n.midi)), 0.3f, Envelope{0.04f, 0.8f, 0.55f, 0.08f},
              {{1.0f, 1.0f}, {2.0f, 0.35f, 0.4f}, {3.0f, 0.12f, 0.3f}}, 5.0f, 0.004f);
    t += length;
  }
  s.MixIn(tune, 0.0f, 1.0f);
  s.MixIn(tune, beat * 0.75f, 0.27f);
  s.Normalize(0.8f);
  return s.ToClip("music");
}

std::span<const SoundRecipes::Recipe> SoundRecipes::AllRecipes() {
  static constexpr Recipe kRecipes[] = {
      {"blockMoving", &Clips::blockMoving, &SoundRecipes::BlockMoving, 17600},
      {"leverActivated", &Clips::leverActivated, &SoundRecipes::LeverActivated, 12287},
      {"knifeSlash", &Clips::knifeSlash, &SoundRecipes::KnifeSlash, 7021},
      {"swordSlash", &Clips::swordSlash, &SoundRecipes::SwordSlash, 18758},
      {"magicSpell", &Clips::magicSpell, &SoundRecipes::MagicSpell, 27326},
      {"spellExplosion", &Clips::spellExplosion, &SoundRecipes::SpellExplosion, 21918},
      {"bodyHit", &Clips::bodyHit, &SoundRecipes::BodyHit, 7904},
      {"bodyFall", &Clips::bodyFall, &SoundRecipes::BodyFall, 12715},
      {"knifeThrown", &Clips::knifeThrown, &SoundRecipes::KnifeThrown, 13490},
      {"blockBreaking", &Clips::blockBreaking, &SoundRecipes::BlockBreaking, 27064},
      {"blockBreakingShort", &Clips::blockBreakingShort, &SoundRecipes::BlockBreakingShort, 7704},
      {"characterRun", &Clips::characterRun, &SoundRecipes::CharacterRun, 7293},
      {"characterTurn", &Clips::characterTurn, &SoundRecipes::CharacterTurn, 5818},
      {"characterIntroBeam", &Clips::characterIntroBeam, &SoundRecipes::CharacterIntroBeam, 22416},
      {"exclamationMark", &Clips::exclamationMark, &SoundRecipes::ExclamationMark, 11520},
      {"playerSwitch", &Clips::playerSwitch, &SoundRecipes::PlayerSwitch, 9600},
      {"levelIntro", &Clips::levelIntro, &SoundRecipes::LevelIntro, 53576},
      {"menuIntro", &Clips::menuIntro, &SoundRecipes::MenuIntro, 70400},
      {"menuClick", &Clips::menuClick, &SoundRecipes::MenuClick, 1696},
      {"victory", &Clips::victory, &SoundRecipes::Victory, 50942},
      {"tapRefused", &Clips::tapRefused, &SoundRecipes::TapRefused, 5846},
      {"music", &Clips::music, &SoundRecipes::Music, 614400},
  };
  return kRecipes;
}

namespace {

// Every clip but the one left out (which stays empty).
SoundRecipes::Clips MakeAllBut(std::shared_ptr<engine::AudioClip> SoundRecipes::Clips::*leftOut) {
  SoundRecipes::Clips c;
  for (const SoundRecipes::Recipe& recipe : SoundRecipes::AllRecipes()) {
    if (recipe.clip != leftOut) {
      c.*recipe.clip = recipe.make();
    }
  }
  return c;
}

}  // namespace

SoundRecipes::Clips SoundRecipes::MakeAll() {
  return MakeAllBut(nullptr);
}

SoundRecipes::Clips SoundRecipes::MakeAllSilent() {
  Clips c;
  for (const Recipe& recipe : AllRecipes()) {
    c.*recipe.clip = engine::AudioClip::Silent(recipe.name, recipe.frames, 1, SoundSynth::kSampleRate);
  }
  return c;
}

const SoundRecipes::Clips& SoundRecipes::SharedSilent() {
  static const Clips clips = MakeAllSilent();
  return clips;
}

const SoundRecipes::Clips& SoundRecipes::ForBackend(std::string_view backendName) {
  return backendName == "null" ? SharedSilent() : Shared();
}

namespace {

std::mutex& PreparedMutex() {
  static std::mutex mutex;
  return mutex;
}

std::future<SoundRecipes::Clips>& Prepared() {
  static std::future<SoundRecipes::Clips> prepared;
  return prepared;
}

bool& SharedTaken() {
  static bool taken = false;
  return taken;
}

}  // namespace

void SoundRecipes::PrepareInBackground() {
  const std::lock_guard<std::mutex> lock(PreparedMutex());
  if (!SharedTaken() && !Prepared().valid()) {
    Prepared() = std::async(std::launch::async, [] {
      // The music is half of the work: it is made on a thread of its own beside the other clips.
      std::future<std::shared_ptr<engine::AudioClip>> music = std::async(std::launch::async, &SoundRecipes::Music);
      Clips clips = MakeAllBut(&Clips::music);
      clips.music = music.get();
      return clips;
    });
  }
}

const SoundRecipes::Clips& SoundRecipes::Shared() {
  static const Clips clips = [] {
    std::future<Clips> prepared;
    {
      const std::lock_guard<std::mutex> lock(PreparedMutex());
      SharedTaken() = true;
      prepared = std::move(Prepared());
    }
    return prepared.valid() ? prepared.get() : MakeAll();
  }();
  return clips;
}

void SoundRecipes::AssignTo(SoundManager& manager, const Clips& clips) {
  manager.blockMoving = clips.blockMoving;
  manager.leverActivated = clips.leverActivated;
  manager.knifeSlash = clips.knifeSlash;
  manager.swordSlash = clips.swordSlash;
  manager.magicSpell = clips.magicSpell;
  manager.spellExplosion = clips.spellExplosion;
  manager.bodyHit = clips.bodyHit;
  manager.bodyFall = clips.bodyFall;
  manager.knifeThrown = clips.knifeThrown;
  manager.blockBreaking = clips.blockBreaking;
  manager.blockBreakingShort = clips.blockBreakingShort;
  manager.characterRun = clips.characterRun;
  manager.characterTurn = clips.characterTurn;
  manager.characterIntroBeam = clips.characterIntroBeam;
  manager.exclamationMark = clips.exclamationMark;
  manager.playerSwitch = clips.playerSwitch;
  manager.levelIntro = clips.levelIntro;
  manager.menuIntro = clips.menuIntro;
  manager.menuClick = clips.menuClick;
  manager.victory = clips.victory;
  manager.tapRefused = clips.tapRefused;
}

}  // namespace game
