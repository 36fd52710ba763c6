// The editor's model: every edit is undone and redone exactly, a refused edit leaves nothing to undo, a
// removed tile takes what belonged to it, and files read into the editor write back the board they held.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/content/LevelLoader.h"
#include "game/editor/EditorLevelFile.h"
#include "game/editor/LevelEditor.h"

namespace {

using game::EditorCell;
using game::EditorLevelFile;
using game::LevelEditor;
using Kind = game::LevelData::SwitchKind;
using Class = game::Character::CharacterClass;

// Two rows of three tiles with one of everything: a goal, a column, a cut link, a hero and an enemy, a
// floor switch sliding a tile, a lever turning a turntable, a gem and a palette for the two switches.
const char* kWorkshop = R"({
  "title": "Workshop",
  "waypoints": [
    {"id": "a", "at": [0, 0, 0]}, {"id": "b", "at": [1, 0, 0]}, {"id": "c", "at": [2, 0, 0], "goal": true},
    {"id": "d", "at": [0, 0, 1]}, {"id": "e", "at": [1, 0, 1], "hitPoints": 2}, {"id": "f", "at": [2, 0, 1]}
  ],
  "links": "adjacent",
  "unlinked": [["b", "e"]],
  "heroes": [{"class": "Knight", "at": "a", "facing": "Right"}],
  "enemies": [{"class": "Thief", "at": "f", "facing": "Left", "behavior": "DontMove"}],
  "switches": [{"kind": "floor", "at": "d", "targets": ["m1"]}, {"kind": "lever", "at": "b", "targets": ["t1"]}],
  "movers": [{"id": "m1", "waypoint": "e", "to": [1, 0, 2]}],
  "turntables": [{"id": "t1", "at": "c"}],
  "collectibles": ["d"],
  "palette": ["#FF0000", "#00FF00"],
  "solution": [[1, 0, 0], [2, 0, 0]]
})";

// Parses and reads a level in one step. EXPECT rather than ASSERT is used because ASSERT macros
// return without a value and cannot stand in a function that returns one. A level that does not
// read fails the test, with the collected errors as its message, and the caller goes on with an
// empty level.
game::EditorLevel Read(const std::string& text) {
  game::ContentErrors errors;
  auto document = game::JsonFile::Parse(text, "level.json", errors);
  EXPECT_TRUE(document.has_value()) << errors.ToString();
  auto level = EditorLevelFile::FromJson(document.value(), "level.json", errors);
  EXPECT_TRUE(level.has_value()) << errors.ToString();
  return level.value_or(game::EditorLevel{});
}

// The saved text serves as the measure of equality: two editor states count as the same when they
// would write the same file, so a difference that ToText does not write goes unnoticed here.
std::string Text(const LevelEditor& editor) {
  return EditorLevelFile::ToText(editor.level());
}

// The problems the level loader finds in what the editor would save.
std::string Problems(const LevelEditor& editor) {
  // The loaded level is dropped and only its errors are kept. An empty string therefore means the
  // loader accepts the file, and "saved.json" is the name that its messages start with.
  game::ContentErrors errors;
  game::LevelLoader::LoadFromText(Text(editor), "saved.json", errors);
  return errors.ToString();
}

// One row of the edit tables: the name labels a failure through SCOPED_TRACE, and the edit returns
// whether the editor took the change.
struct EditCase {
  const char* name;
  std::function<bool(LevelEditor&)> edit;
};

// Cells are written {x, z}, so the waypoint "e" at [1, 0, 1] is the cell {1, 1}. Each edit below
// must truly change the workshop, as the loop expects a different text after it.
TEST(LevelEditorTest, EveryEditIsUndoneAndRedoneExactly) {
  const EditCase cases[] = {
      {"place tile",
       [](LevelEditor& e) {
         return e.PlaceTile({3, 0});
       }},
      {"remove tile",
       [](LevelEditor& e) {
         // This tile carries the mover m1 and one end of the cut link, so a single undo has to
         // bring back more than the tile.
         return e.RemoveTile({1, 1});
       }},
      {"move goal",
       [](LevelEditor& e) {
         return e.SetGoal({2, 1});
       }},
      {"column",
       [](LevelEditor& e) {
         // The tile starts with 2 hit points, so 1 is a change.
         return e.SetHitPoints({1, 1}, 1);
       }},
      {"deactivate",
       [](LevelEditor& e) {
         return e.SetActive({2, 1}, false);
       }},
      {"cut link",
       [](LevelEditor& e) {
         // a and b are neighbours and not listed as unlinked, so the toggle cuts them. The next
         // case toggles e and b, which the file lists as unlinked, and so joins them.
         return e.ToggleLink({0, 0}, {1, 0});
       }},
      {"join link",
       [](LevelEditor& e) {
         return e.ToggleLink({1, 1}, {1, 0});
       }},
      {"hero",
       [](LevelEditor& e) {
         return e.PlaceHero({0, 1}, Class::Wizard, game::Direction::Down);
       }},
      {"hero over enemy",
       [](LevelEditor& e) {
         // The thief already stands on this tile. The hero is accepted all the same, and one undo
         // must restore the enemy as it was.
         return e.PlaceHero({2, 1}, Class::Thief, game::Direction::Up);
       }},
      {"enemy",
       [](LevelEditor& e) {
         return e.PlaceEnemy({0, 1}, Class::Knight, game::Direction::Up, game::Behavior::FollowPlayer);
       }},
      {"remove figure",
       [](LevelEditor& e) {
         return e.RemoveFigure({2, 1});
       }},
      {"facing",
       [](LevelEditor& e) {
         return e.SetFacing({0, 0}, game::Direction::Left);
       }},
      {"class",
       [](LevelEditor& e) {
         return e.SetClass({2, 1}, Class::Wizard);
       }},
      {"behaviour",
       [](LevelEditor& e) {
         return e.SetBehavior({2, 1}, game::Behavior::TurnLeft);
       }},
      {"floor switch",
       [](LevelEditor& e) {
         return e.PlaceSwitch({2, 1}, Kind::Floor);
       }},
      {"remove lever",
       [](LevelEditor& e) {
         return e.RemoveSwitch({1, 0}, Kind::Lever);
       }},
      {"add target",
       [](LevelEditor& e) {
         // The floor switch starts with m1 as its one target, so toggling t1 adds a target, while
         // toggling m1 in the next case takes one away.
         return e.ToggleTarget({0, 1}, Kind::Floor, "t1");
       }},
      {"drop target",
       [](LevelEditor& e) {
         return e.ToggleTarget({0, 1}, Kind::Floor, "m1");
       }},
      {"new mover",
       [](LevelEditor& e) {
         // The destination {3, 1} has no tile in the workshop: a mover may slide out to an empty
         // square.
         return e.PlaceMover({2, 1}, {3, 1});
       }},
      {"mover elsewhere",
       [](LevelEditor& e) {
         // m1 already slides this tile to {1, 2}. Placing a mover here again with another
         // destination counts as an edit.
         return e.PlaceMover({1, 1}, {1, 3});
       }},
      {"remove mover",
       [](LevelEditor& e) {
         return e.RemoveMover({1, 1});
       }},
      {"turntable",
       [](LevelEditor& e) {
         return e.PlaceTurntable({0, 0});
       }},
      {"remove turntable",
       [](LevelEditor& e) {
         // The lever at {1, 0} targets this turntable, so undo must also leave that target as it
         // was.
         return e.RemoveTurntable({2, 0});
       }},
      {"gem",
       [](LevelEditor& e) {
         return e.ToggleGem({2, 1});
       }},
      {"take gem",
       [](LevelEditor& e) {
         return e.ToggleGem({0, 1});
       }},
      {"title", [](LevelEditor& e) { return e.SetTitle("Back Yard"); }},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh editor for each case keeps the undo history down to the one edit under test.
    LevelEditor editor(Read(kWorkshop));
    const std::string before = Text(editor);
    ASSERT_TRUE(c.edit(editor));
    const std::string after = Text(editor);
    // Without this check, an edit that returned true but did nothing would pass all the undo and
    // redo comparisons below.
    EXPECT_NE(after, before);
    ASSERT_TRUE(editor.CanUndo());
    EXPECT_FALSE(editor.CanRedo());
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(Text(editor), before);
    EXPECT_TRUE(editor.Redo());
    EXPECT_EQ(Text(editor), after);
    // One edit gives one step: after a single redo nothing more may be waiting.
    EXPECT_FALSE(editor.CanRedo());
  }
}

// The cases refuse for two kinds of reason: the edit is not possible on this board, or the board
// already is as the edit would leave it. Both must look the same to the caller: false, no history
// entry and the same text.
TEST(LevelEditorTest, AnEditThatChangesNothingLeavesNothingToUndo) {
  const EditCase cases[] = {
      {"tile on a tile",
       [](LevelEditor& e) {
         return e.PlaceTile({0, 0});
       }},
      {"tile beyond the grid",
       [](LevelEditor& e) {
         // The workshop uses column 0, so a tile in column kMaxSide would make the board kMaxSide
         // + 1 squares wide.
         return e.PlaceTile({game::EditorLevel::kMaxSide, 0});
       }},
      {"remove nothing",
       [](LevelEditor& e) {
         return e.RemoveTile({5, 5});
       }},
      {"goal again",
       [](LevelEditor& e) {
         return e.SetGoal({2, 0});
       }},
      {"goal off the board",
       [](LevelEditor& e) {
         return e.SetGoal({5, 5});
       }},
      {"three hit points",
       [](LevelEditor& e) {
         return e.SetHitPoints({0, 0}, 3);
       }},
      {"link across the board",
       [](LevelEditor& e) {
         // Both tiles exist but lie two squares apart, and only neighbours can be linked. The next
         // case has neighbouring squares, but {3, 0} has no tile.
         return e.ToggleLink({0, 0}, {2, 0});
       }},
      {"link to nothing",
       [](LevelEditor& e) {
         return e.ToggleLink({2, 0}, {3, 0});
       }},
      {"hero in the air",
       [](LevelEditor& e) {
         return e.PlaceHero({4, 4}, Class::Knight, game::Direction::Up);
       }},
      {"the same hero",
       [](LevelEditor& e) {
         // Class and facing both match the knight that is already there. Had either differed, this
         // would be a change.
         return e.PlaceHero({0, 0}, Class::Knight, game::Direction::Right);
       }},
      {"enemy played by a human",
       [](LevelEditor& e) {
         return e.PlaceEnemy({0, 1}, Class::Knight, game::Direction::Up, game::Behavior::PlayedByHuman);
       }},
      {"behaviour of a hero",
       [](LevelEditor& e) {
         // The figure on {0, 0} is a hero, and behaviour can be set only for an enemy.
         return e.SetBehavior({0, 0}, game::Behavior::TurnLeft);
       }},
      {"second lever",
       [](LevelEditor& e) {
         return e.PlaceSwitch({1, 0}, Kind::Lever);
       }},
      {"unknown target",
       [](LevelEditor& e) {
         // No mover or turntable of the workshop has the id "x9", so the target would point at
         // nothing.
         return e.ToggleTarget({0, 1}, Kind::Floor, "x9");
       }},
      {"target of no switch",
       [](LevelEditor& e) {
         return e.ToggleTarget({2, 1}, Kind::Floor, "m1");
       }},
      {"mover onto itself",
       [](LevelEditor& e) {
         return e.PlaceMover({0, 0}, {0, 0});
       }},
      {"mover beyond the grid",
       [](LevelEditor& e) {
         // The tile exists, but the destination lies 40 squares away, more than the 32 squares the
         // grid allows on a side.
         return e.PlaceMover({0, 0}, {0, -40});
       }},
      {"second turntable",
       [](LevelEditor& e) {
         return e.PlaceTurntable({2, 0});
       }},
      {"gem in the air",
       [](LevelEditor& e) {
         return e.ToggleGem({4, 4});
       }},
      {"same title", [](LevelEditor& e) { return e.SetTitle("Workshop"); }},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    LevelEditor editor(Read(kWorkshop));
    const std::string before = Text(editor);
    // The return value, the history and the text are checked separately, since an edit could
    // report a refusal and still have touched the level or recorded a step.
    EXPECT_FALSE(c.edit(editor));
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_EQ(Text(editor), before);
  }
}

TEST(LevelEditorTest, ARemovedTileTakesWhatBelongedToIt) {
  LevelEditor editor(Read(kWorkshop));
  // The sliding tile: its mover goes, so does the cut link beside it and the floor switch's target.
  ASSERT_TRUE(editor.RemoveTile({1, 1}));
  EXPECT_TRUE(editor.level().movers.empty());
  EXPECT_TRUE(editor.level().cuts.empty());
  // The switch itself stays, as it stands on the tile {0, 1}; only its target m1 went with the
  // mover.
  EXPECT_TRUE(editor.level().switches[0].targets.empty());
  // The goal with its turntable, the enemy's tile, the lever's tile and the gem's.
  for (const EditorCell cell : {EditorCell{2, 0}, EditorCell{2, 1}, EditorCell{1, 0}, EditorCell{0, 1}}) {
    ASSERT_TRUE(editor.RemoveTile(cell));
  }
  EXPECT_TRUE(editor.level().turntables.empty());
  EXPECT_TRUE(editor.level().enemies.empty());
  EXPECT_TRUE(editor.level().switches.empty());
  EXPECT_TRUE(editor.level().gems.empty());
  // No entry of the file names a waypoint that is gone: the loader misses only the goal.
  EXPECT_EQ(Problems(editor), "saved.json: $.waypoints: no waypoint is the goal: mark one with \"goal\": true");
  // After five removals only the tile {0, 0} is left, the one with the knight on it. Making it the
  // goal is enough for the loader to accept the level again.
  ASSERT_TRUE(editor.SetGoal({0, 0}));
  EXPECT_EQ(Problems(editor), "");
  // The goal and the five removals are taken back in order.
  for (int i = 0; i < 6; ++i) {
    // One goal and five removals make six steps: a removal is undone in one step, however many
    // entries went with the tile.
    ASSERT_TRUE(editor.Undo());
  }
  EXPECT_EQ(Text(editor), EditorLevelFile::ToText(Read(kWorkshop)));
}

TEST(LevelEditorTest, APaletteStaysOnlyWhileItFitsTheSwitches) {
  LevelEditor editor(Read(kWorkshop));
  EXPECT_TRUE(EditorLevelFile::ToJson(editor.level()).contains("palette"));
  // The palette has two colours for two switches. With the lever gone, one switch is left against
  // two colours, so the palette is not written, and the loader finds nothing to complain about.
  ASSERT_TRUE(editor.RemoveSwitch({1, 0}, Kind::Lever));
  EXPECT_FALSE(EditorLevelFile::ToJson(editor.level()).contains("palette"));
  EXPECT_EQ(Problems(editor), "");
}

TEST(LevelEditorTest, AnEditOfTheBoardDropsTheSolutionAndUndoBringsItBack) {
  LevelEditor editor(Read(kWorkshop));
  // This is a copy, not a reference, so it still holds the two steps after later edits have
  // emptied the level's own solution.
  const auto solution = editor.level().solution;
  ASSERT_EQ(solution.size(), 2u);
  ASSERT_TRUE(editor.SetTitle("Back Yard"));
  EXPECT_EQ(editor.level().solution, solution) << "a new title leaves the board as it was";
  ASSERT_TRUE(editor.PlaceTile({3, 0}));
  EXPECT_TRUE(editor.level().solution.empty());
  ASSERT_TRUE(editor.Undo());
  EXPECT_EQ(editor.level().solution, solution);
  // A proof of the board as it stands is kept with it, and the revision tells one board from the next.
  const auto revision = editor.revision();
  // Setting a solution is no edit of the board: the revision stays the same, and the tile undone
  // above can still be redone afterwards.
  editor.SetSolution({{1, 0}});
  EXPECT_EQ(editor.revision(), revision);
  ASSERT_TRUE(editor.Redo());
  EXPECT_NE(editor.revision(), revision);
  // The redone board has the extra tile again, so neither the old solution nor the one just set
  // may be carried over to it.
  EXPECT_TRUE(editor.level().solution.empty());
}

TEST(LevelEditorTest, SeveralHeroesAlwaysHaveAStartingHero) {
  LevelEditor editor(Read(kWorkshop));
  ASSERT_TRUE(editor.PlaceHero({0, 1}, Class::Wizard, game::Direction::Up));
  // The mark stays with the hero who was there first; the newcomer does not take it.
  EXPECT_TRUE(editor.level().heroes[0].startHero);
  EXPECT_FALSE(editor.level().heroes[1].startHero);
  ASSERT_TRUE(editor.SetStartHero({0, 1}));
  // The mark is already on this hero, so setting it again is refused like other edits that change
  // nothing.
  EXPECT_FALSE(editor.SetStartHero({0, 1}));
  EXPECT_FALSE(editor.level().heroes[0].startHero);
  ASSERT_TRUE(editor.PlaceHero({2, 1}, Class::Thief, game::Direction::Up));
  // Taking the starting hero away passes the mark to the first hero left.
  ASSERT_TRUE(editor.RemoveFigure({0, 1}));
  EXPECT_TRUE(editor.level().heroes[0].startHero);
  EXPECT_EQ(Problems(editor), "");
}

TEST(LevelEditorTest, ListedLinksBecomeCutsOfTheAdjacentOnes) {
  // A square of four tiles with three of its four links listed: d-a is left out.
  const game::EditorLevel level = Read(R"({
    "title": "Square",
    "waypoints": [{"id": "a", "at": [0, 0, 0]}, {"id": "b", "at": [1, 0, 0]},
                  {"id": "c", "at": [1, 0, 1], "goal": true}, {"id": "d", "at": [0, 0, 1]}],
    "links": [["a", "b"], ["b", "c"], ["c", "d"]],
    "heroes": [{"class": "Knight", "at": "a"}]
  })");
  // The square has four neighbouring pairs and three are listed, which leaves one cut.
  ASSERT_EQ(level.cuts.size(), 1u);
  // Comparing the rows as a set accepts the two ends in either order. Rows 0 and 1, both in column
  // 0, are the tiles a and d.
  EXPECT_EQ(std::set({level.cuts[0].a.z, level.cuts[0].b.z}), std::set({0, 1}));
  EXPECT_EQ(level.cuts[0].a.x, 0);
  EXPECT_EQ(level.cuts[0].b.x, 0);
  game::ContentErrors errors;
  const auto saved = game::LevelLoader::LoadFromText(EditorLevelFile::ToText(level), "saved.json", errors);
  ASSERT_TRUE(saved.has_value()) << errors.ToString();
  std::set<std::tuple<std::size_t, std::size_t>> links;
  for (const auto& link : saved->links) {
    // Ordering the two ends makes a link the same whichever way it is stored. The numbers follow
    // the waypoints' order in the file, so a is 0 and d is 3, and the cut link would show up as
    // {0, 3}.
    links.emplace(std::min(link.from, link.to), std::max(link.from, link.to));
  }
  EXPECT_EQ(links, (std::set<std::tuple<std::size_t, std::size_t>>{{0, 1}, {1, 2}, {2, 3}}));
}

TEST(LevelEditorTest, ABoardLargerThanTheGridIsRefusedWithItsReason) {
  game::ContentErrors errors;
  const auto document = game::JsonFile::Parse(R"({
    "title": "Long",
    "waypoints": [{"id": "a", "at": [0, 0, 0]}, {"id": "b", "at": [40, 0, 0], "goal": true}],
    "heroes": [{"class": "Knight", "at": "a"}]
  })",
                                              "long.json", errors);
  // The text is sound JSON, so the refusal below comes from FromJson and not from the parser.
  // Columns 0 to 40 make a board 41 squares wide.
  ASSERT_TRUE(document.has_value());
  EXPECT_FALSE(EditorLevelFile::FromJson(*document, "long.json", errors).has_value());
  EXPECT_EQ(errors.ToString(), "long.json: $.waypoints: the board is larger than the editor's grid of 32 x 32 squares");
}

// A cut link is placed at the first end of its pair, and a mover's "to" at its destination, even
// where no tile lies. Paths that name no single entry give no square, nor do indexes that are
// negative, past the end of the list or too large for a 64-bit number.
TEST(LevelEditorTest, AnErrorsPathPointsAtTheSquareOfItsEntry) {
  const game::EditorLevel level = Read(kWorkshop);
  const struct {
    const char* path;
    std::optional<EditorCell> place;
  } cases[] = {
      {"$.waypoints[2].at", EditorCell{2, 0}},
      {"$.unlinked[0]", EditorCell{1, 0}},
      {"$.heroes[0].at", EditorCell{0, 0}},
      {"$.enemies[0].behavior", EditorCell{2, 1}},
      {"$.switches[1].targets[0]", EditorCell{1, 0}},
      {"$.movers[0].waypoint", EditorCell{1, 1}},
      {"$.movers[0].to", EditorCell{1, 2}},
      {"$.turntables[0].id", EditorCell{2, 0}},
      {"$.collectibles[0]", EditorCell{0, 1}},
      {"$.waypoints", std::nullopt},
      {"$.heroes[3].at", std::nullopt},
      {"$.heroes[-1].at", std::nullopt},
      {"$.heroes[99999999999999999999]", std::nullopt},
      {"$.title", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto place = EditorLevelFile::PlaceOf(level, c.path);
    // This must be an ASSERT: the comparison below reads both optionals, and only equal presence
    // guarantees that the expected one holds a value whenever the found one does.
    ASSERT_EQ(place.has_value(), c.place.has_value());
    if (place) {
      EXPECT_EQ(*place, *c.place);
    }
  }
}

}  // namespace
