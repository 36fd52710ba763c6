// Every campaign level goes through the editor and back unchanged in play: the file the editor saves is
// accepted by the level checker and plays its recorded solution to the very same report as the original.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "game/content/Campaign.h"
#include "game/editor/EditorLevelFile.h"
#include "tools/LevelChecker.h"
#include "tools/ReplayRunner.h"

namespace {

namespace fs = std::filesystem;

nlohmann::ordered_json PlaySolution(const fs::path& file, int scene, const game::EditorLevel& level) {
  tools::ReplaySettings settings;
  settings.level = file.string();
  settings.contentDir = game::Campaign::DefaultContentDir();
  settings.scene = scene;
  for (const game::EditorCell& step : level.solution) {
    settings.taps.push_back(engine::Vector2(static_cast<float>(step.x), static_cast<float>(step.z)));
  }
  tools::ReplayRunner runner(settings);
  game::ContentErrors errors;
  EXPECT_TRUE(runner.Run(errors)) << errors.ToString();
  return runner.report();
}

TEST(EditorRoundTripTest, EveryCampaignLevelSavesBackToTheSameBoard) {
  engine::Log::SetStderrEnabled(false);
  game::ContentErrors errors;
  const auto campaign = game::Campaign::Load(game::Campaign::DefaultContentDir(), errors);
  ASSERT_TRUE(campaign.has_value()) << errors.ToString();
  const fs::path dir = fs::temp_directory_path() / ("editor-round-trip-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (int scene = 1; scene <= campaign->levelCount(); ++scene) {
    const fs::path original = campaign->LevelFile(scene);
    SCOPED_TRACE(original.string());
    game::ContentErrors loadErrors;
    const auto level = game::EditorLevelFile::Load(original, loadErrors);
    ASSERT_TRUE(level.has_value()) << loadErrors.ToString();
    ASSERT_FALSE(level->solution.empty());

    const fs::path saved = dir / original.filename();
    std::string error;
    ASSERT_TRUE(game::EditorLevelFile::Save(*level, saved, &error)) << error;
    game::ContentErrors checkErrors;
    EXPECT_TRUE(tools::LevelChecker::CheckLevel(saved, checkErrors)) << checkErrors.ToString();
    const auto played = PlaySolution(original, scene, *level);
    EXPECT_EQ(played["result"], "cleared");
    EXPECT_EQ(PlaySolution(saved, scene, *level), played);

    // What the editor saved it reads back as it wrote it: nothing is lost on a second trip.
    game::ContentErrors againErrors;
    const auto again = game::EditorLevelFile::Load(saved, againErrors);
    ASSERT_TRUE(again.has_value()) << againErrors.ToString();
    EXPECT_EQ(game::EditorLevelFile::ToText(*again), game::EditorLevelFile::ToText(*level));
  }
  fs::remove_all(dir);
  engine::Log::SetStderrEnabled(true);
}

}  // namespace
