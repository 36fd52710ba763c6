// The sound manager on the null audio backend: which cue plays with what clip, loudness, pitch and placement,
// the throttles, the pooled emitters' return, the music and effects switches and the one manager of the run.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3Utils.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundManagerFactory.h"
#include "game/characters/BasicEnemy.h"
#include "game/persistence/PlayerPreferences.h"
#include "game/support/ObjectsPool.h"
#include "game/support/ObjectsPooler.h"
#include "game/turns/GameManager.h"

namespace game {
namespace {

using engine::NullAudioBackend;
using engine::Vector3;
using Voice = NullAudioBackend::VoiceInfo;

// Away from the origin and with different x and z, so a cue left at a default position or with
// swapped axes fails the position check.
const Vector3 kWhere(2.0f, 0.0f, 3.0f);

// Times are as coarse as a frame, because voices are looked for only after a frame has run. Tests
// that compare them allow 0.02 s.
struct Started {
  Voice voice;
  float at;  // game time of the frame on which it was first seen
};

struct SceneOptions {
  bool pooler = true;
  bool enemy = false;
};

class SoundManagerTest : public ::testing::Test {
 protected:
  // The callback reads the options when a scene is loaded, not here, so a test can change an entry
  // of scenes in its body as long as it does so before Load. An index beyond the list falls back
  // to the defaults.
  SoundManagerTest() {
    runtime.scenes().Configure(2, [this](int index, engine::Scene& scene) {
      const SceneOptions options =
          index < static_cast<int>(scenes.size()) ? scenes[static_cast<std::size_t>(index)] : SceneOptions{};
      Build(scene, options);
      return true;
    });
  }
  // Speed, pool and preferences are reached through statics and outlive a fixture, so values left
  // by one test would otherwise carry over into the next.
  void SetUp() override {
    engine::PlayerPrefs::Close();
    ObjectsPool::Clear();
    GameManager::GameSpeedMultiplier = 1.0f;
  }
  // This runs before the fixture's members are destroyed, so the pool is emptied while the runtime
  // and its scenes still exist.
  void TearDown() override {
    GameManager::GameSpeedMultiplier = 1.0f;
    engine::PlayerPrefs::Close();
    ObjectsPool::Clear();
  }

  static void Build(engine::Scene& scene, SceneOptions options) {
    if (options.pooler) {
      ObjectsPooler& pooler = scene.CreateGameObject("ObjectsPooler").AddComponent<ObjectsPooler>();
      pooler.audioClipTempTemplate = SoundManagerFactory::AudioEmitterTemplate();
    }
    // Without this option no GameManager is created and GameManager::Instance stays null, which
    // the intro test without enemies asserts before it starts.
    if (options.enemy) {
      scene.CreateGameObject("GameManager").AddComponent<GameManager>();
      engine::GameObject& enemy = scene.CreateGameObject("Enemy");
      enemy.SetTag("Enemy");
      enemy.AddComponent<BasicEnemy>();
    }
    // Each scene brings its own manager, so loading a second scene creates the duplicate that the
    // scene-change test needs.
    SoundManagerFactory::CreateOnNullBackend(scene);
  }

  // Loads scene `index` and takes note of what started playing with it (the music).
  void Load(int index) {
    runtime.scenes().LoadScene(index);
    // Taken from Instance and not from Build, because after a second load the surviving manager is
    // the one from the earlier scene.
    manager = SoundManager::Instance;
    // A fatal assertion in a helper leaves only the helper, so the calling test would still run on
    // after a failure here.
    ASSERT_NE(manager, nullptr);
    Poll();
  }

  static NullAudioBackend& Backend() {
    // The cast to a reference throws std::bad_cast if another backend is current, so a wrong setup
    // stops the test at once.
    return dynamic_cast<NullAudioBackend&>(engine::AudioSystem::Current().backend());
  }

  // Voices started since the last poll.
  std::vector<Voice> Poll() {
    // The result holds copies as they were at the time of the poll. To learn how a voice fares
    // later, tests ask the backend again by its id.
    std::vector<Voice> fresh;
    for (const Voice& v : Backend().Voices()) {
      // insert reports true only for an id that was not in the set yet, so a voice is returned by
      // one poll and left out of all later ones.
      if (seen.insert(v.id).second) {
        fresh.push_back(v);
      }
    }
    return fresh;
  }

  // Runs frames for `seconds` of game time, noting every voice that starts and when.
  std::vector<Started> RunFor(float seconds) {
    // A voice started before this call but not yet polled is reported with the first frame, so
    // tests that need exact counts or times call Poll first.
    std::vector<Started> started;
    const float end = engine::Time::time() + seconds;
    // The small margin keeps float rounding in the summed frame times from adding one more frame
    // at the end.
    while (engine::Time::time() < end - 1e-4f) {
      runtime.Frame();
      for (const Voice& v : Poll()) {
        started.push_back({v, engine::Time::time()});
      }
    }
    return started;
  }

  // The key comes from the pooler that is current at the time of the call, so after a scene load
  // it belongs to the new scene. A scene built without a pooler must not get here, as Instance is
  // dereferenced unchecked.
  std::string EmitterKey() const {
    return ObjectsPool::GenerateTemplateInstancesName(ObjectsPooler::Instance->audioClipTempTemplate);
  }
  std::size_t PooledEmitters() const { return ObjectsPool::PooledCount(EmitterKey()); }

  // Finds the track by the clip name of the manager's music source and returns null if no voice
  // has it. The pointer leads to a member that the next call overwrites, so anything to be
  // compared across calls, such as the id, has to be copied out first.
  const Voice* MusicVoice() {
    engine::AudioSource* music = manager->GetBackgroundMusicAudioSource();
    for (const Voice& v : Backend().Voices()) {
      if (music != nullptr && v.clipName == music->clip()->name()) {
        musicVoice = v;
        return &musicVoice;
      }
    }
    return nullptr;
  }

  engine::Runtime runtime;
  // One entry for each scene index that the constructor configures.
  std::vector<SceneOptions> scenes{SceneOptions{}, SceneOptions{}};
  SoundManager* manager = nullptr;
  std::set<engine::VoiceId> seen;
  Voice musicVoice;
};

struct CueCase {
  const char* what;
  std::function<void(SoundManager&)> play;
  const char* clip;
  float gain;   // twice the cue's volume
  float pitch;  // at a game speed of 1.5
  bool positional;
};

TEST_F(SoundManagerTest, EachCuePlaysItsClipWithItsVolumePitchAndPlacement) {
  Load(0);
  // At 1.5 a pitch that follows the speed reads 1.5 and one that ignores it stays 1.0, which a
  // speed of 1 could not tell apart. Victory's 2.25 is 1.5 times this speed.
  GameManager::GameSpeedMultiplier = 1.5f;
  const CueCase cases[] = {
      {"block moving", [](SoundManager& m) { m.PlayBlockMoving(kWhere); }, "blockMoving", 1.0f, 1.5f, true},
      {"lever", [](SoundManager& m) { m.PlayLeverActivated(kWhere); }, "leverActivated", 1.0f, 1.5f, true},
      {"knife slash", [](SoundManager& m) { m.PlayKnifeSlash(kWhere); }, "knifeSlash", 2.0f, 1.5f, true},
      {"sword slash", [](SoundManager& m) { m.PlaySwordSlash(kWhere); }, "swordSlash", 1.0f, 1.5f, true},
      {"magic spell", [](SoundManager& m) { m.PlayMagicSpell(kWhere); }, "magicSpell", 1.0f, 1.5f, true},
      {"spell explosion", [](SoundManager& m) { m.PlaySpellExplosion(kWhere); }, "spellExplosion", 1.0f, 1.5f, true},
      {"exclamation", [](SoundManager& m) { m.PlayExclamationMark(kWhere); }, "exclamationMark", 0.5f, 1.5f, true},
      {"body hit", [](SoundManager& m) { m.PlayBodyHit(kWhere); }, "bodyHit", 2.0f, 1.5f, true},
      {"player switch", [](SoundManager& m) { m.PlayPlayerSwitch(kWhere); }, "playerSwitch", 1.0f, 1.5f, true},
      {"knife thrown", [](SoundManager& m) { m.PlayKnifeThrown(kWhere); }, "knifeThrown", 2.0f, 1.5f, true},
      {"collapse", [](SoundManager& m) { m.PlayBlockBreaking(kWhere, 0); }, "blockBreaking", 1.0f, 1.5f, true},
      {"crack", [](SoundManager& m) { m.PlayBlockBreaking(kWhere, 2); }, "blockBreakingShort", 0.5f, 1.5f, true},
      {"run", [](SoundManager& m) { m.PlayCharacterRun(kWhere); }, "characterRun", 2.0f, 1.5f, true},
      {"turn", [](SoundManager& m) { m.PlayCharacterTurn(kWhere); }, "characterTurn", 0.5f, 1.5f, true},
      {"game intro", [](SoundManager& m) { m.PlayGameIntro(); }, "menuIntro", 0.2f, 1.0f, false},
      {"menu click", [](SoundManager& m) { m.PlayMenuClick(false); }, "menuClick", 2.0f, 1.0f, false},
      {"slider click", [](SoundManager& m) { m.PlayMenuClick(true); }, "menuClick", 2.0f, 1.5f, false},
      {"victory", [](SoundManager& m) { m.PlayVictory(); }, "victory", 0.1f, 2.25f, false},
  };
  for (const CueCase& c : cases) {
    c.play(*manager);
    // Polled without running a frame, so this also checks that the cue starts within the call
    // itself.
    const std::vector<Voice> started = Poll();
    // Fatal, because front() on an empty vector is undefined.
    ASSERT_EQ(started.size(), 1u) << c.what;
    const Voice& v = started.front();
    EXPECT_EQ(v.clipName, c.clip) << c.what;
    EXPECT_FLOAT_EQ(v.settings.gain, c.gain) << c.what;
    EXPECT_FLOAT_EQ(v.settings.pitch, c.pitch) << c.what;
    EXPECT_EQ(v.settings.headRelative, !c.positional) << c.what;
    if (c.positional) {
      EXPECT_TRUE(engine::Vector3Utils::Equal(v.settings.position, kWhere)) << c.what;
    }
    // The wait matters for cases that share a throttle: collapse and crack both go through
    // PlayBlockBreaking, and without it the crack would be dropped.
    RunFor(0.2f);  // past every throttle
  }
}

struct ThrottleCase {
  const char* what;
  std::function<void(SoundManager&)> play;
};

TEST_F(SoundManagerTest, ThrottledCuesIgnoreRepeatsForATenthOfASecondAtAnyGameSpeed) {
  Load(0);
  const ThrottleCase cases[] = {
      {"block moving", [](SoundManager& m) { m.PlayBlockMoving(kWhere); }},
      {"run", [](SoundManager& m) { m.PlayCharacterRun(kWhere); }},
      {"turn", [](SoundManager& m) { m.PlayCharacterTurn(kWhere); }},
      {"block breaking", [](SoundManager& m) { m.PlayBlockBreaking(kWhere, 1); }},
  };
  // The first call plays, the repeat 0.05 s later is dropped and the one at about 0.15 s plays
  // again. The same times hold at speed 2, where a throttle that shrank with the speed would last
  // only 0.05 s.
  for (const float speed : {1.0f, 2.0f}) {
    GameManager::GameSpeedMultiplier = speed;
    for (const ThrottleCase& c : cases) {
      c.play(*manager);
      EXPECT_EQ(Poll().size(), 1u) << c.what << " at speed " << speed;
      EXPECT_TRUE(RunFor(0.05f).empty());
      c.play(*manager);
      // Dropped, not queued: nothing starts by itself later either.
      EXPECT_TRUE(RunFor(0.1f).empty()) << c.what << " at speed " << speed;
      c.play(*manager);
      EXPECT_EQ(Poll().size(), 1u) << c.what << " at speed " << speed;
      // Lets the throttle run out, so that the same cue's first call in the next speed round is
      // not taken for a repeat.
      RunFor(0.2f);
    }
  }
  // Each throttle has its own flag.
  manager->PlayCharacterRun(kWhere);
  manager->PlayCharacterTurn(kWhere);
  manager->PlayBlockMoving(kWhere);
  manager->PlayBlockBreaking(kWhere, 0);
  // The four calls come without a frame between them. With one shared flag only the run would
  // start and the count would be 1.
  EXPECT_EQ(Poll().size(), 4u);
}

TEST_F(SoundManagerTest, AnEmitterReturnsToThePoolWhenItsClipHasPlayedAtItsPitch) {
  Load(0);
  // 16000 mono samples at 16000 per second last exactly one second, so the play time is 1 / speed:
  // 2 s at 0.5 and 0.5 s at 2.
  manager->knifeSlash = engine::AudioClip::FromFloat("one second", std::vector<float>(16000, 0.25f), 1, 16000);
  for (const float speed : {0.5f, 1.0f, 2.0f}) {
    GameManager::GameSpeedMultiplier = speed;
    const float playTime = 1.0f / speed;
    // From the second round on, this also confirms that the previous emitter came back.
    ASSERT_EQ(PooledEmitters(), 3u);
    manager->PlayKnifeSlash(kWhere);
    const std::vector<Voice> started = Poll();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_FLOAT_EQ(started.front().settings.pitch, speed);
    EXPECT_EQ(PooledEmitters(), 2u);

    // The return is bracketed from both sides. At speed 2 the emitter is still out after 0.45 s
    // and is back by 0.55 s.
    RunFor(playTime - 0.05f);
    EXPECT_EQ(PooledEmitters(), 2u) << "speed " << speed;
    EXPECT_EQ(Backend().GetState(started.front().id), engine::VoiceState::Playing);
    RunFor(0.1f);
    EXPECT_EQ(PooledEmitters(), 3u) << "speed " << speed;
    EXPECT_EQ(Backend().GetState(started.front().id), engine::VoiceState::None);
  }
}

TEST_F(SoundManagerTest, ABurstOfSoundsCreatesNoObjectsOnceThePoolHasGrown) {
  Load(0);
  // A lambda, so each use counts the active scene's objects afresh.
  const auto objects = [] { return engine::SceneManager::Get().activeScene().objects().size(); };
  const std::size_t before = objects();
  // No frame runs between the calls, so no emitter can come back in time: three slashes use up the
  // preloaded ones and the other two need new objects.
  for (int i = 0; i < 5; ++i) {
    manager->PlayKnifeSlash(kWhere);
  }
  EXPECT_EQ(Poll().size(), 5u);
  EXPECT_EQ(objects(), before + 2);  // three emitters were preloaded
  RunFor(manager->knifeSlash->length() + 0.1f);
  // The two extra emitters stay in the pool, which is why the second burst of five leaves the
  // object count unchanged.
  EXPECT_EQ(PooledEmitters(), 5u);
  for (int i = 0; i < 5; ++i) {
    manager->PlayKnifeSlash(kWhere);
  }
  EXPECT_EQ(Poll().size(), 5u);
  EXPECT_EQ(objects(), before + 2);
}

TEST_F(SoundManagerTest, EffectsSwitchSilencesEveryEffectButNotTheJingleNorWhatAlreadyPlays) {
  Load(0);
  manager->PlayKnifeSlash(kWhere);
  const std::vector<Voice> playing = Poll();
  ASSERT_EQ(playing.size(), 1u);

  manager->SetFXEnabled(false);
  EXPECT_FALSE(manager->IsFXEnabled());
  EXPECT_EQ(Backend().GetState(playing.front().id), engine::VoiceState::Playing);
  // The game intro is missing from this list because it follows the music switch. PlayBodyFall
  // starts after a delay, here 0.1 s, so the immediate poll could not catch it and the 0.3 s run
  // after it does.
  const std::function<void(SoundManager&)> effects[] = {
      [](SoundManager& m) { m.PlayBlockMoving(kWhere); },     [](SoundManager& m) { m.PlayLeverActivated(kWhere); },
      [](SoundManager& m) { m.PlayKnifeSlash(kWhere); },      [](SoundManager& m) { m.PlaySwordSlash(kWhere); },
      [](SoundManager& m) { m.PlayMagicSpell(kWhere); },      [](SoundManager& m) { m.PlaySpellExplosion(kWhere); },
      [](SoundManager& m) { m.PlayExclamationMark(kWhere); }, [](SoundManager& m) { m.PlayBodyHit(kWhere); },
      [](SoundManager& m) { m.PlayBodyFall(kWhere, 0.1f); },  [](SoundManager& m) { m.PlayPlayerSwitch(kWhere); },
      [](SoundManager& m) { m.PlayKnifeThrown(kWhere); },     [](SoundManager& m) { m.PlayBlockBreaking(kWhere, 0); },
      [](SoundManager& m) { m.PlayCharacterRun(kWhere); },    [](SoundManager& m) { m.PlayCharacterTurn(kWhere); },
      [](SoundManager& m) { m.PlayMenuClick(false); },        [](SoundManager& m) { m.PlayVictory(); },
  };
  for (const auto& play : effects) {
    play(*manager);
  }
  EXPECT_TRUE(Poll().empty());
  EXPECT_TRUE(RunFor(0.3f).empty());

  // The level jingle follows the music setting; its beams stay silent.
  manager->PlayLevelIntro();
  const std::vector<Voice> jingle = Poll();
  ASSERT_EQ(jingle.size(), 1u);
  EXPECT_EQ(jingle.front().clipName, "levelIntro");
  // One second reaches past the 0.8 s at which the beam would sound.
  EXPECT_TRUE(RunFor(1.0f).empty());

  manager->SetFXEnabled(true);
  manager->PlayKnifeSlash(kWhere);
  EXPECT_EQ(Poll().size(), 1u);
}

TEST_F(SoundManagerTest, BodyFallIsDecidedWhenAskedAndPlaysAfterItsUnscaledDelay) {
  Load(0);
  GameManager::GameSpeedMultiplier = 2.0f;
  // At speed 2 a scaled delay would end after 0.25 s, so the silence at 0.3 s rules that out. The
  // fall is still due between 0.45 s and 0.55 s, the window that the last run covers.
  manager->PlayBodyFall(kWhere, 0.5f);
  EXPECT_TRUE(Poll().empty());
  EXPECT_TRUE(RunFor(0.3f).empty());
  // Switched off meanwhile, and the speed changed: the fall still plays, at the speed of that moment.
  manager->SetFXEnabled(false);
  GameManager::GameSpeedMultiplier = 1.5f;
  EXPECT_TRUE(RunFor(0.15f).empty());
  const std::vector<Started> started = RunFor(0.1f);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started.front().voice.clipName, "bodyFall");
  EXPECT_FLOAT_EQ(started.front().voice.settings.pitch, 1.5f);
  EXPECT_FLOAT_EQ(started.front().voice.settings.gain, 2.0f);
  EXPECT_TRUE(engine::Vector3Utils::Equal(started.front().voice.settings.position, kWhere));

  // Asked for while off, switched on before the delay is over: nothing.
  manager->PlayBodyFall(kWhere, 0.2f);
  manager->SetFXEnabled(true);
  EXPECT_TRUE(RunFor(0.4f).empty());
}

TEST_F(SoundManagerTest, LevelIntroWithoutEnemiesPlaysTheJingleAndOneBeamAfterEightTenths) {
  Load(0);
  ASSERT_EQ(GameManager::Instance, nullptr);
  GameManager::GameSpeedMultiplier = 2.0f;  // neither the jingle's pitch nor the beam's delay follows it
  const float start = engine::Time::time();
  manager->PlayLevelIntro();
  const std::vector<Voice> jingle = Poll();
  ASSERT_EQ(jingle.size(), 1u);
  EXPECT_EQ(jingle.front().clipName, "levelIntro");
  EXPECT_FLOAT_EQ(jingle.front().settings.gain, 0.2f);
  EXPECT_FLOAT_EQ(jingle.front().settings.pitch, 1.0f);
  EXPECT_TRUE(jingle.front().settings.headRelative);

  // The window is longer than 0.8 s, so a single entry also shows that the 0.2 s beam, which needs
  // enemies, is absent. A delay scaled by the speed would put the beam at 0.4 s.
  const std::vector<Started> beams = RunFor(1.2f);
  ASSERT_EQ(beams.size(), 1u);
  EXPECT_EQ(beams.front().voice.clipName, "characterIntroBeam");
  EXPECT_NEAR(beams.front().at - start, 0.8f, 0.02f);
  EXPECT_FLOAT_EQ(beams.front().voice.settings.gain, 0.1f);
  EXPECT_FLOAT_EQ(beams.front().voice.settings.pitch, 1.0f);
  EXPECT_TRUE(beams.front().voice.settings.headRelative);
}

TEST_F(SoundManagerTest, LevelIntroWithEnemiesAddsABeamAfterTwoTenths) {
  scenes[1].enemy = true;  // a level: the main menu's controller would play its own jingle on start
  Load(1);
  // The scene runs one frame before the intro is asked for, and the poll after it discards
  // whatever that frame started, so the count of one below is the jingle alone.
  runtime.Frame();
  Poll();
  ASSERT_NE(GameManager::Instance, nullptr);
  ASSERT_TRUE(GameManager::Instance->IsLevelHasEnemies());
  const float start = engine::Time::time();
  manager->PlayLevelIntro();
  ASSERT_EQ(Poll().size(), 1u);
  const std::vector<Started> beams = RunFor(1.2f);
  // Voices are listed in the order they were first seen, so the enemy beam comes first and the
  // usual one 0.6 s later.
  ASSERT_EQ(beams.size(), 2u);
  EXPECT_NEAR(beams[0].at - start, 0.2f, 0.02f);
  EXPECT_NEAR(beams[1].at - start, 0.8f, 0.02f);
}

TEST_F(SoundManagerTest, MusicSwitchMutesTheRunningTrackAndRestoresTheSceneVolume) {
  Load(0);
  const Voice* music = MusicVoice();
  ASSERT_NE(music, nullptr);
  // Copied now, because the MusicVoice calls below overwrite the struct that music points to.
  const engine::VoiceId id = music->id;
  EXPECT_TRUE(music->settings.loop);
  EXPECT_FLOAT_EQ(music->settings.gain, SoundManagerFactory::kMusicVolume);
  EXPECT_FLOAT_EQ(manager->GetInitialBackgroundMusicVolume(), SoundManagerFactory::kMusicVolume);

  manager->SetMusicEnabled(false);
  EXPECT_FALSE(manager->IsMusicEnabled());
  EXPECT_FLOAT_EQ(MusicVoice()->settings.gain, 0.0f);
  RunFor(1.0f);
  EXPECT_EQ(Backend().GetState(id), engine::VoiceState::Playing);  // playing on, silently
  // The game intro obeys the music switch although it is played like a cue, so it stays silent
  // here with effects still on.
  manager->PlayGameIntro();
  EXPECT_TRUE(Poll().empty());

  manager->SetMusicEnabled(true);
  EXPECT_EQ(MusicVoice()->id, id);
  EXPECT_FLOAT_EQ(MusicVoice()->settings.gain, SoundManagerFactory::kMusicVolume);
  // The track ran for about a second while muted. A restart on switching back would put the
  // position near 0.
  EXPECT_GT(Backend().GetPlaybackPosition(id), 0.9);  // resumed where the track had got to
}

TEST_F(SoundManagerTest, SettingsStoredOffApplyFromTheStart) {
  // Both settings have to be stored before Load, since the manager is created there and must
  // already have them when it starts.
  PlayerPreferences::SetMusicEnabled(false);
  PlayerPreferences::SetFXEnabled(false);
  Load(0);
  EXPECT_FALSE(manager->IsMusicEnabled());
  EXPECT_FALSE(manager->IsFXEnabled());
  // The music voice exists even when music is off from the start, only at gain 0, which is what
  // lets the switch below bring it up without a new voice.
  EXPECT_FLOAT_EQ(MusicVoice()->settings.gain, 0.0f);
  manager->PlayGameIntro();
  manager->PlayLevelIntro();
  manager->PlayMenuClick(false);
  EXPECT_TRUE(Poll().empty());
  EXPECT_TRUE(RunFor(1.0f).empty());

  // Switching music on gives the volume the scene set, not full volume.
  manager->SetMusicEnabled(true);
  EXPECT_FLOAT_EQ(MusicVoice()->settings.gain, SoundManagerFactory::kMusicVolume);
  // Effects on, music off: the level intro plays its beam and no jingle.
  manager->SetMusicEnabled(false);
  manager->SetFXEnabled(true);
  manager->PlayLevelIntro();
  // Silence right after the call means that there is no jingle. The beam is not due until 0.8 s,
  // within the run that follows.
  EXPECT_TRUE(Poll().empty());
  const std::vector<Started> beams = RunFor(1.0f);
  ASSERT_EQ(beams.size(), 1u);
  EXPECT_EQ(beams.front().voice.clipName, "characterIntroBeam");
}

TEST_F(SoundManagerTest, TheFirstManagerStaysAndTheMusicPlaysOnAcrossSceneLoads) {
  Load(0);
  SoundManager* first = manager;
  const engine::VoiceId music = MusicVoice()->id;
  // Living in the persistent scene is what lets the manager and its music outlast the load of
  // another scene.
  EXPECT_EQ(&first->gameObject().scene(), &runtime.scenes().persistentScene());

  // Loaded directly and not through Load, whose poll would swallow the very voices that the loop
  // below has to examine.
  runtime.scenes().LoadScene(1);
  EXPECT_EQ(SoundManager::Instance, first);
  // The copy the new scene brought never started its music.
  for (const Voice& v : Poll()) {
    EXPECT_NE(v.clipName, "music");
  }
  // The number of managers is checked only after a frame has run. Straight after the load the test
  // asserts just which one is Instance.
  runtime.Frame();
  EXPECT_EQ(engine::Object::FindObjectsOfType<SoundManager>(true).size(), 1u);
  EXPECT_EQ(SoundManager::Instance, first);
  EXPECT_EQ(Backend().GetState(music), engine::VoiceState::Playing);

  // Cues now use the new scene's pool.
  ASSERT_EQ(PooledEmitters(), 3u);
  first->PlayKnifeSlash(kWhere);
  EXPECT_EQ(Poll().size(), 1u);
  // One fewer in the pool of the scene just loaded shows that the old manager looks up the current
  // pooler and does not hold on to the first.
  EXPECT_EQ(PooledEmitters(), 2u);
}

TEST_F(SoundManagerTest, AnEmitterWhoseSceneWentAwayIsNotHandedBack) {
  Load(0);
  manager->PlayKnifeSlash(kWhere);
  ASSERT_EQ(Poll().size(), 1u);
  // The load happens while the emitter is still out playing, so its return falls due when its
  // scene is already gone.
  runtime.scenes().LoadScene(1);
  ASSERT_EQ(PooledEmitters(), 3u);
  RunFor(manager->knifeSlash->length() + 0.2f);
  // The new scene's pool was full at three, so a late return of the old emitter would show up as a
  // fourth.
  EXPECT_EQ(PooledEmitters(), 3u);
}

TEST_F(SoundManagerTest, WithoutAPoolerEffectsAreDroppedWithOneWarning) {
  // Set before Load, because Build reads the option while the scene is being loaded.
  scenes[0].pooler = false;
  // Capturing starts before Load, so a warning logged during loading would count towards the
  // single one allowed.
  engine::LogCapture log;
  Load(0);
  manager->PlayKnifeSlash(kWhere);
  manager->PlayMenuClick(false);
  EXPECT_TRUE(Poll().empty());
  // Two effects were dropped, a placed one and a menu click, yet only the first of them may warn.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace game
