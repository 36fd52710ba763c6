// One entry of the level selection: whether its level is open, cleared or locked, and starting it.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// The look is decided once, on creation: clearing a level shows the next time the menu is entered.
class LevelSelectionPanel : public engine::Component {
 public:
  static inline const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
  // Dims a locked level's picture and frame.
  static inline const engine::Color kLockedGrey{0.25f, 0.25f, 0.25f, 1.0f};
  // A locked level's title: dimmer than an open one's, still plain to read on the entry.
  static inline const engine::Color kLockedTitle{0.70f, 0.72f, 0.76f, 1.0f};
  static inline const engine::Color kClearedGold{1.0f, 0.80784315f, 0.0f, 1.0f};

  // Scene data.
  int levelBuildIndex = 1;
  engine::Image* levelImage = nullptr;
  engine::Image* levelImageBackground = nullptr;
  engine::Text* levelTitleText = nullptr;
  engine::Button* levelButton = nullptr;
  engine::GameObject* lockIcon = nullptr;  // shown on a locked level; optional

  void Awake() override;
  // Bound to levelButton: starts the level with its intro.
  void LoadLevel();
};

}  // namespace game
