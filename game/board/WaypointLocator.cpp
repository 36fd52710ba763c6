// The waypoints filed by cell, refiled as their transforms move.
#include "game/board/WaypointLocator.h"

#include <algorithm>

#include "engine/math/Vector3Utils.h"
#include "engine/scene/Transform.h"
#include "game/board/Waypoint.h"

namespace game {

// A snapshot's entries still carry the `owner` of the locator they were copied from, so copying
// them back restores the right owner along with the cells and links.
WaypointLocator& WaypointLocator::operator=(const WaypointLocator& other) {
  if (this == &other) {
    return *this;
  }
  if (entries_.size() == other.entries_.size()) {
    std::copy(other.entries_.begin(), other.entries_.end(), entries_.begin());
  } else {
    entries_ = other.entries_;
  }
  // Each bucket's chain starts here and continues through the entries' `next`, so heads and
  // entries have to come from the same snapshot.
  heads_ = other.heads_;
  loose_ = other.loose_;
  return *this;
}

void WaypointLocator::Reset(const std::vector<Waypoint*>& waypoints) {
  Clear();
  // Sized once: entries never move while their transforms point at them, and refiling never allocates.
  entries_.resize(waypoints.size());
  // Bucket masks with the size minus one, so the count must stay a power of two. With 20 waypoints
  // it doubles from 16 to 32 to 64, the first value not below 40.
  std::size_t buckets = 16;
  while (buckets < 2 * waypoints.size()) {
    buckets *= 2;
  }
  heads_.assign(buckets, kNone);
  loose_.reserve(waypoints.size());
  for (std::size_t i = 0; i < waypoints.size(); ++i) {
    Entry& entry = entries_[i];
    entry.owner = this;
    entry.waypoint = waypoints[i];
    entry.index = static_cast<int>(i);
    File(entry);
    entry.waypoint->transform().SetWatcher(&entry);
  }
}

void WaypointLocator::Clear() {
  for (Entry& entry : entries_) {
    // A transform that has since been given another watcher keeps it.
    if (entry.waypoint->transform().watcher() == &entry) {
      entry.waypoint->transform().SetWatcher(nullptr);
    }
  }
  entries_.clear();
  heads_.clear();
  loose_.clear();
}

bool WaypointLocator::Matches(const Waypoint& waypoint, const engine::Vector3& position) {
  return engine::Vector3Utils::Equal(waypoint.transform().position(), position);
}

// The shift brings high bits down into the low ones the mask keeps. Different cells can still
// share a bucket, which is why lookups compare the cell too.
std::size_t WaypointLocator::Bucket(const Cell& cell) const {
  std::uint64_t h = static_cast<std::uint64_t>(cell.x) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<std::uint64_t>(cell.y) * 0xC2B2AE3D27D4EB4Full;
  h ^= static_cast<std::uint64_t>(cell.z) * 0x165667B19E3779F9ull;
  h ^= h >> 29;
  return static_cast<std::size_t>(h) & (heads_.size() - 1);
}

// Comparisons with NaN are false, so a NaN coordinate makes the entry loose.
bool WaypointLocator::IsNear(const engine::Vector3& at) {
  return std::abs(at.x) < kFarthest && std::abs(at.y) < kFarthest && std::abs(at.z) < kFarthest;
}

// Halves round away from zero: 2.5 goes to cell 3 and -2.5 to cell -3.
WaypointLocator::Cell WaypointLocator::CellOf(const engine::Vector3& at) {
  return Cell{std::llround(static_cast<double>(at.x)), std::llround(static_cast<double>(at.y)),
              std::llround(static_cast<double>(at.z))};
}

void WaypointLocator::File(Entry& entry) {
  const engine::Transform& transform = entry.waypoint->transform();
  const engine::Vector3 at = transform.position();
  if (transform.parent() != nullptr || !IsNear(at)) {
    entry.filed = false;
    loose_.push_back(entry.index);
    return;
  }
  entry.filed = true;
  entry.cell = CellOf(at);
  int& head = heads_[Bucket(entry.cell)];
  entry.next = head;
  head = entry.index;
}

void WaypointLocator::Unfile(Entry& entry) {
  if (!entry.filed) {
    loose_.erase(std::find(loose_.begin(), loose_.end(), entry.index));
    return;
  }
  // Searches by the stored cell, as the transform has already moved. `link` points at whichever
  // index leads to the entry, so the head needs no special case.
  int* link = &heads_[Bucket(entry.cell)];
  while (*link != entry.index) {
    link = &entries_[static_cast<std::size_t>(*link)].next;
  }
  *link = entry.next;
  entry.next = kNone;
  entry.filed = false;
}

void WaypointLocator::Moved(Entry& entry) {
  const engine::Transform& transform = entry.waypoint->transform();
  if (entry.filed && transform.parent() == nullptr) {
    const engine::Vector3 at = transform.position();
    if (IsNear(at) && entry.cell == CellOf(at)) {
      return;  // still in its cell: most steps of a slide
    }
  }
  // Unfile must run first: File overwrites the cell and `next` that lead out of the old bucket.
  Unfile(entry);
  File(entry);
}

void WaypointLocator::Entry::OnTransformMoved(engine::Transform& /*transform*/) { owner->Moved(*this); }

}  // namespace game
