// The question panel that stands in for a rewarded advertisement on the desktop.
#include "game/ui/AdQuestionPanel.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/DesktopAdvertisingService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/models/ModelNames.h"
#include "game/turns/GameManager.h"
#include "game/ui/BoardHold.h"
#include "game/ui/UiBuild.h"
#include "game/ui/UiPalette.h"

namespace game {
namespace {
// Above the board's interface, the hero indicators and the in-level menu.
constexpr int kQuestionCanvasOrder = 30;
const engine::Color kShade = UiPalette::kShade;
// Opaque, so the board never shows through the question's text.
const engine::Color kWindow = UiPalette::kPanel;
}  // namespace

void AdQuestionPanel::Awake() {
  if (adShowButton != nullptr) {
    adShowButton->onClick.AddListener([this] { Answer(engine::ShowResult::Finished); });
  }
  if (adCancelButton != nullptr) {
    adCancelButton->onClick.AddListener([this] { Answer(engine::ShowResult::Skipped); });
  }
  engine::DesktopAdvertisingService::Get().SetQuestionPresenter(
      [this](const std::string& /*placementId*/, std::function<void(engine::ShowResult)> answer) {
        Open(std::move(answer));
      });
  registered_ = true;
}

void AdQuestionPanel::OnDestroy() {
  if (registered_) {
    engine::DesktopAdvertisingService::Get().SetQuestionPresenter(nullptr);
    registered_ = false;
  }
  answer_ = nullptr;
}

bool AdQuestionPanel::IsOpen() const { return questionPanel != nullptr && questionPanel->activeSelf(); }

void AdQuestionPanel::Open(std::function<void(engine::ShowResult)> answer) {
  answer_ = std::move(answer);
  if (questionPanel != nullptr) {
    questionPanel->SetActive(true);
  }
  // While the question is open the board takes no pan, pinch or tap.
  if (GameManager::Instance != nullptr) {
    GameManager::Instance->menuOpen = true;
  }
}

void AdQuestionPanel::Answer(engine::ShowResult result) {
  if (questionPanel != nullptr) {
    questionPanel->SetActive(false);
  }
  BoardHold::Release();
  if (GameManager::Instance != nullptr) {
    // The release that answered is not also a tap on the board.
    GameManager::Instance->usedPlayerLocator = true;
  }
  // The answer may reload the level: take it out first, so it runs once.
  auto answer = std::move(answer_);
  answer_ = nullptr;
  if (answer) {
    answer(result);
  }
}

const engine::Prefab& AdQuestionPanel::Template() {
  static const engine::Prefab prefab = [] {
    engine::Prefab p;
    p.name = "AdQuestionCanvas";
    p.build = [](engine::GameObject& object) {
      object.AddComponent<engine::RectTransform>();
      object.AddComponent<engine::Canvas>().sortingOrder = kQuestionCanvasOrder;
      AdQuestionPanel& panel = object.AddComponent<AdQuestionPanel>();

      // The shade covers the whole screen, so no press reaches the board while the question is open.
      engine::GameObject& shade = UiBuild::Child(object, "AdQuestionPanel", false);
      shade.AddComponent<engine::RectTransform>().StretchToParent();
      shade.AddComponent<engine::Image>("", kShade);
      panel.questionPanel = &shade;

      engine::GameObject& window = UiBuild::Child(shade, "Window");
      auto& windowRect = window.AddComponent<engine::RectTransform>();
      windowRect.sizeDelta = {900.0f, 460.0f};
      window.AddComponent<engine::Image>(ModelNames::kUiPanel, kWindow);

      engine::GameObject& question = UiBuild::Child(window, "Question");
      auto& questionRect = question.AddComponent<engine::RectTransform>();
      questionRect.SetAnchors({0.0f, 0.5f}, {1.0f, 1.0f});
      questionRect.sizeDelta = {-60.0f, -40.0f};
      UiBuild::AddText(question, 56, engine::TextAnchor::MiddleCenter).SetText(kQuestion);

      panel.adShowButton = &UiBuild::AddButton(window, "AdShowButton", "Show", {0.27f, 0.0f}, {340.0f, 130.0f});
      panel.adCancelButton =
          &UiBuild::AddButton(window, "AdCancelButton", "Cancel", {0.73f, 0.0f}, {340.0f, 130.0f});
    };
    return p;
  }();
  return prefab;
}

}  // namespace game
