// Finds the waypoints standing at a position without reading every waypoint's position: each waypoint is
// filed under the whole-unit cell its position rounds to, and moved to another cell when its transform
// says it moved. A lookup reads the live positions of the few waypoints filed near the point, so it finds
// what a scan of the whole list in its order would find.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/TransformWatcher.h"

namespace game {

class Waypoint;

class WaypointLocator {
 public:
  WaypointLocator() = default;
  // Copies are for snapshots of the owner, copied back onto the locator they were taken from. Its waypoints
  // never change after Reset, so the entries are copied in place and keep the addresses the transforms
  // watch.
  WaypointLocator(const WaypointLocator&) = default;
  WaypointLocator& operator=(const WaypointLocator& other);
  // Stops watching; the waypoints must still be alive (the owner calls Clear in its destroy step).
  ~WaypointLocator() = default;

  // Files `waypoints` (their order is the lookup order) and watches their transforms.
  void Reset(const std::vector<Waypoint*>& waypoints);
  // Forgets every waypoint and stops watching them.
  void Clear();

  // The first waypoint in list order within the game's position equality of `position` that passes
  // `accept`; none if none.
  template <class Accept>
  Waypoint* Find(const engine::Vector3& position, Accept accept) const;

  // Calls `visit(index)` for each waypoint within the game's position equality of `position`, in no
  // particular order; `index` is its place in the list given to Reset.
  template <class Visit>
  void ForEachAt(const engine::Vector3& position, Visit visit) const;

 private:
  struct Cell {
    std::int64_t x = 0, y = 0, z = 0;
    bool operator==(const Cell&) const = default;
  };
  // One per waypoint, at a fixed address while filed, so it can be the transform's watcher.
  struct Entry final : engine::TransformWatcher {
    WaypointLocator* owner = nullptr;
    Waypoint* waypoint = nullptr;
    int index = 0;
    int next = -1;         // the next entry filed in the same bucket
    bool filed = false;    // in a bucket; else among the loose ones, which every lookup reads
    Cell cell;
    void OnTransformMoved(engine::Transform& transform) override;
  };
  static constexpr int kNone = -1;
  // Farther from a whole-unit cell border than this, a point and everything equal to it share a cell.
  static constexpr double kMargin = 1e-4;
  // Positions beyond this are left loose, so a cell always fits its integers.
  static constexpr float kFarthest = 1e9f;

  static bool Matches(const Waypoint& waypoint, const engine::Vector3& position);
  // Whether a position can be filed (not too far out, and a number).
  static bool IsNear(const engine::Vector3& at);
  static Cell CellOf(const engine::Vector3& at);
  std::size_t Bucket(const Cell& cell) const;
  void File(Entry& entry);
  void Unfile(Entry& entry);
  void Moved(Entry& entry);

  std::vector<Entry> entries_;
  std::vector<int> heads_;  // first entry of each bucket
  std::vector<int> loose_;  // entries with a parent (whose position follows an ancestor) or far away
};

template <class Visit>
void WaypointLocator::ForEachAt(const engine::Vector3& position, Visit visit) const {
  if (entries_.empty()) {
    return;
  }
  // The point's cell along each axis, and the neighbouring one when the point lies near the border.
  const auto range = [](float v, std::int64_t& low, std::int64_t& high) {
    low = std::llround(static_cast<double>(v) - kMargin);
    high = std::llround(static_cast<double>(v) + kMargin);
  };
  if (IsNear(position)) {
    std::int64_t x0, x1, y0, y1, z0, z1;
    range(position.x, x0, x1);
    range(position.y, y0, y1);
    range(position.z, z0, z1);
    for (std::int64_t x = x0; x <= x1; ++x) {
      for (std::int64_t y = y0; y <= y1; ++y) {
        for (std::int64_t z = z0; z <= z1; ++z) {
          const Cell cell{x, y, z};
          for (int i = heads_[Bucket(cell)]; i != kNone; i = entries_[static_cast<std::size_t>(i)].next) {
            const Entry& entry = entries_[static_cast<std::size_t>(i)];
            if (entry.cell == cell && Matches(*entry.waypoint, position)) {
              visit(entry.index);
            }
          }
        }
      }
    }
  }
  for (int i : loose_) {
    const Entry& entry = entries_[static_cast<std::size_t>(i)];
    if (Matches(*entry.waypoint, position)) {
      visit(entry.index);
    }
  }
}

template <class Accept>
Waypoint* WaypointLocator::Find(const engine::Vector3& position, Accept accept) const {
  int first = kNone;
  ForEachAt(position, [&](int index) {
    if ((first == kNone || index < first) && accept(*entries_[static_cast<std::size_t>(index)].waypoint)) {
      first = index;
    }
  });
  return first == kNone ? nullptr : entries_[static_cast<std::size_t>(first)].waypoint;
}

}  // namespace game
