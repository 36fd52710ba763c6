// The level's mechanics as the builder puts them into a scene: what stands on which waypoint, with which
// components, models and colours, and a hero starting on a floor switch holding it down.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Animator.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/characters/Player.h"
#include "game/content/ContentError.h"
#include "game/content/ContentTemplates.h"
#include "game/content/LevelLoader.h"
#include "game/mechanics/Collectible.h"
#include "game/mechanics/MoveWaypoint.h"
#include "game/mechanics/RotateWaypoint.h"
#include "game/mechanics/SpriteAlphaOscillator.h"
#include "game/mechanics/Switch.h"
#include "game/mechanics/SwitchesAndTargetsColorizer.h"
#include "game/models/ModelNames.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace mechanicstest {
namespace {

using game::LevelData;
using game::ModelNames;

// Builds a mechanics level from a fixture file into a live scene and checks what stands on its
// waypoints. BuildLevel loads the file into level, then has the scene made in a fixed order: turn
// controller, waypoints, links, mechanics, heroes. The waypoint pointers gathered on the way are
// shared through a member, and At turns an id from the file into one of them. Each test therefore
// calls BuildLevel first and reads the built objects through At afterwards.
class MechanicsBuilderTest : public MechanicsTest {
 protected:
  // The level's board in scene order: the turn controller, the waypoints with their links, the mechanics,
  // then the heroes.
  void BuildLevel(const char* file, std::vector<engine::Color> palette = {}) {
    game::ContentErrors errors;
    auto loaded = game::LevelLoader::Load(std::string(BM_FIXTURES_DIR) + "/mechanics/" + file, errors);
    ASSERT_TRUE(loaded.has_value());
    // Kept in the fixture because the scene callback and At both read it, and At does so after
    // this function has returned.
    level = std::move(*loaded);
    // The palette is captured by copy, while level and waypoints are reached through the fixture.
    Load([&, palette](engine::Scene& s) {
      MakeTurnController(s);
      // Pointers from an earlier run of this callback would belong to another scene and would
      // shift the indices.
      waypoints.clear();
      for (const LevelData::WaypointData& data : level.waypoints) {
        engine::GameObject& object = s.Instantiate(game::ContentTemplates::WaypointTemplate(), data.id);
        object.transform().SetPosition(data.at);
        Waypoint& waypoint = *object.GetComponent<Waypoint>();
        waypoint.hitPoints = data.hitPoints;
        // Pushed in file order, so position i here matches level.waypoints[i]. Links and heroes
        // refer to waypoints by that index.
        waypoints.push_back(&waypoint);
      }
      for (const LevelData::LinkData& link : level.links) {
        Link(*waypoints[link.from], *waypoints[link.to], link.direction);
      }
      game::MechanicsBuilder::Build(level, s, waypoints, palette);
      // Heroes come after the mechanics, so a hero placed on b is made once the floor switch there
      // has been built.
      for (const LevelData::CharacterData& data : level.heroes) {
        MakeCharacter<game::Player>(s, "hero", *waypoints[data.at], data.characterClass, data.facing);
      }
    });
  }
  // The id must exist in the loaded level: the lookup result is dereferenced unchecked and used as
  // the index into waypoints.
  Waypoint& At(const char* id) const { return *waypoints[*level.FindWaypoint(id)]; }
  static std::string MeshOf(const engine::GameObject& object) {
    const auto* renderer = object.GetComponentInChildren<engine::MeshRenderer>(true);
    // An object without a mesh renderer gives an empty string, so the caller's comparison can run
    // without a null pointer.
    return renderer != nullptr ? renderer->mesh : "";
  }

  LevelData level;
  std::vector<Waypoint*> waypoints;
};

TEST_F(MechanicsBuilderTest, EveryMechanicStandsOnItsWaypointWithItsComponentsAndModels) {
  BuildLevel("mechanics.json");
  game::Switch* plate = At("b").floorSwitch;
  game::Switch* lever = At("a").manualSwitch;
  ASSERT_NE(plate, nullptr);
  ASSERT_NE(lever, nullptr);
  for (game::Switch* each : {plate, lever}) {
    EXPECT_EQ(each->gameObject().tag(), "Switch");
    EXPECT_NE(each->anim, nullptr);
    // Stops the test here, since the next line dereferences the sprite.
    ASSERT_NE(each->coloredSprite, nullptr);
    EXPECT_EQ(each->coloredSprite->sprite, ModelNames::kSwitchMarker);
  }
  EXPECT_EQ(plate->gameObject().name(), "FloorSwitch b");
  EXPECT_EQ(plate->transform().position(), At("b").transform().position());
  EXPECT_EQ(MeshOf(plate->gameObject()), ModelNames::kSwitchPlate);
  EXPECT_EQ(MeshOf(lever->gameObject()), ModelNames::kLeverBase);
  EXPECT_NE(lever->coloredSpriteAlphaOscillator, nullptr);
  EXPECT_EQ(plate->coloredSpriteAlphaOscillator, nullptr);  // only levers pulse

  auto* mover = At("m").GetComponent<game::MoveWaypoint>();
  ASSERT_NE(mover, nullptr);
  EXPECT_EQ(mover->endPosition, Vector3(3, 0, 1));
  auto* turntable = At("d").rotateWaypoint;
  ASSERT_NE(turntable, nullptr);
  EXPECT_EQ(turntable->targetWaypoint, &At("d"));
  EXPECT_EQ(MeshOf(turntable->gameObject()), ModelNames::kTurntable);
  EXPECT_EQ(plate->targets, (std::vector<game::ActivableElement*>{mover}));
  // Vector equality checks order as well as membership: the turntable first, then the mover that
  // the plate also drives.
  EXPECT_EQ(lever->targets, (std::vector<game::ActivableElement*>{turntable, mover}));

  ASSERT_NE(At("g").collectible, nullptr);
  EXPECT_EQ(MeshOf(*At("g").collectible->collectibleModel), ModelNames::kGem);
  EXPECT_NE(At("e").columnBreakParticles, nullptr);  // only the breakable column throws chips
  EXPECT_EQ(At("a").columnBreakParticles, nullptr);

  // The plate's lines start as the waypoint's: b is linked Left, Right and Up.
  const auto* mirror = plate->gameObject().GetComponentInChildren<WaypointConnectors>();
  ASSERT_NE(mirror, nullptr);
  // Compared with b's own lines rather than fixed values, so Down must be hidden on both and the
  // other three shown on both.
  for (Direction dir : {Direction::Up, Direction::Right, Direction::Down, Direction::Left}) {
    EXPECT_EQ(mirror->IsLineShown(dir), LineShown(At("b"), dir));
  }
}

TEST_F(MechanicsBuilderTest, AHeroStartingOnAFloorSwitchHoldsItDownWithoutMovingItsTargets) {
  BuildLevel("mechanics.json");
  game::Switch* plate = At("b").floorSwitch;
  // Checked before any time is run, so the switch has to be held from the moment the scene is
  // loaded.
  EXPECT_TRUE(plate->isActivated);
  // One second lets the plate's animation settle in Down and would give a triggered mover time to
  // leave its place.
  RunFor(1.0f);
  EXPECT_TRUE(plate->anim->IsInState("Down"));
  EXPECT_EQ(Counter(), 0);
  // The mover's end position is (3, 0, 1), so an unchanged x of 2 shows that the held plate did
  // not set it off.
  EXPECT_EQ(At("m").transform().position(), Vector3(2, 0, 1));
}

TEST_F(MechanicsBuilderTest, SwitchesSharingATargetShareTheFirstColourOfTheLevelsPalette) {
  const engine::Color red{1, 0, 0, 1};
  const engine::Color green{0, 1, 0, 1};
  BuildLevel("mechanics.json", {red, green});
  // The colours are read only after a frame has run.
  runtime->Frame();
  // The lever (x = 0) comes first and takes red; the plate (x = 1) finds its block already red.
  auto* mover = At("m").GetComponent<game::MoveWaypoint>();
  EXPECT_EQ(At("a").manualSwitch->coloredSprite->color, red);
  EXPECT_EQ(At("b").floorSwitch->coloredSprite->color, red);
  EXPECT_EQ(mover->coloredSprite->color, red);
  EXPECT_TRUE(mover->moveDirectionSprite->gameObject().activeSelf());
  // The turntable is a target of the lever alone, yet belongs to the same group: lever to
  // turntable and mover, plate to mover. One colour covers all four, and green is not seen on any
  // of them.
  EXPECT_EQ(At("d").rotateWaypoint->coloredSprite->color, red);
}

}  // namespace
}  // namespace mechanicstest
