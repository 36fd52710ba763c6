// The small level the editor's proof tests build: a row of three tiles, then two more up to the goal at
// (2, 2). The knight walks the row in one tap and up to the goal in a second.
#pragma once

#include <gtest/gtest.h>

#include "game/editor/LevelEditor.h"

namespace editortest {

inline void BuildCorner(game::LevelEditor& editor) {
  EXPECT_TRUE(editor.SetTitle("Corner"));
  for (const game::EditorCell cell : {game::EditorCell{0, 0}, game::EditorCell{1, 0}, game::EditorCell{2, 0},
                                      game::EditorCell{2, 1}, game::EditorCell{2, 2}}) {
    EXPECT_TRUE(editor.PlaceTile(cell));
  }
  EXPECT_TRUE(editor.SetGoal({2, 2}));
  EXPECT_TRUE(editor.PlaceHero({0, 0}, game::Character::CharacterClass::Knight, game::Direction::Right));
}

}  // namespace editortest
