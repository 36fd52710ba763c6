// Fingerprints of level positions.
#include "game/turns/BoardFingerprint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Quaternions.h"
#include "game/board/Waypoint.h"
#include "game/characters/BasicEnemy.h"
#include "game/characters/Player.h"
#include "game/mechanics/Collectible.h"
#include "game/mechanics/MoveWaypoint.h"
#include "game/mechanics/Switch.h"
#include "game/turns/GameManager.h"

namespace game {
namespace {

// The most bytes the turn controller, a waypoint and a character write.
constexpr std::size_t kControllerBytes = 16;
// Take writes up to 71 bytes here: 46 for the waypoint itself and 25 more when it has a
// MoveWaypoint. Raise this when adding a field.
constexpr std::size_t kWaypointBytes = 72;
// A living enemy needs the most, 44 bytes: 32 common ones, 8 for x and z, and 4 for its next
// connected waypoint.
constexpr std::size_t kCharacterBytes = 48;

// Rounds halves away from zero, as std::lround, without the library call for the board's range.
std::int32_t Rounded(double value) {
  // Written as a negated comparison so that NaN, which fails every comparison, also takes the
  // library path, as do values too large for the fast one.
  if (!(std::fabs(value) < 2147483647.0)) {
    return static_cast<std::int32_t>(std::lround(value));
  }
  auto whole = static_cast<std::int64_t>(value);  // toward zero
  const double rest = value - static_cast<double>(whole);
  // For example -2.5 truncates to -2 with a rest of -0.5 and becomes -3, while 2.4 leaves 0.4 and
  // stays 2.
  if (rest >= 0.5) {
    ++whole;
  } else if (rest <= -0.5) {
    --whole;
  }
  return static_cast<std::int32_t>(whole);
}

// Writes 32-bit values into the fingerprint's bytes, made `most` long first and cut to what was written.
class Writer {
 public:
  // The writes below do not check bounds, so `most` must be a true upper limit for everything
  // written.
  Writer(std::string& out, std::size_t most) : out_(out) {
    out_.resize(most);
    at_ = out_.data();
  }
  // A copy would share the string, and each destructor would cut it at its own position.
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  // The string has its final length only once the writer is gone, so it must not be read while one
  // is alive.
  ~Writer() { out_.resize(static_cast<std::size_t>(at_ - out_.data())); }
  void Int(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Lowest byte first whatever the machine's own order: 258 is written as 2, 1, 0, 0.
    at_[0] = static_cast<char>(bits & 0xffu);
    at_[1] = static_cast<char>((bits >> 8) & 0xffu);
    at_[2] = static_cast<char>((bits >> 16) & 0xffu);
    at_[3] = static_cast<char>((bits >> 24) & 0xffu);
    at_ += 4;
  }
  void Bool(bool value) { *at_++ = value ? '\1' : '\0'; }
  // A coordinate to a thousandth of a unit.
  void Coordinate(float value) { Int(Rounded(static_cast<double>(value) * 1000.0)); }
  void Position(const engine::Vector3& p) {
    Coordinate(p.x);
    Coordinate(p.y);
    Coordinate(p.z);
  }

 private:
  std::string& out_;
  char* at_ = nullptr;
};

}  // namespace

// Numbers the waypoints and characters so that Take can write small indices in place of addresses.
// Run it again when the controller's waypoints or the scene's characters are replaced, because the
// tables hold plain pointers. Without a controller the tables stay empty.
void BoardFingerprint::Index(const engine::Scene& scene) {
  characters_.clear();
  waypointIndex_.clear();
  waypoints_.clear();
  blocks_.clear();
  const GameManager* controller = GameManager::Instance;
  if (controller == nullptr) {
    return;
  }
  const auto& waypoints = controller->GetWaypoints();
  indexBits_ = 1;
  // Picks the smallest power of two at least twice the waypoint count: 5 waypoints need 10, so 4
  // bits and 16 slots. Being at most half full, the table has a free slot to end each probe, and
  // the power of two lets a mask do the wrapping.
  while ((std::size_t{1} << indexBits_) < 2 * waypoints.size()) {
    ++indexBits_;
  }
  waypointIndex_.assign(std::size_t{1} << indexBits_, {nullptr, 0});
  const std::size_t mask = waypointIndex_.size() - 1;
  for (std::size_t i = 0; i < waypoints.size(); ++i) {
    // A waypoint listed twice keeps its first number.
    std::size_t slot = SlotOf(waypoints[i]);
    // Linear probing: step on past slots held by other waypoints until this one or a free slot
    // turns up.
    while (waypointIndex_[slot].first != nullptr && waypointIndex_[slot].first != waypoints[i]) {
      slot = (slot + 1) & mask;
    }
    if (waypointIndex_[slot].first == nullptr) {
      waypointIndex_[slot] = {waypoints[i], static_cast<int>(i)};
    }
    // Appended for a repeated waypoint too, so that position i here matches position i in the
    // controller's list, as Take expects.
    waypoints_.push_back(waypoints[i]);
    blocks_.push_back(waypoints[i]->GetComponent<MoveWaypoint>());
  }
  // Heroes then enemies, in creation (level-file) order; the controller's enemy list is re-sorted while
  // playing, so it cannot name them.
  for (const char* tag : {"Player", "Enemy"}) {
    for (engine::GameObject* object : scene.FindGameObjectsWithTag(tag)) {
      Character* character = object->GetComponent<Character>();
      if (character != nullptr) {
        characters_.push_back(character);
      }
    }
  }
}

// Returns -1 for no waypoint and -2 for one that Index did not number, so the two cases differ in
// the fingerprint. WaypointIndex follows the same probe order as Index, and a free slot proves the
// waypoint absent.
int BoardFingerprint::WaypointIndex(const Waypoint* waypoint) const {
  if (waypoint == nullptr) {
    return -1;
  }
  if (waypointIndex_.empty()) {
    return -2;
  }
  const std::size_t mask = waypointIndex_.size() - 1;
  for (std::size_t slot = SlotOf(waypoint);; slot = (slot + 1) & mask) {
    const auto& entry = waypointIndex_[slot];
    if (entry.first == waypoint) {
      return entry.second;
    }
    if (entry.first == nullptr) {
      return -2;
    }
  }
}

std::size_t BoardFingerprint::SlotOf(const Waypoint* waypoint) const {
  // Fibonacci hashing of the address, whose lowest bits are the same for every waypoint.
  const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(waypoint));
  // Keeps the top indexBits_ bits of the product: with 4 bits the shift is 60 and the slot lies in
  // 0 to 15. Index starts indexBits_ at 1, as a shift by 64 would be undefined.
  return static_cast<std::size_t>(((address >> 4) * 0x9E3779B97F4A7C15ull) >> (64 - indexBits_));
}

// Uses the same -1 and -2 as WaypointIndex, but a plain search through the list of characters.
int BoardFingerprint::CharacterIndex(const Character* character) const {
  if (character == nullptr) {
    return -1;
  }
  const auto found = std::find(characters_.begin(), characters_.end(), character);
  return found == characters_.end() ? -2 : static_cast<int>(found - characters_.begin());
}

std::string BoardFingerprint::Take() const {
  std::string bytes;
  Take(bytes);
  return bytes;
}

// Writes the controller's state, then the waypoints in list order, then the characters in Index
// order. Fingerprints are comparable only when taken with the same numbering. Reusing one string
// saves allocations, since clear normally keeps its capacity; without a controller the result is
// empty.
void BoardFingerprint::Take(std::string& bytes) const {
  bytes.clear();
  const GameManager* controller = GameManager::Instance;
  if (controller == nullptr) {
    return;
  }
  const auto& waypoints = controller->GetWaypoints();
  Writer out(bytes, kControllerBytes + kWaypointBytes * waypoints.size() + kCharacterBytes * characters_.size());
  out.Int(CharacterIndex(controller->GetPlayer()));
  out.Bool(controller->IsPlayerMovePending());
  out.Bool(controller->levelCleared);
  out.Bool(controller->IsPlayerDead());
  out.Int(controller->GetElementOrEnemyMoving());
  out.Bool(controller->IsTargetDestinationDefined());
  for (std::size_t i = 0; i < waypoints.size(); ++i) {
    const Waypoint* waypoint = waypoints[i];
    out.Bool(waypoint->gameObject().activeInHierarchy());
    out.Position(waypoint->transform().position());
    out.Int(waypoint->hitPoints);
    out.Int(WaypointIndex(waypoint->waypointUp));
    out.Int(WaypointIndex(waypoint->waypointRight));
    out.Int(WaypointIndex(waypoint->waypointDown));
    out.Int(WaypointIndex(waypoint->waypointLeft));
    out.Int(CharacterIndex(waypoint->characterOnWaypoint));
    out.Bool(waypoint->collectible != nullptr);
    // Three values keep a missing switch (-1) apart from one that is off (0) or on (1).
    out.Int(waypoint->floorSwitch == nullptr ? -1 : (waypoint->floorSwitch->isActivated ? 1 : 0));
    out.Int(waypoint->manualSwitch == nullptr ? -1 : (waypoint->manualSwitch->isActivated ? 1 : 0));
    // The cached block is used only if this waypoint still stands where Index saw it; otherwise
    // the component is looked up afresh.
    const bool indexed = i < waypoints_.size() && waypoints_[i] == waypoint;
    if (const auto* block = indexed ? blocks_[i] : waypoint->GetComponent<MoveWaypoint>()) {
      out.Bool(block->move);
      out.Position(block->startPosition);
      out.Position(block->endPosition);
    }
  }
  for (const Character* character : characters_) {
    // Whether a dead body still shows is not part of the board either: it blinks out or drops away on its
    // own clock, which the search pace shortens.
    out.Bool(character->gameObject().activeInHierarchy() && !character->isDead);
    out.Bool(character->isDead);
    out.Int(WaypointIndex(character->previousWaypoint));
    out.Int(WaypointIndex(character->currentWaypoint));
    out.Int(WaypointIndex(character->nextWaypoint));
    out.Int(static_cast<std::int32_t>(character->currentDirection));
    const float yaw = engine::Quaternions::ToEuler(character->transform().rotation()).y;
    // Adding 720 before fmod makes negative angles positive: -90 becomes 630, then 270. The last
    // remainder catches rounding up to a full turn, so 359.7 gives 360 and then 0, the same as no
    // turn.
    out.Int(static_cast<std::int32_t>(std::lround(std::fmod(static_cast<double>(yaw) + 720.0, 360.0))) % 360);
    out.Int(static_cast<std::int32_t>(character->behavior));
    out.Int(CharacterIndex(character->characterFollowing));
    out.Bool(character->highlighted);
    out.Bool(character->move);
    // The isDead byte has already been written, so a body's record is shorter but still told
    // apart. Height is left out for the living as well; only x and z count.
    if (!character->isDead) {
      // A body's fall is not part of the board.
      const engine::Vector3 at = character->transform().position();
      out.Coordinate(at.x);
      out.Coordinate(at.z);
    }
    if (character->IsEnemy()) {
      // The unchecked cast relies on IsEnemy being true only for BasicEnemy objects.
      out.Int(WaypointIndex(static_cast<const BasicEnemy*>(character)->nextConnectedWaypoint));
    }
  }
}

}  // namespace game
