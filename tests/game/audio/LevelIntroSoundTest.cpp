// The level intro's jingle through real level loads: the scene as the game builds it has its pooler ready
// when the turn controller places the camera and starts the intro, on the first level and on the next.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/content/SceneBuilder.h"
#include "game/persistence/PlayerDataSaveLoad.h"
#include "game/support/ObjectsPool.h"
#include "game/turns/GameManager.h"
#include "tests/engine/platform/TempDirectory.h"

namespace game {
namespace {

const std::string kFixtures = BM_FIXTURES_DIR;

class LevelIntroSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetDataDirectory(dataDir.path());
    engine::PlayerPrefs::Close();
    PlayerDataSaveLoad::ResetInstanceForTests();
    ObjectsPool::Clear();
    GameManager::GameSpeedMultiplier = 1.0f;
  }
  void TearDown() override {
    GameManager::DoLevelIntro = false;
    engine::PlayerPrefs::Close();
    PlayerDataSaveLoad::ResetInstanceForTests();
    ObjectsPool::Clear();
  }

  // How many jingles started since the last call.
  int NewJingles() {
    int count = 0;
    auto& backend = dynamic_cast<engine::NullAudioBackend&>(engine::AudioSystem::Current().backend());
    for (const auto& voice : backend.Voices()) {
      if (seen.insert(voice.id).second && voice.clipName == "levelIntro") {
        ++count;
      }
    }
    return count;
  }
  // Frames until the camera's intro has flown and the board takes taps.
  void FinishIntro() {
    for (int i = 0; i < 60 * 20 && GameManager::DoLevelIntro; ++i) {
      runtime.Frame();
    }
    ASSERT_FALSE(GameManager::DoLevelIntro) << "the intro never ended";
  }

  engine::testing::TempDirectory dataDir;
  engine::Runtime runtime;
  std::set<engine::VoiceId> seen;
};

TEST_F(LevelIntroSoundTest, TheJinglePlaysOnTheFirstLevelAndAgainOnTheNextOneReachedByClearingIt) {
  SceneBuilder builder({kFixtures + "/levels/two-steps.json", kFixtures + "/levels/two-steps.json"});
  builder.Install(runtime.scenes());
  engine::LogCapture log;

  GameManager::DoLevelIntro = true;  // as the main menu leaves it
  runtime.scenes().LoadScene(1);
  EXPECT_EQ(NewJingles(), 1);
  FinishIntro();

  // Clearing the level walks to the goal; the next level loads through the turn controller with its intro.
  for (float x : {1.0f, 2.0f}) {
    GameManager::Instance->ResetTargetDestination();
    GameManager::Instance->MovePlayer({x, 0.0f, 0.0f});
    runtime.RunFrames(90);
  }
  for (int i = 0; i < 60 * 10 && runtime.scenes().GetActiveSceneIndex() != 2; ++i) {
    runtime.Frame();
  }
  ASSERT_EQ(runtime.scenes().GetActiveSceneIndex(), 2);
  EXPECT_EQ(NewJingles(), 1);
  EXPECT_FALSE(log.ContainsSubstring("No objects pooler"));
}

}  // namespace
}  // namespace game
