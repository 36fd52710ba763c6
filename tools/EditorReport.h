// The level editor's part of a run's report: whether it is open, its tool, view and history, the level as
// it would be saved, and the proof of the last save.
#pragma once

#include <nlohmann/json.hpp>

namespace tools {

class EditorReport {
 public:
  using Json = nlohmann::ordered_json;

  // null when the scene has no editor; else {"open", "tool", "view": [x, z] of the bottom-left square
  // shown, "picked": [x, z] or null, "notice" (what was wrong with the
  // last file opened, else ""), "file", "revision", "canUndo", "canRedo", "proving", "proof" (its
  // line on the screen), "errorPlace": [x, z] or null, "level": the level file's document}.
  static Json Build();
  // Before a player's token and at the end of a run: the proof under way ends first, so that a replay
  // shows it at a fixed frame.
  static void WaitForProof();
};

}  // namespace tools
