// The turn controller's position lookup files waypoints by cell and refiles them as they move: it must find
// exactly what a scan of the whole list finds, however the waypoints were moved, switched or re-parented.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/math/Vector3Utils.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using boardtest::MakeTurnController;
using boardtest::MakeWaypoint;
using engine::Vector3;
using game::GameManager;
using game::Waypoint;

class WaypointLocatorTest : public boardtest::BoardTest {};

// What the lookup promises: the first active waypoint of the list within the game's position equality.
Waypoint* ScanFor(const GameManager& controller, const Vector3& at) {
  for (Waypoint* waypoint : controller.GetWaypoints()) {
    if (waypoint->gameObject().activeInHierarchy() &&
        engine::Vector3Utils::Equal(waypoint->transform().position(), at)) {
      return waypoint;
    }
  }
  return nullptr;
}

TEST_F(WaypointLocatorTest, FindsWhatAScanFindsAfterEveryKindOfMove) {
  GameManager* controller = nullptr;
  engine::GameObject* carrier = nullptr;  // a platform that waypoints can ride on
  Load([&](engine::Scene& s) {
    for (int i = 0; i < 24; ++i) {
      MakeWaypoint(s, std::string("w").append(std::to_string(i)), Vector3(static_cast<float>(i % 5), 0.0f, static_cast<float>(i / 5)));
    }
    carrier = &s.CreateGameObject("carrier");
    controller = &MakeTurnController(s);
  });
  const std::vector<Waypoint*>& list = controller->GetWaypoints();
  ASSERT_EQ(list.size(), 24u);

  std::mt19937 random(12);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // Whole units, cell borders and points a hair off them, a few heights.
  const auto place = [&]() {
    const float offsets[] = {0.0f, 0.5f, -0.5f, 0.5f + 4e-6f, 0.5f - 4e-6f, 3e-6f, 0.25f};
    return Vector3(static_cast<float>(pick(6) - 1) + offsets[pick(7)], static_cast<float>(pick(2)) * 0.5f,
                   static_cast<float>(pick(6) - 1) + offsets[pick(7)]);
  };
  for (int move = 0; move < 600; ++move) {
    Waypoint& w = *list[static_cast<std::size_t>(pick(24))];
    engine::Transform& t = w.transform();
    switch (pick(7)) {
      case 0: t.SetPosition(place()); break;
      case 1: t.SetLocalPosition(place()); break;
      case 2: t.SetPosition(list[static_cast<std::size_t>(pick(24))]->transform().position()); break;  // onto another
      case 3: w.gameObject().SetActive(!w.gameObject().activeSelf()); break;
      case 4: t.SetParent(t.parent() == nullptr ? &carrier->transform() : nullptr, pick(2) == 0); break;
      case 5: carrier->transform().SetPosition(place()); break;  // riders move without being told
      case 6: carrier->transform().RotateAroundOwnUp(90.0f); break;
    }
    std::vector<Vector3> probes{place(), place()};
    for (Waypoint* other : list) {
      const Vector3 at = other->transform().position();
      probes.push_back(at);
      probes.push_back(at + Vector3(6e-6f, 0.0f, -6e-6f));
      probes.push_back(at + Vector3(0.0f, 0.0f, 2e-5f));
    }
    for (const Vector3& probe : probes) {
      ASSERT_EQ(controller->GetWaypointAtPos(probe), ScanFor(*controller, probe))
          << "after move " << move << " at " << probe.x << ", " << probe.y << ", " << probe.z;
    }
  }
}

}  // namespace
