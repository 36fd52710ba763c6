// Scenario tests of the menus on the real scenes: a campaign of small fixture levels built as the game
// builds it, a private data directory, the event system, and a player's taps and back key.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/content/SceneBuilder.h"
#include "game/persistence/PlayerDataSaveLoad.h"
#include "game/turns/GameManager.h"
#include "game/ui/MainMenuManager.h"
#include "tests/engine/platform/TempDirectory.h"

namespace menutest {

// Feeds each frame's events in when the runtime polls input.
class MenuInput : public engine::InputSource {
 public:
  explicit MenuInput(engine::Runtime& runtime) : runtime_(runtime) { runtime.SetInputSource(this); }
  ~MenuInput() override { runtime_.SetInputSource(nullptr); }
  MenuInput(const MenuInput&) = delete;
  MenuInput& operator=(const MenuInput&) = delete;
  void Poll() override {
    if (events_) {
      auto events = std::move(events_);
      events_ = nullptr;
      events();
    }
  }
  void Next(std::function<void()> events) { events_ = std::move(events); }

 private:
  engine::Runtime& runtime_;
  std::function<void()> events_;
};

class MenuScenario : public ::testing::Test {
 public:
  static constexpr double kStep = 1.0 / 60.0;

  struct LoadCall {
    int buildIndex;
    float timeToLoadLevel;
  };

  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    game::GameManager::GameSpeedMultiplier = 1.0f;
    game::GameManager::DoLevelIntro = false;
    game::MainMenuManager::campaignJustCompleted = false;
    engine::Application::SetDataDirectory(dataDir.path());
    engine::PlayerPrefs::Open(dataDir / std::string(engine::PlayerPrefs::kFileName));
    game::PlayerDataSaveLoad::ResetInstanceForTests();
    game::GameManager::SetLoadLevelObserver([this](int buildIndex, float time) {
      loads.push_back(LoadCall{buildIndex, time});
      return allowLoads;
    });
  }
  void TearDown() override {
    events.reset();
    input.reset();
    runtime.reset();
    game::GameManager::SetLoadLevelObserver(nullptr);
    game::GameManager::GameSpeedMultiplier = 1.0f;
    game::GameManager::DoLevelIntro = false;
    game::PlayerDataSaveLoad::ResetInstanceForTests();
    engine::PlayerPrefs::Close();
    engine::Log::SetStderrEnabled(true);
  }

  // A campaign of `levels` copies of a level file (by default a small fixture level).
  void Campaign(int levels, std::string file = std::string(BM_FIXTURES_DIR) + "/levels/two-steps.json") {
    builder = std::make_unique<game::SceneBuilder>(std::vector<std::filesystem::path>(static_cast<std::size_t>(levels), file));
    builder->Install(runtime->scenes());
  }
  // Loads a scene and runs its first frame.
  void Load(int scene) {
    runtime->scenes().LoadScene(scene);
    ASSERT_EQ(runtime->scenes().GetActiveSceneIndex(), scene);
    Frame();
  }
  void Frame() { runtime->Frame(kStep); }
  void RunSeconds(double seconds) {
    const double end = engine::Time::timeAsDouble() + seconds;
    while (engine::Time::timeAsDouble() + kStep * 0.5 < end) {
      Frame();
    }
  }
  // A key pressed on one frame and released on the next.
  void Key(engine::KeyCode key) {
    input->Next([key] { engine::Input::PressKey(key); });
    Frame();
    input->Next([key] { engine::Input::ReleaseKey(key); });
    Frame();
  }
  void Back() { Key(engine::KeyCode::Escape); }
  // A press and a release at a pixel, on two frames.
  void TapAt(engine::Vector2 at) {
    input->Next([at] {
      engine::Input::SetMousePosition(at);
      engine::Input::PressMouseButton(0);
    });
    Frame();
    input->Next([] { engine::Input::ReleaseMouseButton(0); });
    Frame();
  }
  // A tap on the centre of a named object's rectangle.
  void Tap(const std::string& name) {
    engine::GameObject* object = Find(name);
    ASSERT_NE(object, nullptr) << name;
    TapAt(object->GetComponent<engine::RectTransform>()->GetScreenRect().center());
  }
  // The first object of that name in the active scene, then the persistent one.
  engine::GameObject* Find(const std::string& name) const {
    for (engine::Scene* scene : {&runtime->scenes().activeScene(), &runtime->scenes().persistentScene()}) {
      for (const auto& object : scene->objects()) {
        if (object->name() == name && !object->IsMarkedForDestroy()) {
          return object.get();
        }
      }
    }
    return nullptr;
  }
  engine::GameObject& Get(const std::string& name) const {
    engine::GameObject* object = Find(name);
    if (object == nullptr) {
      throw std::runtime_error("no object " + name);
    }
    return *object;
  }
  float ScaleX(const std::string& name) const { return Get(name).transform().localScale().x; }
  bool Active(const std::string& name) const { return Get(name).activeInHierarchy(); }

  engine::testing::TempDirectory dataDir;
  std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
  std::unique_ptr<MenuInput> input = std::make_unique<MenuInput>(*runtime);
  std::unique_ptr<engine::EventSystem> events = std::make_unique<engine::EventSystem>(*runtime);
  std::unique_ptr<game::SceneBuilder> builder;
  std::vector<LoadCall> loads;
  bool allowLoads = false;
};

}  // namespace menutest
