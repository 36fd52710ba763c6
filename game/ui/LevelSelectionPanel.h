// One entry of the level selection: whether its level is open, cleared or locked, and starting it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// The look is decided once, on creation: clearing a level shows the next time the menu is entered. The
// entry's picture is a plan of the board until the level's own picture (the board drawn from the level's
// camera, made once by the program that draws the game) is in the sprite library; then it shows that.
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
  engine::GameObject* levelMap = nullptr;  // the plan drawn until the picture is made; optional
  engine::GameObject* parMark = nullptr;   // shown once the level is cleared in par taps or fewer; optional
  int par = 0;                             // the level's recorded solution length; 0: none, never marked
  std::string recordKey;                   // the name the level's records are kept under

  // The name of the sprite that holds a level's picture.
  static std::string PictureSprite(int buildIndex);

  void Awake() override;
  void Update() override;
  // Bound to levelButton: starts the level with its intro.
  void LoadLevel();

 private:
  std::string pictureSprite;
  bool pictureShown = false;
};

}  // namespace game
