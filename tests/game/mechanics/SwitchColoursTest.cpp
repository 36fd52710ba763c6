// Switch colours: the palette handed out by position, shared targets, too few colours and a switch without
// targets; and the lever's pulse over its marker and its targets, with its run-out to opaque.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/characters/Player.h"
#include "game/mechanics/MoveWaypoint.h"
#include "game/mechanics/RotateWaypoint.h"
#include "game/mechanics/SpriteAlphaOscillator.h"
#include "game/mechanics/Switch.h"
#include "game/mechanics/SwitchesAndTargetsColorizer.h"
#include "game/models/ModelNames.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace mechanicstest {
namespace {

using engine::Color;
using game::MechanicsBuilder;
using game::Switch;
using Class = Character::CharacterClass;

// The colour of a marker nobody has painted; a switch left without a palette colour is recognised
// by it.
const Color kWhite{1, 1, 1, 1};
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

// Compares with the colorizer's own test for equality, so the tests and the code they check agree
// on when two colours are the same.
bool Same(const Color& a, const Color& b) {
  return game::SwitchesAndTargetsColorizer::ColorsEqual(a, b);
}

// Helpers to build switches with targets and read their colours. The colours are handed out in the
// first frame, so a test sets up targets and authored colours before stepping it.
class SwitchColoursTest : public MechanicsTest {
 protected:
  // A floor switch on a new waypoint at (x, 0, z) driving a new turntable on a waypoint beside it.
  Switch& SwitchWithTurntable(engine::Scene& s, float x, float z, game::RotateWaypoint** turntable = nullptr) {
    // The name comes from the whole-number parts of the position: (2, 0) gives "s20", and the
    // turntable's waypoint becomes "s20t".
    const std::string name =
        std::string("s").append(std::to_string(static_cast<int>(x))).append(std::to_string(static_cast<int>(z)));
    Switch& created = MechanicsBuilder::CreateFloorSwitch(s, MakeWaypoint(s, name, {x, 0, z}));
    // Ten units up the board, which keeps the targets' waypoints apart from those of the switches
    // in these tests.
    game::RotateWaypoint& target = MechanicsBuilder::CreateTurntable(s, MakeWaypoint(s, name + "t", {x, 0, z + 10}));
    created.targets.push_back(&target);
    if (turntable != nullptr) {
      *turntable = &target;
    }
    return created;
  }
  static Color MarkerColor(const Switch& s) { return s.coloredSprite->color; }
  // `i` counts in the order in which the targets were added and must be below their number.
  static Color TargetColor(const Switch& s, std::size_t i) { return s.targets[i]->coloredSprite->color; }
};

// The order of creation must not matter. Sorted by x and then z, the switches at (0, 1), (0, 5)
// and (2, 0) are created[2], created[1] and created[0], and take red, green and blue.
TEST_F(SwitchColoursTest, ThePaletteGoesToTheSwitchesByXThenZAndToTheirTargets) {
  std::vector<Switch*> created;
  Load([&](engine::Scene& s) {
    created.push_back(&SwitchWithTurntable(s, 2, 0));
    created.push_back(&SwitchWithTurntable(s, 0, 5));
    created.push_back(&SwitchWithTurntable(s, 0, 1));  // same x as the one before: the smaller z comes first
    MechanicsBuilder::CreateColorizer(s, std::vector<Color>{kRed, kGreen, kBlue});
  });
  // Capturing starts after the board is built and before the frame that paints, so the log holds
  // what that frame reports.
  engine::LogCapture log;
  runtime->Frame();
  EXPECT_TRUE(Same(MarkerColor(*created[2]), kRed));
  EXPECT_TRUE(Same(MarkerColor(*created[1]), kGreen));
  EXPECT_TRUE(Same(MarkerColor(*created[0]), kBlue));
  for (Switch* each : created) {
    EXPECT_TRUE(Same(TargetColor(*each, 0), MarkerColor(*each)));
  }
  // Three colours for three switches are just enough, so no warning may appear.
  EXPECT_TRUE(log.entries().empty());
}

// Four switches meet three colours. In order of x they are created[3], created[1], created[2] and
// created[0], so the one at x = 3 comes last and goes without; its target stays white with it.
TEST_F(SwitchColoursTest, ASwitchBeyondThePaletteKeepsItsOwnColourAndOneWarningIsLogged) {
  std::vector<Switch*> created;
  Load([&](engine::Scene& s) {
    for (float x : {3.0f, 1.0f, 2.0f, 0.0f}) {
      created.push_back(&SwitchWithTurntable(s, x, 0));
    }
    MechanicsBuilder::CreateColorizer(s, std::vector<Color>{kRed, kGreen, kBlue});
  });
  engine::LogCapture log;
  runtime->Frame();
  EXPECT_TRUE(Same(MarkerColor(*created[3]), kRed));
  EXPECT_TRUE(Same(MarkerColor(*created[1]), kGreen));
  EXPECT_TRUE(Same(MarkerColor(*created[2]), kBlue));
  EXPECT_TRUE(Same(MarkerColor(*created[0]), kWhite));  // largest x
  EXPECT_TRUE(Same(TargetColor(*created[0], 0), kWhite));
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(log.entries()[0].text, "Ran out of colors for the switches and their targets");
}

// The first switch, at x = 0, paints the shared turntable red. The lever at x = 1 starts with
// green, paints `before`, then meets the red target, takes over red for itself and goes on with it
// for `after`.
TEST_F(SwitchColoursTest, ASwitchSharingATargetTakesTheColourOfTheSwitchThatPaintedItFirst) {
  Switch* first = nullptr;
  Switch* second = nullptr;
  game::MoveWaypoint* before = nullptr;
  game::RotateWaypoint* after = nullptr;
  Load([&](engine::Scene& s) {
    game::RotateWaypoint* shared = nullptr;
    first = &SwitchWithTurntable(s, 0, 0, &shared);
    second = &MechanicsBuilder::CreateLever(s, MakeWaypoint(s, "lever", {1, 0, 0}));
    // The second switch reaches a target of its own, then the shared one, then another of its own.
    Waypoint& sliding = MakeWaypoint(s, "sliding", {5, 0, 5});
    before = &MechanicsBuilder::AddMover(sliding, {6, 0, 5});
    after = &MechanicsBuilder::CreateTurntable(s, MakeWaypoint(s, "after", {7, 0, 7}));
    // The order of this list decides the result: a target ahead of the shared one gets the lever's
    // own colour, one behind it gets the shared colour.
    second->targets = {before, shared, after};
    MechanicsBuilder::CreateColorizer(s, std::vector<Color>{kRed, kGreen});
  });
  runtime->Frame();
  EXPECT_TRUE(Same(MarkerColor(*first), kRed));
  EXPECT_TRUE(Same(MarkerColor(*second), kRed));
  EXPECT_TRUE(Same(before->coloredSprite->color, kGreen));  // painted before the shared target was reached
  // A sliding waypoint has two sprites to paint, the marker and the arrow, and painting the arrow
  // also shows it.
  EXPECT_TRUE(Same(before->moveDirectionSprite->color, kGreen));
  EXPECT_TRUE(before->moveDirectionSprite->gameObject().activeSelf());
  EXPECT_TRUE(Same(TargetColor(*second, 1), kRed));
  EXPECT_TRUE(Same(after->coloredSprite->color, kRed));
  // The symbols follow the colours: whatever shares a colour shares a shape, and only that.
  const std::string& red = first->coloredSprite->sprite;
  EXPECT_EQ(second->coloredSprite->sprite, red);
  EXPECT_EQ(after->coloredSprite->sprite, red);
  EXPECT_EQ(first->targets[0]->coloredSprite->sprite, red);
  EXPECT_NE(before->coloredSprite->sprite, red);
  // The shapes follow the palette as well: red is its first colour and gets symbol 0, green its
  // second and gets symbol 1.
  EXPECT_EQ(red, game::ModelNames::kSwitchSymbols[0]);
  EXPECT_EQ(before->coloredSprite->sprite, game::ModelNames::kSwitchSymbols[1]);
}

TEST_F(SwitchColoursTest, ATargetAuthoredInAColourGivesItToItsSwitch) {
  Switch* plate = nullptr;
  game::RotateWaypoint* turntable = nullptr;
  Load([&](engine::Scene& s) {
    plate = &SwitchWithTurntable(s, 0, 0, &turntable);
    // Set before the first frame, so the colorizer finds the target already coloured. The switch
    // then takes blue from it, although the palette offers only red.
    turntable->coloredSprite->color = kBlue;
    MechanicsBuilder::CreateColorizer(s, std::vector<Color>{kRed});
  });
  runtime->Frame();
  EXPECT_TRUE(Same(MarkerColor(*plate), kBlue));
  EXPECT_TRUE(Same(turntable->coloredSprite->color, kBlue));
}

TEST_F(SwitchColoursTest, ASwitchWithoutTargetsIsReported) {
  Switch* lonely = nullptr;
  Load([&](engine::Scene& s) {
    lonely = &MechanicsBuilder::CreateFloorSwitch(s, MakeWaypoint(s, "w", {0, 0, 0}));
    MechanicsBuilder::CreateColorizer(s, std::vector<Color>{kRed});
  });
  engine::LogCapture log;
  runtime->Frame();
  // The missing targets are reported as an error, but the switch still gets its palette colour.
  EXPECT_TRUE(Same(MarkerColor(*lonely), kRed));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, lonely->gameObject().name() + " doesn't have targets"));
}

TEST_F(SwitchColoursTest, AnEmptyPaletteMeansTheDefaultOne) {
  game::SwitchesAndTargetsColorizer* colorizer = nullptr;
  // The size and the first colour are read without stepping a frame after Load, so the default
  // palette has to be in place by then.
  Load([&](engine::Scene& s) { colorizer = &MechanicsBuilder::CreateColorizer(s, {}); });
  EXPECT_EQ(colorizer->colors.size(), MechanicsBuilder::DefaultPalette().size());
  EXPECT_TRUE(Same(colorizer->colors.front(), MechanicsBuilder::DefaultPalette().front()));
}

// Adds a lever whose marker pulses while highlighted. The pulse changes only the alpha, and
// Expected() works it out again from the oscillator's speed and start time.
class LeverPulseTest : public SwitchColoursTest {
 protected:
  // The selected hero stands on a lever driving a sliding waypoint; the palette is red.
  void BuildBoard() {
    Load([&](engine::Scene& s) {
      MakeTurnController(s);  // its start step highlights the lever before the colorizer has painted
      Waypoint& w = MakeWaypoint(s, "w", {0, 0, 0});
      lever = &MechanicsBuilder::CreateLever(s, w);
      mover = &MechanicsBuilder::AddMover(MakeWaypoint(s, "m", {1, 0, 0}), {1, 0, 1});
      lever->targets.push_back(mover);
      MakeCharacter<game::Player>(s, "hero", w, Class::Wizard);
      MechanicsBuilder::CreateColorizer(s, std::vector<Color>{kRed});
    });
    oscillator = lever->coloredSpriteAlphaOscillator;
  }
  float Alpha() const { return lever->coloredSprite->color.a; }
  // The absolute cosine starts opaque at 1, reaches 0 when speed times elapsed time is half of pi,
  // and is back at 1 at pi. One fade and return therefore takes half a cosine period.
  float Expected() const {
    return std::fabs(
        std::cos(oscillator->oscillationSpeed * (engine::Time::time() - oscillator->oscillationStartTime)));
  }

  Switch* lever = nullptr;
  game::MoveWaypoint* mover = nullptr;
  game::SpriteAlphaOscillator* oscillator = nullptr;
};

TEST_F(LeverPulseTest, TheLeverAndItsTargetsPulseInTheSwitchColour) {
  BuildBoard();
  ASSERT_NE(oscillator, nullptr);
  runtime->Frame();
  ASSERT_TRUE(oscillator->oscillate);
  bool faded = false;
  for (int i = 0; i < 40; ++i) {
    runtime->Frame();
    const Color marker = lever->coloredSprite->color;
    // The alpha is replaced by 1, so this compares the hue alone; the pulse itself is checked in
    // the next line.
    EXPECT_TRUE(Same(Color{marker.r, marker.g, marker.b, 1}, kRed));
    EXPECT_NEAR(Alpha(), Expected(), 1e-4f);
    EXPECT_TRUE(Same(mover->coloredSprite->color, marker));
    EXPECT_TRUE(Same(mover->moveDirectionSprite->color, marker));
    // Shows that the 40 frames got into the faint part of the pulse, so the checks above did not
    // run on a nearly opaque marker only.
    faded = faded || Alpha() < 0.5f;
  }
  EXPECT_TRUE(faded);
}

// Stops the pulse twice: once at its start, where the marker is opaque by the next frame, and once
// while it is fading, where it has to finish the fade and come back before it settles.
TEST_F(LeverPulseTest, AStoppedPulseRunsOnUntilNearlyOpaqueThenSnapsToOpaque) {
  BuildBoard();
  runtime->Frame();
  lever->Highlight(false);
  runtime->Frame();
  EXPECT_EQ(Alpha(), 1.0f);  // stopped at the start of a pulse: already opaque
  lever->Highlight(true);
  // Long enough for the alpha to fall below 0.9; above that the stop would take effect at once and
  // there would be no run-out to watch.
  RunFor(0.25f);
  ASSERT_LT(Alpha(), 0.9f);
  lever->Highlight(false);
  float lowest = Alpha();
  // An alpha of exactly 1 marks the end of the run-out. Until then the marker follows the curve
  // and stays under 0.9; when it snaps, the curve itself must have climbed back to 0.9 or more.
  while (Alpha() != 1.0f) {
    runtime->Frame();
    if (Alpha() != 1.0f) {
      EXPECT_NEAR(Alpha(), Expected(), 1e-4f);  // the pulse goes on after the stop
      EXPECT_LT(Alpha(), 0.9f);
      lowest = std::min(lowest, Alpha());
    } else {
      EXPECT_GE(Expected(), 0.9f);  // snapped once back at 0.9 or more
    }
  }
  EXPECT_LT(lowest, 0.05f);  // it went through transparent before coming back
  // Another second shows that the pulse does not start again, and that the target's marker was
  // left opaque too.
  RunFor(1.0f);
  EXPECT_EQ(Alpha(), 1.0f);
  EXPECT_EQ(mover->coloredSprite->color.a, 1.0f);
}

}  // namespace
}  // namespace mechanicstest
