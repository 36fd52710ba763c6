// Generated boards are good levels of the promised shape at every size, so measurements on them time a
// real load and not an early stop at the first error.
#include <gtest/gtest.h>

#include <fstream>

#include "game/content/LevelLoader.h"
#include "tests/engine/platform/TempDirectory.h"
#include "tools/BoardGenerator.h"

namespace {

using tools::BoardGenerator;

TEST(BoardGeneratorTest, EverySizeLoadsWithoutProblems) {
  const struct {
    int width;
    int depth;
    int enemies;
    bool mechanics;
    std::size_t waypoints;  // the full board, less the mover's empty destination
    std::size_t enemiesPlaced;
  } cases[] = {
      {2, 2, 4, true, 4, 0},          // too small for mechanics or enemies
      {4, 4, 4, true, 15, 1},         // the diagonal has room for one enemy
      {5, 9, 3, true, 44, 2},         // and here for two
      {16, 16, 4, false, 256, 4},
      {64, 64, 4, true, 4095, 4},
      {1, 0, 1, true, 4, 0},          // raised to 2 x 2
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.depth));
    BoardGenerator::Settings settings;
    settings.width = c.width;
    settings.depth = c.depth;
    settings.enemies = c.enemies;
    settings.mechanics = c.mechanics;
    game::ContentErrors errors;
    const auto level = game::LevelLoader::LoadFromText(BoardGenerator::Text(settings), "generated.json", errors);
    ASSERT_TRUE(level.has_value()) << errors.ToString();
    EXPECT_EQ(level->waypoints.size(), c.waypoints);
    EXPECT_EQ(level->enemies.size(), c.enemiesPlaced);
    ASSERT_EQ(level->heroes.size(), 1u);
    EXPECT_EQ(level->waypoints[level->heroes[0].at].id, BoardGenerator::Id(0, 0));
    EXPECT_TRUE(level->waypoints.back().goal);
    const bool mechanics = c.mechanics && c.width >= BoardGenerator::kMechanicsMinSize &&
                           c.depth >= BoardGenerator::kMechanicsMinSize;
    EXPECT_EQ(level->movers.size(), mechanics ? 1u : 0u);
    EXPECT_EQ(level->switches.size(), mechanics ? 2u : 0u);
  }
}

// A level file has a size limit; the largest board the benchmarks measure must load from its file with
// room to spare.
TEST(BoardGeneratorTest, TheLargestBenchmarkBoardLoadsWellWithinTheLevelFileLimit) {
  BoardGenerator::Settings settings;
  settings.width = 128;
  settings.depth = 128;
  const std::string text = BoardGenerator::Text(settings);
  EXPECT_LT(text.size() * 4, game::LevelLoader::kFileLimit.bytes);
  engine::testing::TempDirectory dir;
  const auto file = dir / "board-128.json";
  std::ofstream(file, std::ios::binary) << text;
  game::ContentErrors errors;
  const auto level = game::LevelLoader::Load(file, errors);
  ASSERT_TRUE(level.has_value()) << errors.ToString();
  EXPECT_EQ(level->waypoints.size(), 128u * 128u - 1u);
}

}  // namespace
