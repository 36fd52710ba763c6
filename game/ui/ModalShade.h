// Dims everything behind an open modal panel and puts the screen's corner controls away while one is open.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

// Sits on a full-screen node drawn just under the modal panels; its first child is the shade, a picture that
// is switched on only while a panel is open. A panel counts as open from the first
// frame of its show until the end of its hide (active, at a horizontal scale above 0); the shade follows
// the most open one's scale, so it fades in and out with the panel. The level's own corner controls, its
// solution button and its tutorial banner go away as well: they are found when the level starts.
class ModalShade : public engine::Component {
 public:
  // Scene data.
  std::vector<engine::GameObject*> panels;
  // Switched off while a panel is open, and those that were on are back on once none is.
  std::vector<engine::GameObject*> hidden;
  // Adds the level's solution button and tutorial banner to `hidden` when it starts.
  bool hideLevelExtras = false;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // How far the most open of `panels` stands, from 0 (all hidden) to 1.
  static float Openness(const std::vector<engine::GameObject*>& panels);

 private:
  engine::Image* shade_ = nullptr;
  float fullAlpha_ = 0.0f;
  bool hiding_ = false;
  std::vector<engine::GameObject*> putAway_;
};

}  // namespace game
