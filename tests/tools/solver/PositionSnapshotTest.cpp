// A position put back from its snapshot is the position a fresh load of the whole game and a replay of the
// same taps reach, on every position of every campaign level's search (breadth first, up to the layer that
// clears the level) and on generated boards. Both kinds of world are searched: the whole game's snapshots
// give the same fingerprint and the same full report, and the solver's world of the rules alone gives the
// same fingerprint and the same board (it has no interface to report). The snapshots are put back the way a
// search does it: each one after other positions were played from it and from its neighbours.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_set>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Snapshot.h"
#include "tests/tools/CampaignSweep.h"
#include "tools/BoardGenerator.h"
#include "tools/solver/SolverWorld.h"

#include <nlohmann/json.hpp>

namespace {

using tools::SolverWorld;
using tools::TapOutcome;

struct Position {
  std::vector<engine::Vector2> way;
  std::string fingerprint;
  std::unique_ptr<engine::Snapshot> snapshot;
};

// A position as it stood once put back from its snapshot.
struct Restored {
  std::vector<engine::Vector2> way;
  std::string fingerprint;
  nlohmann::ordered_json report;
};

// Searches `level` breadth first on snapshots, at most `maxLayers` taps deep (and no deeper than the layer
// that clears it), putting every position found back once after the others of its layer were played.
std::vector<Restored> SearchOnSnapshots(const std::filesystem::path& level, int maxLayers, tools::WorldBuild build) {
  std::vector<Restored> restored;
  SolverWorld world(level, tools::kSearchPace, build);
  game::ContentErrors errors;
  EXPECT_TRUE(world.Open(errors)) << errors.ToString();
  if (world.Restart() != TapOutcome::Ready) {
    ADD_FAILURE() << "the level does not start";
    return restored;
  }
  std::string problem;
  std::vector<Position> layer(1);
  layer[0].fingerprint = world.Fingerprint();
  layer[0].snapshot = std::make_unique<engine::Snapshot>();
  EXPECT_TRUE(world.Capture(*layer[0].snapshot, problem)) << problem;
  std::unordered_set<std::string> seen{layer[0].fingerprint};
  std::vector<engine::Vector2> points;
  bool cleared = false;
  for (int depth = 0; !layer.empty() && depth <= maxLayers; ++depth) {
    std::vector<Position> next;
    for (Position& position : layer) {
      if (!world.Restore(*position.snapshot, problem)) {
        ADD_FAILURE() << problem;
        return restored;
      }
      EXPECT_EQ(world.Fingerprint(), position.fingerprint);
      restored.push_back({position.way, world.Fingerprint(), world.Report()});
      if (cleared || depth == maxLayers) {
        continue;
      }
      world.TapPoints(points);
      for (const engine::Vector2& point : points) {
        if (!world.Restore(*position.snapshot, problem)) {
          ADD_FAILURE() << problem;
          return restored;
        }
        const TapOutcome outcome = world.Tap(point);
        cleared = cleared || outcome == TapOutcome::Cleared;
        if (outcome != TapOutcome::Ready || !seen.insert(world.Fingerprint()).second) {
          continue;
        }
        Position found;
        found.way = position.way;
        found.way.push_back(point);
        found.fingerprint = world.Fingerprint();
        found.snapshot = std::make_unique<engine::Snapshot>();
        if (!world.Capture(*found.snapshot, problem)) {
          ADD_FAILURE() << problem;
          return restored;
        }
        next.push_back(std::move(found));
      }
    }
    layer = std::move(next);
  }
  return restored;
}

// The report without what only the whole game has: its interface, its preferences and its solution marker.
nlohmann::ordered_json BoardOf(nlohmann::ordered_json report) {
  report.erase("ui");
  report.erase("prefs");
  report.erase("solution");
  return report;
}

std::string WayText(const std::vector<engine::Vector2>& way) {
  std::string text;
  for (const engine::Vector2& tap : way) {
    text += std::to_string(static_cast<int>(tap.x)) + "," + std::to_string(static_cast<int>(tap.y)) + " ";
  }
  return text;
}

// Every position of the searches on snapshots, in the whole game and in the world of the rules alone, is
// the one a fresh load of the whole game and a replay of its way reach (the worlds run one after the
// other: one world at a time on a thread). Both searches find the same positions in the same order.
// Returns how many.
std::size_t CheckSearch(const std::filesystem::path& level, int maxLayers) {
  SCOPED_TRACE(level.string());
  const std::vector<Restored> full = SearchOnSnapshots(level, maxLayers, tools::WorldBuild::FullGame);
  const std::vector<Restored> rules = SearchOnSnapshots(level, maxLayers, tools::WorldBuild::RulesOnly);
  EXPECT_EQ(full.size(), rules.size()) << "the world of the rules alone found other positions";
  SolverWorld reference(level, tools::kSearchPace, tools::WorldBuild::FullGame);
  game::ContentErrors errors;
  EXPECT_TRUE(reference.Open(errors)) << errors.ToString();
  int failures = 0;
  for (std::size_t i = 0; i < full.size(); ++i) {
    const Restored& position = full[i];
    if (reference.Restart(position.way) != TapOutcome::Ready) {
      ADD_FAILURE() << "the way of a position does not lead to a position at rest";
      continue;
    }
    const nlohmann::ordered_json replayed = reference.Report();
    const bool same = position.fingerprint == reference.Fingerprint() && position.report == replayed;
    if (!same && ++failures <= 3) {
      ADD_FAILURE() << "after \"" << WayText(position.way) << "\": put back " << position.report.dump()
                    << "\nreplayed " << replayed.dump()
                    << (position.fingerprint == reference.Fingerprint() ? "" : "\n(and the fingerprints differ)");
    }
    if (i >= rules.size()) {
      continue;
    }
    const Restored& lean = rules[i];
    const bool sameLean = lean.way == position.way && lean.fingerprint == reference.Fingerprint() &&
                          BoardOf(lean.report) == BoardOf(replayed);
    if (!sameLean && ++failures <= 3) {
      ADD_FAILURE() << "after \"" << WayText(lean.way) << "\" in the world of the rules alone (the whole game's \""
                    << WayText(position.way) << "\"): put back " << BoardOf(lean.report).dump() << "\nreplayed "
                    << BoardOf(replayed).dump()
                    << (lean.fingerprint == reference.Fingerprint() ? "" : "\n(and the fingerprints differ)");
    }
  }
  EXPECT_EQ(failures, 0);
  return full.size();
}

// A test per swept campaign level, so that ctest runs them side by side; when the campaign cannot be read,
// the first one says why.
std::vector<int> SweptLevelIndices() {
  game::ContentErrors errors;
  const auto levels = tests::SweptCampaign(errors);
  std::vector<int> indices;
  for (std::size_t i = 0; levels && i < levels->size(); ++i) {
    indices.push_back(static_cast<int>(i));
  }
  if (indices.empty()) {
    indices.push_back(0);
  }
  return indices;
}

class PositionSnapshotCampaignTest : public ::testing::TestWithParam<int> {};

TEST_P(PositionSnapshotCampaignTest, EveryPositionOfTheLevelsSearchIsTheReplayedOne) {
  engine::Log::SetStderrEnabled(false);
  game::ContentErrors errors;
  const auto levels = tests::SweptCampaign(errors);
  ASSERT_TRUE(levels.has_value()) << errors.ToString();
  ASSERT_LT(static_cast<std::size_t>(GetParam()), levels->size()) << "the campaign has no levels";
  EXPECT_GT(CheckSearch((*levels)[static_cast<std::size_t>(GetParam())], 60), 1u);
}

std::string LevelName(const ::testing::TestParamInfo<int>& level) {
  const std::string number = std::to_string(level.param + 1);
  return "Level" + std::string(number.size() < 2 ? "0" : "") + number;
}

INSTANTIATE_TEST_SUITE_P(Campaign, PositionSnapshotCampaignTest, ::testing::ValuesIn(SweptLevelIndices()), LevelName);

// Clearing the level readies the next level's intro; a position put back after that plays on as before,
// as a search over the whole space of positions puts positions back after every clearing tap.
TEST(PositionSnapshotTest, APositionPutBackAfterTheLevelWasClearedPlaysOn) {
  engine::Log::SetStderrEnabled(false);
  SolverWorld world(std::string(BM_FIXTURES_DIR) + "/levels/solver/corridor.json", tools::kSearchPace);
  game::ContentErrors errors;
  ASSERT_TRUE(world.Open(errors)) << errors.ToString();
  ASSERT_EQ(world.Restart(), TapOutcome::Ready);
  std::string problem;
  engine::Snapshot start;
  ASSERT_TRUE(world.Capture(start, problem)) << problem;
  ASSERT_EQ(world.Tap({0.0f, 2.0f}), TapOutcome::Ready);
  const std::string atCorner = world.Fingerprint();
  ASSERT_EQ(world.Tap({2.0f, 2.0f}), TapOutcome::Cleared);
  ASSERT_TRUE(world.Restore(start, problem)) << problem;
  EXPECT_EQ(world.Tap({0.0f, 2.0f}), TapOutcome::Ready);
  EXPECT_EQ(world.Fingerprint(), atCorner);
  EXPECT_EQ(world.Tap({2.0f, 2.0f}), TapOutcome::Cleared);
}

TEST(PositionSnapshotTest, EveryPositionNearTheStartOfAGeneratedBoardIsTheReplayedOne) {
  engine::Log::SetStderrEnabled(false);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("bm-snapshot-board-" + std::to_string(::getpid()) + ".json");
  tools::BoardGenerator::Settings settings;
  settings.width = 8;
  settings.depth = 8;
  settings.enemies = 3;
  {
    std::ofstream out(file);
    out << tools::BoardGenerator::Text(settings);
  }
  EXPECT_GT(CheckSearch(file, 3), 10u);
  std::filesystem::remove(file);
}

}  // namespace
