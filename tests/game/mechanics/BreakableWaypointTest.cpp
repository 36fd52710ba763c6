// Breakable columns: each arrival's damage, the crack and collapse with their sounds and models, the cut
// links and hidden centre of a collapsed column, and its occupant's fall.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/ParticleSystem.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundManagerFactory.h"
#include "game/characters/BasicEnemy.h"
#include "game/characters/Player.h"
#include "game/support/ObjectsPool.h"
#include "game/support/ObjectsPooler.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace mechanicstest {
namespace {

using Class = Character::CharacterClass;

// Damages a column by calling Break directly, then reads its hit points, links, models, sounds and
// occupant. Hit points, links and the occupant's death change within the call, while the model
// follows a moment later, so tests run 0.06 s before looking at it. The sound check reports only
// voices not seen before and must therefore be drained at each stage. Between two breaks the tests
// let 0.2 s pass, so that the sound's throttle cannot hide the second one.
class BreakableWaypointTest : public MechanicsTest {
 protected:
  void SetUp() override {
    MechanicsTest::SetUp();
    engine::PlayerPrefs::Close();
    // The pool is static and would otherwise bring objects from an earlier test's scene into this
    // one.
    game::ObjectsPool::Clear();
  }
  void TearDown() override {
    MechanicsTest::TearDown();
    engine::PlayerPrefs::Close();
    game::ObjectsPool::Clear();
  }

  // A column c(1, 0) between a(0, 0) and b(2, 0), with its four models, an enemy on it when asked, and a
  // sound manager listening.
  void BuildBoard(std::int32_t hitPoints, bool particles, bool enemyOnIt) {
    Load([=, this](engine::Scene& s) {
      auto& pooler = s.CreateGameObject("ObjectsPooler").AddComponent<game::ObjectsPooler>();
      // The pooler and the sound manager are set up before the column exists, so sounds can be
      // checked on the null backend without an audio device.
      pooler.audioClipTempTemplate = game::SoundManagerFactory::AudioEmitterTemplate();
      game::SoundManagerFactory::CreateOnNullBackend(s);
      a = &MakeWaypoint(s, "a", {0, 0, 0});
      c = &MakeWaypoint(s, "c", {1, 0, 0});
      b = &MakeWaypoint(s, "b", {2, 0, 0});
      Link(*a, *c, Direction::Right);
      Link(*c, *b, Direction::Right);
      c->hitPoints = hitPoints;
      // The loop goes over the addresses of the four pointers, so each field receives a model
      // object of its own, parented to the column.
      for (engine::GameObject** model : {&c->normal, &c->break1, &c->break2, &c->break3}) {
        *model = &s.CreateGameObject("model", &c->transform());
      }
      if (particles) {
        game::MechanicsBuilder::AddBreakParticles(*c);
      }
      if (enemyOnIt) {
        enemy = &MakeCharacter<game::BasicEnemy>(s, "enemy", *c, Class::Knight);
        // The enemy has to stay on the column by itself, or its death could not be put down to the
        // collapse.
        enemy->behavior = game::Behavior::DontMove;
      }
      MakeTurnController(s);
    });
    // Drops the clips that started during loading, so that a test's first call reports only its
    // own.
    NewClips();
  }

  // The clips that started playing since the last call.
  std::vector<std::string> NewClips() {
    // The cast is to a reference, so it throws and fails the test if another backend is in use.
    auto& backend = dynamic_cast<engine::NullAudioBackend&>(engine::AudioSystem::Current().backend());
    std::vector<std::string> fresh;
    for (const auto& voice : backend.Voices()) {
      // Voices are told apart by id and not by clip name, so the same clip played twice is
      // reported twice. The insert succeeds only for an id not seen before.
      if (seen.insert(voice.id).second) {
        fresh.push_back(voice.clipName);
      }
    }
    return fresh;
  }
  // Which model shows: "normal", "break1", "break2", "break3", or "" for none.
  std::string ShownModel() const {
    const std::pair<engine::GameObject*, const char*> models[] = {
        {c->normal, "normal"}, {c->break1, "break1"}, {c->break2, "break2"}, {c->break3, "break3"}};
    // The names are joined, so two models showing at once give a text such as "break1break2",
    // which matches none of the expected values.
    std::string shown;
    for (const auto& [model, name] : models) {
      if (model->activeSelf()) {
        shown += name;
      }
    }
    return shown;
  }

  Waypoint* a = nullptr;
  Waypoint* b = nullptr;
  Waypoint* c = nullptr;
  game::BasicEnemy* enemy = nullptr;
  std::set<engine::VoiceId> seen;
};

TEST_F(BreakableWaypointTest, AnOrdinaryWaypointNeverBreaks) {
  BuildBoard(Waypoint::kUnbreakable, true, true);
  EXPECT_FALSE(c->IsBreakable());
  c->Break();
  // Longer than the model's delay, so a late change of model would be noticed.
  RunFor(0.1f);
  EXPECT_EQ(c->hitPoints, Waypoint::kUnbreakable);
  EXPECT_EQ(ShownModel(), "normal");
  EXPECT_TRUE(NewClips().empty());
  EXPECT_FALSE(c->columnBreakParticles->isPlaying());
  EXPECT_EQ(c->waypointLeft, a);
}

TEST_F(BreakableWaypointTest, AColumnOfTwoCracksUnderItsFirstVisitorAndCollapsesUnderTheSecond) {
  BuildBoard(2, true, true);
  EXPECT_TRUE(c->IsBreakable());
  // A breakable column shows the first break model before it has taken damage; the normal model
  // belongs to an unbreakable one.
  EXPECT_EQ(ShownModel(), "break1");

  c->Break();
  EXPECT_EQ(c->hitPoints, 1);
  EXPECT_TRUE(c->columnBreakParticles->isPlaying());
  EXPECT_EQ(NewClips(), std::vector<std::string>{"blockBreakingShort"});
  EXPECT_EQ(ShownModel(), "break1");  // the model changes just after the particles start
  RunFor(0.06f);
  EXPECT_EQ(ShownModel(), "break2");
  EXPECT_FALSE(enemy->IsDead());
  EXPECT_EQ(c->waypointLeft, a);
  EXPECT_EQ(c->waypointRight, b);

  RunFor(0.2f);  // past the sound's throttle
  c->Break();
  EXPECT_EQ(c->hitPoints, 0);
  EXPECT_EQ(NewClips(), std::vector<std::string>{"blockBreaking"});
  EXPECT_TRUE(enemy->IsDead());  // it falls with the column
  // The links are cut on both sides: the column forgets its neighbours and they forget the column,
  // so no path leads in or out.
  EXPECT_EQ(c->waypointLeft, nullptr);
  EXPECT_EQ(c->waypointRight, nullptr);
  EXPECT_EQ(a->waypointRight, nullptr);
  EXPECT_EQ(b->waypointLeft, nullptr);
  // Covers the two directions that never had a link as well as the two just cut.
  for (Direction dir : {Direction::Up, Direction::Right, Direction::Down, Direction::Left}) {
    EXPECT_FALSE(LineShown(*c, dir));
  }
  EXPECT_FALSE(LineShown(*a, Direction::Right));
  EXPECT_FALSE(LineShown(*b, Direction::Left));
  EXPECT_FALSE(c->GetComponent<WaypointConnectors>()->center->activeSelf());
  RunFor(0.06f);
  EXPECT_EQ(ShownModel(), "break3");
  // The collapsed column stays on the board, findable, and is never linked again.
  EXPECT_EQ(GameManager::Instance->GetWaypointAtPos({1, 0, 0}), c);
  // The column is still found at its position, so linking its neighbour anew would join them again
  // if collapsed columns were not passed over.
  GameManager::Instance->Connect(*a);
  EXPECT_EQ(a->waypointRight, nullptr);
}

TEST_F(BreakableWaypointTest, AColumnWithoutParticlesStillLosesHitPointsButIsNotHeard) {
  BuildBoard(2, false, false);
  c->Break();
  RunFor(0.06f);
  EXPECT_EQ(c->hitPoints, 1);
  EXPECT_EQ(ShownModel(), "break2");
  RunFor(0.2f);
  c->Break();
  RunFor(0.06f);
  EXPECT_EQ(c->hitPoints, 0);
  EXPECT_EQ(ShownModel(), "break3");
  EXPECT_EQ(c->waypointLeft, nullptr);
  // Checked once at the end: as nothing here drained the list after loading, it covers both
  // breaks.
  EXPECT_TRUE(NewClips().empty());
}

TEST_F(BreakableWaypointTest, ACollapsedColumnTakesNoFurtherDamage) {
  BuildBoard(1, true, false);
  c->Break();
  ASSERT_EQ(c->hitPoints, 0);
  RunFor(0.2f);
  // Discards the sound of the collapse, so the empty list below speaks for the second break alone.
  // The 0.2 s before it rule out the throttle as the cause of the silence.
  NewClips();
  c->Break();
  RunFor(0.1f);
  // Stays at 0 and does not go down to -1.
  EXPECT_EQ(c->hitPoints, 0);
  EXPECT_EQ(ShownModel(), "break3");
  EXPECT_TRUE(NewClips().empty());
}

TEST_F(BreakableWaypointTest, AHeroFallingWithAColumnOfOneEndsTheLevel) {
  game::Player* hero = nullptr;
  // This board has no sound manager, models or particles, so the collapse must work without them.
  // The pointers are filled by reference while Load runs the builder.
  Load([&, this](engine::Scene& s) {
    a = &MakeWaypoint(s, "a", {0, 0, 0});
    c = &MakeWaypoint(s, "c", {1, 0, 0});
    Link(*a, *c, Direction::Right);
    c->hitPoints = 1;
    hero = &MakeCharacter<game::Player>(s, "hero", *c, Class::Knight);
    MakeTurnController(s);
  });
  c->Break();
  // No frame has run since the break, so the hero's death and the end of the level are already
  // settled inside the call.
  EXPECT_TRUE(hero->IsDead());
  EXPECT_TRUE(GameManager::Instance->IsPlayerDead());
  EXPECT_EQ(a->waypointRight, nullptr);
}

}  // namespace
}  // namespace mechanicstest
