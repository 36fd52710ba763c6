// The information panel of a level: one page per character class, shown the first times the player
// meets a class (from the third level on, while the option is on), recording in the preferences what
// was seen.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/BackKeyTaker.h"
#include "game/ui/CharacterInfoPanel.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

// Shows and hides through its animation flag "Show"; registered as the turn controller's information
// panel while it lives.
class CharacterInfoUI : public engine::Component, public CharacterInfoPanel, public engine::BackKeyTaker {
 public:
  // Levels below this scene index never show a page.
  static constexpr int kFirstSceneWithInfo = 3;

  static inline thread_local CharacterInfoUI* Instance = nullptr;

  // Scene data.
  engine::GameObject* knightInfoPanel = nullptr;
  engine::GameObject* thiefInfoPanel = nullptr;
  engine::GameObject* wizardInfoPanel = nullptr;

  void Awake() override;
  void OnDestroy() override;
  // The close control: Hide(), and the same release is not also a tap on the board.
  void Close();

  void Show(bool isPlayer, Character::CharacterClass characterClass) override;
  // Bound to the close control; the in-level menu calls it when it opens.
  void Hide() override;
  std::optional<MarkerInfo> DescribeNewCharacterMarker(const engine::GameObject& marker) const override;

 private:
  // The back key closes a shown page.
  bool WantsBackKey() const override;
  void TakeBackKey() override { Hide(); }
  const engine::GameObject& BackKeyLayer() const override { return gameObject(); }

  engine::Animator* animator = nullptr;
};

}  // namespace game
