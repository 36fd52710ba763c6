// A position put back in place leaves no sound of the taps taken back: what they set playing stops and
// nothing of them is heard again later; the music plays on.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/camera/InputManager.h"
#include "game/content/Campaign.h"
#include "game/content/SceneBuilder.h"
#include "game/hints/UndoManager.h"
#include "game/persistence/PlayerDataSaveLoad.h"
#include "game/support/ObjectsPool.h"
#include "game/turns/GameManager.h"
#include "tests/engine/platform/TempDirectory.h"

namespace game {
namespace {

class UndoSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    engine::Application::SetDataDirectory(dataDir.path());
    engine::PlayerPrefs::Close();
    PlayerDataSaveLoad::ResetInstanceForTests();
    ObjectsPool::Clear();
    UndoManager::Forget();
    GameManager::GameSpeedMultiplier = 1.0f;
    GameManager::DoLevelIntro = false;
  }
  void TearDown() override {
    engine::PlayerPrefs::Close();
    PlayerDataSaveLoad::ResetInstanceForTests();
    ObjectsPool::Clear();
    UndoManager::Forget();
    engine::Log::SetStderrEnabled(true);
  }

  engine::NullAudioBackend& Backend() {
    return dynamic_cast<engine::NullAudioBackend&>(engine::AudioSystem::Current().backend());
  }
  // The voices playing now that are not looping (the music loops).
  std::set<engine::VoiceId> Effects() {
    std::set<engine::VoiceId> playing;
    for (const auto& voice : Backend().Voices()) {
      if (voice.state == engine::VoiceState::Playing && !voice.settings.loop) {
        playing.insert(voice.id);
      }
    }
    return playing;
  }
  // Frames as the game's loop runs them, until the board takes taps again.
  void RunUntilReady() {
    for (int i = 0; i < 60 * 60; ++i) {
      runtime.Frame();
      UndoManager::BetweenFrames();
      if (GameManager::Instance != nullptr && GameManager::Instance->IsReadyForInput()) {
        return;
      }
    }
    FAIL() << "the board never came to rest";
  }
  void Tap(float x, float z) {
    InputManager::SendTap(engine::Vector3(x, 0.0f, z));
    RunUntilReady();
  }

  engine::testing::TempDirectory dataDir;
  engine::Runtime runtime;
};

TEST_F(UndoSoundTest, TheSoundsOfATapTakenBackStopAndNothingOfItIsHeardAgain) {
  ContentErrors errors;
  const auto campaign = Campaign::Load(Campaign::DefaultContentDir(), errors);
  ASSERT_TRUE(campaign.has_value()) << errors.ToString();
  SceneBuilder builder({campaign->LevelFile(20)});
  builder.Install(runtime.scenes());
  ASSERT_TRUE(runtime.scenes().LoadScene(1));
  RunUntilReady();
  // The wizard steps to 3,0, then strikes the knight on 3,2 from two tiles away; the next tap comes as
  // soon as the board takes it, with the kill's sounds still playing.
  Tap(3.0f, 0.0f);
  Tap(3.0f, 2.0f);
  Tap(3.0f, 1.0f);
  const std::set<engine::VoiceId> ofTheStep = Effects();
  ASSERT_FALSE(ofTheStep.empty()) << "the last step should still be heard";
  // Back to the board just after the kill.
  ASSERT_TRUE(UndoManager::Instance->Undo());
  EXPECT_EQ(UndoManager::InPlaceRestores(), 1u);
  EXPECT_TRUE(Effects().empty());
  // Seconds of play at rest: nothing of the undone taps comes back, the music goes on.
  std::set<engine::VoiceId> before;
  for (const auto& voice : Backend().Voices()) {
    before.insert(voice.id);
  }
  for (int i = 0; i < 3 * 60; ++i) {
    runtime.Frame();
    UndoManager::BetweenFrames();
  }
  const auto voices = Backend().Voices();
  std::set<std::string> heard;
  for (const auto& voice : voices) {
    if (!before.contains(voice.id)) {
      heard.insert(voice.clipName);
    }
  }
  EXPECT_TRUE(heard.empty()) << "heard " << *heard.begin();
  bool music = false;
  for (const auto& voice : voices) {
    music = music || (voice.settings.loop && voice.state == engine::VoiceState::Playing);
  }
  EXPECT_TRUE(music);
}

}  // namespace
}  // namespace game
