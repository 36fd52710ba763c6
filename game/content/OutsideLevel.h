// A level played from outside the campaign (the editor's test play, "My levels"): its board, its file, and
// where the game goes back to. It takes the scene index just past the campaign's list, so nothing keyed by
// a campaign index (the save's cleared levels, the records, the next level) ever names it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/content/LevelData.h"

namespace engine {
class SceneManager;
}  // namespace engine

namespace game {

class OutsideLevel {
 public:
  // Where a clear, the back key or the level menu's way out returns to: the main menu with the editor
  // open where it was, or with the level selection's "My levels".
  enum class From { Editor, MyLevels };

  // Reads and checks `file`; when it is a playable level, puts it in place, tells the live hint which file
  // the level is, and has the running scene's turn controller load it (fading out as a level change does).
  // False, with the file's first problem in `error` ("where: what"), when the level cannot be played.
  static bool Start(const std::filesystem::path& file, From from, std::string& error);
  // Puts `level` (read from `file`, already accepted by the level checker) in place as the level of
  // Index(); the next load of that index builds it.
  static void Set(LevelData level, std::filesystem::path file, From from);
  // Forgets the level (the main menu reached again takes what it needs first).
  static void Clear();

  // The level in place, or none.
  static const LevelData* Level() { return level_ ? &*level_ : nullptr; }
  static const std::filesystem::path& File() { return file_; }
  static From from() { return from_; }

  // The scene index of the level played from outside: one past the campaign's list.
  static int Index(const engine::SceneManager& scenes);
  // Whether `buildIndex` is that index and a level is in place for it.
  static bool Is(const engine::SceneManager& scenes, int buildIndex);
  // Whether the running scene is the level played from outside.
  static bool Playing();

 private:
  static inline thread_local std::optional<LevelData> level_;
  static inline thread_local std::filesystem::path file_;
  static inline thread_local From from_ = From::Editor;
};

}  // namespace game
