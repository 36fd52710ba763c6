// The hero's level end goes on whatever the save file holds, and the report stays valid JSON.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "game/content/Campaign.h"
#include "game/persistence/PlayerDataSaveLoad.h"
#include "game/persistence/SaveFileCipher.h"
#include "tests/engine/platform/TempDirectory.h"
#include "tools/ReplayRunner.h"

namespace {

using tools::ReplayRunner;

// Level 1 cleared by its recorded solution, with this data directory.
nlohmann::ordered_json ClearFirstLevel(const std::filesystem::path& dataDir) {
  // The save data sits behind one shared instance, so it is reset before the run and again after
  // it. Without both resets, a record held from one test could carry over into the next one.
  game::PlayerDataSaveLoad::ResetInstanceForTests();
  tools::ReplaySettings settings;
  settings.level = std::string("1");
  settings.contentDir = game::Campaign::DefaultContentDir();
  settings.dataDir = dataDir;
  // Each tap is one step from the place before it. The list is fixed here, so a change to the
  // layout of level 1 has to be repeated in it; value() throws if the text does not parse.
  settings.taps = ReplayRunner::ParseTaps("0,1 -1,1 -1,2 -1,3 0,3 0,4").value();
  ReplayRunner runner(settings);
  game::ContentErrors errors;
  engine::Log::SetStderrEnabled(false);
  // A gtest ASSERT cannot be used in a function that returns a value, so a failed run is recorded
  // and its report still goes back to the caller.
  EXPECT_TRUE(runner.Run(errors)) << errors.ToString();
  engine::Log::SetStderrEnabled(true);
  game::PlayerDataSaveLoad::ResetInstanceForTests();
  return runner.report();
}

bool LogContains(const nlohmann::ordered_json& report, const std::string& text) {
  for (const auto& entry : report["log"]) {
    if (entry["text"].get<std::string>().find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

TEST(LevelEndSaveTest, ADirectoryNamedPlayerDataDoesNotStopTheNextLevel) {
  engine::testing::TempDirectory dir;
  // The inner directory makes PlayerData non-empty, so a plain remove of that path would fail too.
  std::filesystem::create_directories(dir / "PlayerData" / "inside");
  const auto report = ClearFirstLevel(dir.path());
  EXPECT_EQ(report["result"], "cleared");
  EXPECT_TRUE(LogContains(report, "Couldn't read the save file")) << report["log"].dump();
  // The clear itself was saved in a fresh file beside the directory that was set aside.
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "PlayerData"));
}

TEST(LevelEndSaveTest, AGarbledSaveQuotedInTheLogLeavesTheReportValidUtf8) {
  engine::testing::TempDirectory dir;
  // The bytes FF and FE never occur in valid UTF-8. They are encrypted with the game's own cipher,
  // so the damage lies in the record inside and not in the encryption around it.
  const auto cipher = game::SaveFileCipher::Encrypt("{\"integers\": \"\xFF\xFE\"}").value();
  engine::testing::WriteFileText(dir / "PlayerData", std::string(cipher.begin(), cipher.end()));
  const auto report = ClearFirstLevel(dir.path());
  EXPECT_EQ(report["result"], "cleared");
  EXPECT_TRUE(LogContains(report, "The save file does not hold a valid record")) << report["log"].dump();
  std::string text;
  // The JSON library's dump() throws on a string that is not valid UTF-8, so a raw quote of the
  // save in the log would already fail here.
  ASSERT_NO_THROW(text = report.dump());
  EXPECT_TRUE(engine::Utf8::IsValid(text));
}

}  // namespace
