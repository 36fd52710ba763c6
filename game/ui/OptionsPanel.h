// The main menu's options: sound effects, music, character information and the enemies' intention arrows,
// stored as preferences. The
// panel opens from the options button and closes itself (its close button or the back key).
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Animator;
class Toggle;
}  // namespace engine

namespace game {

// Shows and hides through "Show" / "Hide" like the other main-menu panels. The toggles show the stored
// choices on creation without running their handlers' work.
class OptionsPanel : public engine::Component {
 public:
  // Scene data.
  engine::Toggle* soundFX = nullptr;
  engine::Toggle* music = nullptr;
  engine::Toggle* showCharacterInfo = nullptr;
  engine::Toggle* showIntentions = nullptr;  // optional: the enemies' intention arrows

  void Awake() override;
  void Update() override;

  void ToggleSoundFX();
  void ToggleMusic();
  void ToggleShowCharacterInfo();
  void ToggleShowIntentions();
  // The close button; the back key does the same while the panel is open.
  void Close();

 private:
  engine::Animator* animator = nullptr;
  bool automaticToggle = false;
};

}  // namespace game
