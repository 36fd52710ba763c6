// What a position put back in place leaves as the player has it: no sound of the taps taken back plays on
// or comes back (the music plays on); the camera's zoom and pan stay; a preference or the game speed
// changed since the position was taken shows as chosen, not as it was then; a tap sent in the frame of the
// undo goes with the position taken back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/core/Object.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Slider.h"
#include "game/camera/CameraController.h"
#include "game/camera/InputManager.h"
#include "game/characters/IntentionArrows.h"
#include "game/characters/Player.h"
#include "game/content/Campaign.h"
#include "game/content/SceneBuilder.h"
#include "game/hints/UndoManager.h"
#include "game/persistence/PlayerDataSaveLoad.h"
#include "game/persistence/PlayerPreferences.h"
#include "game/ui/LevelMenuManager.h"
#include "game/support/ObjectsPool.h"
#include "game/turns/GameManager.h"
#include "tests/engine/platform/TempDirectory.h"

namespace game {
namespace {

// A frame in which the player presses Undo and then taps the board: the button's press comes first.
class UndoThenTap : public engine::Component {
 public:
  bool armed = false;
  engine::Vector3 tap{0.0f};
  void Update() override {
    if (armed) {
      armed = false;
      UndoManager::Instance->Undo();
      InputManager::SendTap(tap);
    }
  }
};

class UndoRestoreTest : public ::testing::Test {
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
  // Campaign level `index`, at rest after its start.
  void Open(int index) {
    ContentErrors errors;
    const auto campaign = Campaign::Load(Campaign::DefaultContentDir(), errors);
    ASSERT_TRUE(campaign.has_value()) << errors.ToString();
    builder = std::make_unique<SceneBuilder>(std::vector<std::filesystem::path>{campaign->LevelFile(index)});
    builder->Install(runtime.scenes());
    ASSERT_TRUE(runtime.scenes().LoadScene(1));
    RunUntilReady();
  }
  engine::Vector3 HeroAt() const { return GameManager::Instance->GetPlayer()->transform().position(); }

  engine::testing::TempDirectory dataDir;
  engine::Runtime runtime;
  std::unique_ptr<SceneBuilder> builder;
};

TEST_F(UndoRestoreTest, TheSoundsOfATapTakenBackStopAndNothingOfItIsHeardAgain) {
  Open(20);
  // The wizard steps to 3,0, then strikes the knight on 3,2 from two tiles away; the next tap comes as
  // soon as the board takes it, with the kill's sounds still playing.
  Tap(3.0f, 0.0f);
  Tap(3.0f, 2.0f);
  Tap(3.0f, 1.0f);
  const std::set<engine::VoiceId> ofTheStep = Effects();
  ASSERT_FALSE(ofTheStep.empty()) << "the last step should still be heard";
  // Back to the board just after the kill.
  const std::uint64_t inPlace = UndoManager::InPlaceRestores();
  ASSERT_TRUE(UndoManager::Instance->Undo());
  EXPECT_EQ(UndoManager::InPlaceRestores(), inPlace + 1);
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

TEST_F(UndoRestoreTest, TheCameraStaysWhereThePlayerZoomedAndPannedIt) {
  Open(20);
  const engine::Vector3 start = HeroAt();
  Tap(3.0f, 0.0f);
  engine::Camera& camera = *engine::Camera::main();
  CameraController& controller = *camera.GetComponent<CameraController>();
  const std::uint64_t inPlace = UndoManager::InPlaceRestores();
  controller.ApplyZoomDelta(-40.0f);
  camera.transform().SetPosition(camera.transform().position() + engine::Vector3(0.4f, 0.0f, -0.3f));
  runtime.Frame();
  const float zoom = camera.fieldOfView;
  const engine::Vector3 pan = camera.transform().position();
  ASSERT_TRUE(UndoManager::Instance->Undo());
  EXPECT_EQ(UndoManager::InPlaceRestores(), inPlace + 1);
  EXPECT_EQ(HeroAt(), start);
  for (int i = 0; i < 30; ++i) {
    runtime.Frame();
  }
  EXPECT_FLOAT_EQ(camera.fieldOfView, zoom);
  EXPECT_EQ(camera.transform().position(), pan);
}

TEST_F(UndoRestoreTest, APreferenceOrTheGameSpeedChangedSinceShowsAsChosen) {
  Open(20);
  const engine::Vector3 start = HeroAt();
  Tap(3.0f, 0.0f);
  // As the level menu's switch and slider do it.
  ASSERT_FALSE(PlayerPreferences::IsShowIntentions());
  PlayerPreferences::SetShowIntentions(true);
  IntentionArrows::Instance->SetShown(true);
  auto menus = engine::Object::FindObjectsOfType<LevelMenuManager>(true);
  ASSERT_EQ(menus.size(), 1u);
  ASSERT_NE(menus[0]->gameSpeedSlider, nullptr);
  menus[0]->gameSpeedSlider->SetValue(2.0f);
  GameManager::GameSpeedMultiplier = 2.0f;
  ASSERT_TRUE(UndoManager::Instance->Undo());
  RunUntilReady();
  EXPECT_EQ(HeroAt(), start);
  EXPECT_TRUE(IntentionArrows::Instance->IsShown());
  menus = engine::Object::FindObjectsOfType<LevelMenuManager>(true);
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_FLOAT_EQ(menus[0]->gameSpeedSlider->value(), 2.0f);
  EXPECT_FLOAT_EQ(GameManager::GameSpeedMultiplier, 2.0f);
}

TEST_F(UndoRestoreTest, ATapInTheFrameOfAnUndoIsTakenBackWithIt) {
  Open(20);
  const engine::Vector3 start = HeroAt();
  Tap(3.0f, 0.0f);
  UndoThenTap& player = runtime.scenes().activeScene().CreateGameObject("player").AddComponent<UndoThenTap>();
  player.armed = true;
  player.tap = engine::Vector3(3.0f, 0.0f, 1.0f);
  const std::uint64_t inPlace = UndoManager::InPlaceRestores();
  RunUntilReady();
  for (int i = 0; i < 60; ++i) {
    runtime.Frame();
    UndoManager::BetweenFrames();
  }
  EXPECT_EQ(UndoManager::InPlaceRestores(), inPlace + 1);
  EXPECT_EQ(HeroAt(), start);
  EXPECT_TRUE(UndoManager::Instance->taps().empty());
  EXPECT_FALSE(UndoManager::Instance->Unsettled());
}

}  // namespace
}  // namespace game
