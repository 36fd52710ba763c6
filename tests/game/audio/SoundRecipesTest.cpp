// The synthesised sounds: every cue has a clean, audible clip of a fitting length, no two sound alike, the
// music loops without a seam, and the recipes give the same samples every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/audio/SoundRecipes.h"
#include "game/audio/SoundSynth.h"

namespace game {
namespace {

using Clip = std::shared_ptr<engine::AudioClip>;
using Member = Clip SoundRecipes::Clips::*;

struct CueClip {
  const char* name;
  Member clip;
  float minSeconds;
  float maxSeconds;
};

// What each cue's sound is for bounds its length: clicks and footsteps are short so a burst does not smear,
// hits and slashes last a moment, falls and collapses a little longer, jingles a second or two.
const CueClip kCueClips[] = {
    {"blockMoving", &SoundRecipes::Clips::blockMoving, 0.3f, 1.0f},
    {"leverActivated", &SoundRecipes::Clips::leverActivated, 0.2f, 0.8f},
    {"knifeSlash", &SoundRecipes::Clips::knifeSlash, 0.15f, 0.6f},
    {"swordSlash", &SoundRecipes::Clips::swordSlash, 0.25f, 0.9f},
    {"magicSpell", &SoundRecipes::Clips::magicSpell, 0.4f, 1.5f},
    {"spellExplosion", &SoundRecipes::Clips::spellExplosion, 0.4f, 1.5f},
    {"bodyHit", &SoundRecipes::Clips::bodyHit, 0.1f, 0.6f},
    {"bodyFall", &SoundRecipes::Clips::bodyFall, 0.3f, 1.0f},
    {"knifeThrown", &SoundRecipes::Clips::knifeThrown, 0.2f, 0.8f},
    {"blockBreaking", &SoundRecipes::Clips::blockBreaking, 0.6f, 1.6f},
    {"blockBreakingShort", &SoundRecipes::Clips::blockBreakingShort, 0.15f, 0.6f},
    {"characterRun", &SoundRecipes::Clips::characterRun, 0.15f, 0.5f},
    {"characterTurn", &SoundRecipes::Clips::characterTurn, 0.1f, 0.4f},
    {"characterIntroBeam", &SoundRecipes::Clips::characterIntroBeam, 0.4f, 1.2f},
    {"exclamationMark", &SoundRecipes::Clips::exclamationMark, 0.15f, 0.6f},
    {"playerSwitch", &SoundRecipes::Clips::playerSwitch, 0.15f, 0.5f},
    {"levelIntro", &SoundRecipes::Clips::levelIntro, 1.0f, 2.5f},
    {"menuIntro", &SoundRecipes::Clips::menuIntro, 1.0f, 3.0f},
    {"menuClick", &SoundRecipes::Clips::menuClick, 0.03f, 0.15f},
    {"victory", &SoundRecipes::Clips::victory, 0.8f, 2.5f},
};

std::vector<float> Samples(const engine::AudioClip& clip) {
  std::vector<float> out;
  for (const std::int16_t s : clip.ToPcm16()) {
    out.push_back(static_cast<float>(s) / 32767.0f);
  }
  return out;
}

float Rms(const std::vector<float>& x, std::size_t from, std::size_t to) {
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) {
    sum += static_cast<double>(x[i]) * x[i];
  }
  return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
}

void Fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; (j & bit) != 0; bit >>= 1) {
      j ^= bit;
    }
    j ^= bit;
    if (i < j) {
      std::swap(a[i], a[j]);
    }
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0);
      for (std::size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = a[i + k];
        const std::complex<double> v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

// How a clip sounds, coarsely: the share of its energy in each of twelve bands from 50 Hz up (a third of
// the way between octaves and half-octaves), and its loudness over ten slices of its length.
struct Fingerprint {
  float seconds = 0.0f;
  std::vector<double> bands;
  std::vector<double> envelope;
};

Fingerprint Print(const engine::AudioClip& clip) {
  const std::vector<float> x = Samples(clip);
  constexpr std::size_t kFrame = 1024;
  Fingerprint f;
  f.seconds = clip.length();
  f.bands.assign(12, 0.0);
  const double binHertz = static_cast<double>(clip.frequency()) / kFrame;
  std::vector<std::complex<double>> buffer(kFrame);
  for (std::size_t start = 0; start < x.size(); start += kFrame / 2) {
    for (std::size_t i = 0; i < kFrame; ++i) {
      const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / kFrame);
      buffer[i] = start + i < x.size() ? window * x[start + i] : 0.0;
    }
    Fft(buffer);
    for (std::size_t k = 1; k < kFrame / 2; ++k) {
      const double hertz = k * binHertz;
      const int band = std::clamp(static_cast<int>(std::log2(std::max(hertz, 50.0) / 50.0) * 1.5), 0, 11);
      f.bands[static_cast<std::size_t>(band)] += std::norm(buffer[k]);
    }
  }
  double total = 0.0;
  for (const double b : f.bands) {
    total += b;
  }
  for (double& b : f.bands) {
    b /= total;
  }
  double loudest = 0.0;
  for (std::size_t s = 0; s < 10; ++s) {
    f.envelope.push_back(Rms(x, x.size() * s / 10, x.size() * (s + 1) / 10));
    loudest = std::max(loudest, f.envelope.back());
  }
  for (double& e : f.envelope) {
    e /= loudest;
  }
  return f;
}

double L1(const std::vector<double>& a, const std::vector<double>& b) {
  double d = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    d += std::fabs(a[i] - b[i]);
  }
  return d;
}

TEST(SoundRecipesTest, EveryCueHasACleanAudibleMonoClipOfAFittingLength) {
  const SoundRecipes::Clips& clips = SoundRecipes::Shared();
  for (const CueClip& c : kCueClips) {
    const Clip& clip = clips.*(c.clip);
    ASSERT_NE(clip, nullptr) << c.name;
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(clip->channels(), 1) << c.name;  // positional sounds need mono
    EXPECT_GE(clip->length(), c.minSeconds) << c.name;
    EXPECT_LE(clip->length(), c.maxSeconds) << c.name;

    const std::vector<float> x = Samples(*clip);
    float peak = 0.0f;
    std::size_t clipped = 0;
    double sum = 0.0;
    for (const float s : x) {
      peak = std::max(peak, std::fabs(s));
      clipped += std::fabs(s) >= 0.999f ? 1 : 0;
      sum += s;
    }
    EXPECT_GE(peak, 0.25f) << c.name;
    EXPECT_GE(Rms(x, 0, x.size()), 0.02f) << c.name;
    EXPECT_EQ(clipped, 0u) << c.name;
    EXPECT_LT(std::fabs(sum / static_cast<double>(x.size())), 0.02) << c.name << ": DC offset";
    // Starting and stopping at rest: no click when a voice starts or its emitter is switched off.
    EXPECT_LT(std::fabs(x.front()), 0.02f) << c.name;
    EXPECT_LT(std::fabs(x.back()), 0.01f) << c.name;
    // The sound fills its clip: an emitter is not held for a long silent tail.
    EXPECT_GT(Rms(x, x.size() * 3 / 4, x.size()), 0.0005f) << c.name;
  }
}

TEST(SoundRecipesTest, NoTwoCuesSoundAlike) {
  const SoundRecipes::Clips& clips = SoundRecipes::Shared();
  std::vector<Fingerprint> prints;
  for (const CueClip& c : kCueClips) {
    prints.push_back(Print(*(clips.*(c.clip))));
  }
  for (std::size_t i = 0; i < prints.size(); ++i) {
    for (std::size_t j = i + 1; j < prints.size(); ++j) {
      const double spectrum = L1(prints[i].bands, prints[j].bands);
      const double envelope = L1(prints[i].envelope, prints[j].envelope);
      // Either where their energy sits or how it unfolds in time must set them apart.
      EXPECT_TRUE(spectrum > 0.3 || envelope > 1.0) << kCueClips[i].name << " and " << kCueClips[j].name
                                                    << ": spectrum " << spectrum << ", envelope " << envelope;
    }
  }
}

TEST(SoundRecipesTest, MusicIsEightBarsThatLoopWithoutASeam) {
  const Clip& music = SoundRecipes::Shared().music;
  ASSERT_NE(music, nullptr);
  constexpr float kBar = 60.0f / SoundRecipes::kMusicBeatsPerMinute * SoundRecipes::kMusicBeatsPerBar;
  EXPECT_NEAR(music->lengthAsDouble(), kBar * SoundRecipes::kMusicBars, 1e-4);
  const std::vector<float> x = Samples(*music);

  // Every bar has the tune in it.
  for (int bar = 0; bar < SoundRecipes::kMusicBars; ++bar) {
    const std::size_t from = x.size() * static_cast<std::size_t>(bar) / SoundRecipes::kMusicBars;
    const std::size_t to = x.size() * static_cast<std::size_t>(bar + 1) / SoundRecipes::kMusicBars;
    EXPECT_GT(Rms(x, from, to), 0.05f) << "bar " << bar;
  }
  // The tails of the last notes ring on into the first bar instead of being cut off, so the loop starts
  // with sound already there (a track made in one pass would start from silence), and across the loop
  // point the wave moves no more than it does from one sample to the next elsewhere.
  EXPECT_GT(std::fabs(x.front()), 1e-3f);
  std::vector<float> steps;
  for (std::size_t i = 1; i < x.size(); ++i) {
    steps.push_back(std::fabs(x[i] - x[i - 1]));
  }
  std::sort(steps.begin(), steps.end());
  const float typicalLargeStep = steps[steps.size() * 999 / 1000];
  EXPECT_LE(std::fabs(x.front() - x.back()), typicalLargeStep);
}

TEST(SoundRecipesTest, RecipesGiveTheSameSamplesEveryTime) {
  // Run alone (as ctest runs each test), the shared clips come from the background threads, the music
  // made apart from the others.
  SoundRecipes::PrepareInBackground();
  const SoundRecipes::Clips& shared = SoundRecipes::Shared();
  const SoundRecipes::Clips fresh = SoundRecipes::MakeAll();
  for (const CueClip& c : kCueClips) {
    EXPECT_EQ((shared.*(c.clip))->pcm16(), (fresh.*(c.clip))->pcm16()) << c.name;
  }
  EXPECT_EQ(shared.music->pcm16(), fresh.music->pcm16());
}

// The null backend's clips carry lengths written down from the recipes: a recipe changed without its
// entry would return pooled emitters early or late in every headless run.
TEST(SoundRecipesTest, SilentClipsLastExactlyAsLongAsTheirRecipes) {
  const SoundRecipes::Clips& shared = SoundRecipes::Shared();
  const SoundRecipes::Clips& silent = SoundRecipes::SharedSilent();
  for (const SoundRecipes::Recipe& recipe : SoundRecipes::AllRecipes()) {
    const engine::AudioClip& made = *(shared.*recipe.clip);
    const engine::AudioClip& quiet = *(silent.*recipe.clip);
    EXPECT_EQ(quiet.samples(), recipe.frames) << recipe.name;
#if defined(__clang__)
    // The table is taken from the GCC build the replays are recorded with. Clang rounds the synthesis a
    // little differently, which can move where a fading crumb crosses the trim level by a few milliseconds;
    // an edited recipe moves it by far more.
    EXPECT_NEAR(static_cast<double>(made.samples()), static_cast<double>(recipe.frames), 0.02 * recipe.frames)
        << recipe.name << " now lasts " << made.samples() << " frames";
#else
    EXPECT_EQ(made.samples(), recipe.frames) << recipe.name << " now lasts " << made.samples() << " frames";
    EXPECT_EQ(quiet.length(), made.length()) << recipe.name;
#endif
    EXPECT_EQ(quiet.channels(), made.channels()) << recipe.name;
    EXPECT_EQ(quiet.frequency(), made.frequency()) << recipe.name;
    EXPECT_EQ(quiet.name(), made.name());
    EXPECT_TRUE(made.hasSampleData()) << recipe.name;
    EXPECT_FALSE(quiet.hasSampleData()) << recipe.name;
  }
  // Every clip of the set has its entry.
  EXPECT_EQ(SoundRecipes::AllRecipes().size(), sizeof(SoundRecipes::Clips) / sizeof(Clip));
  EXPECT_EQ(&SoundRecipes::ForBackend("null"), &silent);
  EXPECT_EQ(&SoundRecipes::ForBackend("openal"), &shared);
}

TEST(AudioClipTest, ASilentClipReadsAsSilenceOfItsLength) {
  const auto stereo = engine::AudioClip::Silent("hush", 8000, 2, 16000);
  EXPECT_EQ(stereo->samples(), 8000);
  EXPECT_DOUBLE_EQ(stereo->lengthAsDouble(), 0.5);
  EXPECT_TRUE(stereo->pcm16().empty());
  const std::vector<std::int16_t> pcm = stereo->ToPcm16();
  EXPECT_EQ(pcm.size(), 16000u);
  EXPECT_TRUE(std::all_of(pcm.begin(), pcm.end(), [](std::int16_t s) { return s == 0; }));
  // Bad input gives an empty clip, as for clips with samples.
  EXPECT_EQ(engine::AudioClip::Silent("bad", 100, 3, 16000)->samples(), 0);
  EXPECT_EQ(engine::AudioClip::Silent("bad", 100, 1, 0)->samples(), 0);
  EXPECT_EQ(engine::AudioClip::Silent("short", -5, 1, 16000)->samples(), 0);
}

TEST(SoundSynthTest, PluckedStringsAreInTuneAcrossTheRange) {
  // The fractional delay keeps high strings in tune; a whole-sample delay alone would be a quarter-tone off
  // around C7 at this sample rate.
  for (const float midi : {36.0f, 60.0f, 84.0f, 96.0f}) {
    const double hertz = SoundSynth::NoteFrequency(midi);
    SoundSynth synth(1.0f, 7u);
    synth.Pluck(0.0f, 1.0f, static_cast<float>(hertz), 0.8f, 0.5f, 0.999f);
    const std::vector<float>& x = synth.samples();
    // The period is the lag of the strongest self-similarity near the expected one, refined between samples.
    const double expected = synth.sampleRate() / hertz;
    const std::size_t from = x.size() / 4;
    const std::size_t to = from + 4096;
    const auto correlation = [&](std::size_t lag) {
      double sum = 0.0;
      for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(x[i]) * x[i + lag];
      }
      return sum;
    };
    std::size_t best = 0;
    double bestValue = -1e300;
    for (auto lag = static_cast<std::size_t>(expected * 0.8); lag <= static_cast<std::size_t>(expected * 1.25) + 1;
         ++lag) {
      if (const double value = correlation(lag); value > bestValue) {
        bestValue = value;
        best = lag;
      }
    }
    const double left = correlation(best - 1);
    const double right = correlation(best + 1);
    const double period = best + 0.5 * (left - right) / (left - 2.0 * bestValue + right);
    const double cents = 1200.0 * std::log2(expected / period);
    EXPECT_LT(std::fabs(cents), 10.0) << "MIDI note " << midi << ": period " << period << ", expected " << expected;
  }
}

}  // namespace
}  // namespace game
