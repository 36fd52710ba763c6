// Random play on every campaign level and on generated levels of every mechanic, at several game speeds and
// frame steps, with the board's rules checked after every turn. Bounded by the number of runs.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "game/content/Campaign.h"
#include "game/content/LevelLoader.h"
#include "tests/engine/platform/TempDirectory.h"
#include "tests/soak/LevelGenerator.h"
#include "tests/soak/SoakRun.h"
#include "tools/LevelArgument.h"

namespace {

using soak::SoakRun;
using soak::SoakSettings;

struct Pace {
  float speed;
  double step;
};
// The normal pace, a fast game on a slow frame rate, and a slow game on a fast one.
const Pace kPaces[] = {{1.0f, 1.0 / 60.0}, {3.0f, 1.0 / 20.0}, {0.5f, 1.0 / 144.0}};

std::string Describe(const std::string& level, const Pace& pace, unsigned seed) {
  return level + " at speed " + std::to_string(pace.speed) + ", step " + std::to_string(pace.step) + ", seed " +
         std::to_string(seed);
}

void ExpectSound(const soak::SoakOutcome& outcome, const std::string& what) {
  EXPECT_TRUE(outcome.loaded) << what;
  for (const std::string& rule : outcome.broken) {
    ADD_FAILURE() << what << ": " << rule << "\n  taps: " << outcome.tapped;
  }
}

class SoakTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetStderrEnabled(false); }
  void TearDown() override { engine::Log::SetStderrEnabled(true); }
};

TEST_F(SoakTest, RandomTapsOnEveryCampaignLevel) {
  game::ContentErrors errors;
  const auto levels = tools::LevelArgument::Campaign(game::Campaign::DefaultContentDir(), errors);
  ASSERT_TRUE(levels.has_value()) << errors.ToString();
  int ended = 0;
  for (const auto& file : *levels) {
    for (const Pace& pace : kPaces) {
      for (unsigned seed = 1; seed <= 6; ++seed) {
        const auto outcome = SoakRun::Play(file, SoakSettings{pace.speed, pace.step, 40, seed});
        ExpectSound(outcome, Describe(file.filename().string(), pace, seed));
        ended += outcome.requestedScene >= 0 ? 1 : 0;
      }
    }
  }
  // Random taps do end levels (mostly by a death), so the end of a level is soaked too.
  EXPECT_GT(ended, 0);
}

TEST_F(SoakTest, RandomTapsOnGeneratedLevelsOfEveryMechanic) {
  engine::testing::TempDirectory dir;
  std::mt19937 random(20261223);
  constexpr int kLevelsPerMechanic = 12;
  for (const soak::Mechanic mechanic : soak::LevelGenerator::AllMechanics()) {
    const std::string name = soak::LevelGenerator::Name(mechanic);
    int played = 0;
    for (int attempt = 0; attempt < 200 && played < kLevelsPerMechanic; ++attempt) {
      const std::string text = soak::LevelGenerator::Generate(mechanic, random);
      game::ContentErrors errors;
      if (!game::LevelLoader::LoadFromText(text, "generated.json", errors)) {
        continue;  // e.g. a mover onto an occupied place; draw again
      }
      const auto file = dir / ("level-" + std::to_string(played) + ".json");
      std::ofstream(file) << text;
      const Pace& pace = kPaces[static_cast<std::size_t>(played) % std::size(kPaces)];
      const auto seed = static_cast<unsigned>(random());
      const auto outcome = SoakRun::Play(file, SoakSettings{pace.speed, pace.step, 30, seed});
      ExpectSound(outcome, Describe(name + " level\n" + text + "\n", pace, seed));
      ++played;
    }
    EXPECT_EQ(played, kLevelsPerMechanic) << "too few generated levels of " << name << " load";
  }
}

}  // namespace
