// Key names as SDL spells them ("Left", "Tab", "Space", "Left Ctrl"), for scripted input and for messages.
#pragma once

#include <optional>
#include <string_view>

#include "engine/input/Input.h"

namespace engine {

class KeyNames {
 public:
  // SDL's name of the key (either side's name for a modifier, e.g. "Left Ctrl" or "Right Ctrl"), or the
  // short forms "Ctrl", "Alt", "Shift", "+"; case is ignored. Nothing for an unknown name.
  static std::optional<KeyCode> FromName(std::string_view name);
  static std::string_view Name(KeyCode key);
};

}  // namespace engine
