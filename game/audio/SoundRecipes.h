// The game's sounds as short synthesis recipes: one clip per sound cue and the looping music track.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace engine {
class AudioClip;
}

namespace game {

class SoundManager;

// Every clip is made in code at start-up from a recipe of envelopes, noise, sweeps, FM and plucked tones;
// the same recipe always gives the same samples. Each clip is normalised so that the cue's volume in the
// sound manager lands it at a sensible loudness next to the others.
class SoundRecipes {
 public:
  // Every clip of the game, made once per process on first use (the recipes are deterministic, so every
  // sound manager can share them).
  struct Clips {
    std::shared_ptr<engine::AudioClip> blockMoving;
    std::shared_ptr<engine::AudioClip> leverActivated;
    std::shared_ptr<engine::AudioClip> knifeSlash;
    std::shared_ptr<engine::AudioClip> swordSlash;
    std::shared_ptr<engine::AudioClip> magicSpell;
    std::shared_ptr<engine::AudioClip> spellExplosion;
    std::shared_ptr<engine::AudioClip> bodyHit;
    std::shared_ptr<engine::AudioClip> bodyFall;
    std::shared_ptr<engine::AudioClip> knifeThrown;
    std::shared_ptr<engine::AudioClip> blockBreaking;
    std::shared_ptr<engine::AudioClip> blockBreakingShort;
    std::shared_ptr<engine::AudioClip> characterRun;
    std::shared_ptr<engine::AudioClip> characterTurn;
    std::shared_ptr<engine::AudioClip> characterIntroBeam;
    std::shared_ptr<engine::AudioClip> exclamationMark;
    std::shared_ptr<engine::AudioClip> playerSwitch;
    std::shared_ptr<engine::AudioClip> levelIntro;
    std::shared_ptr<engine::AudioClip> menuIntro;
    std::shared_ptr<engine::AudioClip> menuClick;
    std::shared_ptr<engine::AudioClip> victory;
    std::shared_ptr<engine::AudioClip> tapRefused;
    std::shared_ptr<engine::AudioClip> music;
  };

  // Starts making every clip on another thread, so that the first Shared() finds them ready instead of
  // making them on the spot. Call early (the desktop game does before opening its window); later calls
  // do nothing.
  static void PrepareInBackground();
  // Made once per process: waits for the background work when it was started, else makes them now.
  static const Clips& Shared();
  // Makes every clip afresh (what Shared() does once).
  static Clips MakeAll();
  // The same clips for a backend that plays nothing: each has its recipe's exact name, length, channels
  // and sample rate but no samples, so nothing is synthesised. Made once per process.
  static const Clips& SharedSilent();
  static Clips MakeAllSilent();
  // Shared() for a real backend, SharedSilent() for the null one.
  static const Clips& ForBackend(std::string_view backendName);

  // One entry per clip: its name, its place in Clips, its recipe, and the length in frames the recipe
  // gives (its tail is trimmed where it falls silent, so this is only known by synthesising it once;
  // a test holds every entry to its recipe).
  struct Recipe {
    const char* name;
    std::shared_ptr<engine::AudioClip> Clips::*clip;
    std::shared_ptr<engine::AudioClip> (*make)();
    std::int64_t frames;
  };
  static std::span<const Recipe> AllRecipes();
  // Gives the manager its twenty-one cue clips.
  static void AssignTo(SoundManager& manager, const Clips& clips);

  // The recipes, one per cue.
  static std::shared_ptr<engine::AudioClip> BlockMoving();
  static std::shared_ptr<engine::AudioClip> LeverActivated();
  static std::shared_ptr<engine::AudioClip> KnifeSlash();
  static std::shared_ptr<engine::AudioClip> SwordSlash();
  static std::shared_ptr<engine::AudioClip> MagicSpell();
  static std::shared_ptr<engine::AudioClip> SpellExplosion();
  static std::shared_ptr<engine::AudioClip> BodyHit();
  static std::shared_ptr<engine::AudioClip> BodyFall();
  static std::shared_ptr<engine::AudioClip> KnifeThrown();
  static std::shared_ptr<engine::AudioClip> BlockBreaking();
  static std::shared_ptr<engine::AudioClip> BlockBreakingShort();
  static std::shared_ptr<engine::AudioClip> CharacterRun();
  static std::shared_ptr<engine::AudioClip> CharacterTurn();
  static std::shared_ptr<engine::AudioClip> CharacterIntroBeam();
  static std::shared_ptr<engine::AudioClip> ExclamationMark();
  static std::shared_ptr<engine::AudioClip> PlayerSwitch();
  static std::shared_ptr<engine::AudioClip> LevelIntro();
  static std::shared_ptr<engine::AudioClip> MenuIntro();
  static std::shared_ptr<engine::AudioClip> MenuClick();
  static std::shared_ptr<engine::AudioClip> Victory();
  static std::shared_ptr<engine::AudioClip> TapRefused();
  // Eight bars of a gentle tune over a plucked bass and a harp arpeggio, 100 beats a minute; its last
  // sample leads straight into its first, so it loops without a seam.
  static std::shared_ptr<engine::AudioClip> Music();

  static constexpr float kMusicBeatsPerMinute = 100.0f;
  static constexpr int kMusicBars = 8;
  static constexpr int kMusicBeatsPerBar = 4;
};

}  // namespace game
