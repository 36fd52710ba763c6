// The seam through which the turn controller offers a character class's information: the level's panel
// registers itself here, and without one every request is a no-op.
#pragma once

#include <optional>

#include "game/characters/Character.h"

namespace engine {
class GameObject;
}

namespace game {

// Implemented by the level's information panel. The turn controller decides when a page is offered; the
// panel decides whether it really shows (level index, preference) and records what was seen.
class CharacterInfoPanel {
 public:
  // What a level's new-character marker announces: a hero or an enemy, of one class.
  struct MarkerInfo {
    bool isPlayer = false;
    Character::CharacterClass characterClass = Character::CharacterClass::Knight;
  };

  virtual ~CharacterInfoPanel() = default;

  virtual void Show(bool isPlayer, Character::CharacterClass characterClass) = 0;
  // Closes the panel (the in-level menu asks for it when it opens). A panel without a close does nothing.
  virtual void Hide() {}
  // The announcement of the object tagged "NewCharacterInfo", or none when it carries no marker.
  virtual std::optional<MarkerInfo> DescribeNewCharacterMarker(const engine::GameObject& marker) const = 0;

  // The registered panel, or none. A panel registers on creation and unregisters itself when it goes away
  // (Unregister ignores a panel that is not the registered one).
  static CharacterInfoPanel* Registered() { return registered_; }
  static void Register(CharacterInfoPanel* panel) { registered_ = panel; }
  static void Unregister(const CharacterInfoPanel* panel) {
    if (registered_ == panel) {
      registered_ = nullptr;
    }
  }

 private:
  static inline thread_local CharacterInfoPanel* registered_ = nullptr;
};

}  // namespace game
