// The small pictures of the game rules' pages that no other sprite gives: a gem, a column, a turntable and
// a floor plate, painted in white for the pages to tint.
#pragma once

namespace game {

class RulesPictures {
 public:
  static constexpr const char* kGem = "ui.rules.gem";
  static constexpr const char* kColumn = "ui.rules.column";
  static constexpr const char* kTurntable = "ui.rules.turntable";
  static constexpr const char* kPlate = "ui.rules.plate";

  // Adds them to the sprite library.
  static void Register();
};

}  // namespace game
