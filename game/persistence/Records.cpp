// Reading, checking and rewriting the records file.
#include "game/persistence/Records.h"

#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/BoundedJson.h"
#include "engine/platform/RegularFile.h"

namespace game {
namespace {

using Json = nlohmann::json;
using engine::Log;

// The file, "levels", a level's entry.
constexpr int kDepth = 3;

// Thread-local, so the store needs no lock; a reference from Instance() belongs to the thread that
// asked for it.
thread_local std::unique_ptr<Records> t_records;

// Writes `best` only when it returns true. The unsigned test comes first because nlohmann's
// is_number_integer() is true for unsigned numbers too. Each branch checks the range before
// narrowing: 5 passes, while 0, -3 and 2147483648 fail. A number stored as floating point, such as
// 5.0, fits neither branch and is refused.
bool ReadBest(const Json& entry, int& best) {
  const auto found = entry.find("best");
  if (found == entry.end()) {
    return false;
  }
  if (found->is_number_unsigned()) {
    const auto value = found->get<std::uint64_t>();
    if (value < 1 || value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
      return false;
    }
    best = static_cast<int>(value);
    return true;
  }
  if (found->is_number_integer()) {
    const auto value = found->get<std::int64_t>();
    if (value < 1 || value > std::numeric_limits<int>::max()) {
      return false;
    }
    best = static_cast<int>(value);
    return true;
  }
  return false;
}

}  // namespace

// directory_ is declared before file_, so it is initialized first. The path is built from the
// member because the parameter has been moved from by then.
Records::Records(std::filesystem::path directory)
    : directory_(std::move(directory)), file_(directory_ / std::string(kFileName)) {
  Load();
}

Records& Records::Instance() {
  const std::filesystem::path& directory = engine::Application::dataDirectory();
  // A changed data directory replaces the store, which leaves earlier references dangling; call
  // Instance() again rather than keeping one.
  if (!t_records || t_records->directory_ != directory) {
    t_records.reset(new Records(directory));
  }
  return *t_records;
}

void Records::Forget() {
  t_records.reset();
}

std::string Records::LevelKey(const std::filesystem::path& levelFile) {
  return levelFile.stem().string();
}

std::optional<int> Records::Best(std::string_view level) const {
  // The map's transparent comparator lets a string_view be looked up without building a
  // std::string.
  const auto found = bests_.find(level);
  if (found == bests_.end()) {
    return std::nullopt;
  }
  return found->second;
}

std::optional<int> Records::Offer(const std::string& level, int taps) {
  const std::optional<int> before = Best(level);
  // An empty name or a count below one must not enter the map: Parse refuses a whole file that
  // holds either. With a best of 7, an offer of 7 or 9 returns 7 and writes nothing; an offer of 5
  // stores 5, saves, and still returns 7.
  if (level.empty() || taps < 1 || (before && *before <= taps)) {
    return before;
  }
  bests_[level] = taps;
  Save();
  return before;
}

std::optional<Records::Bests> Records::Parse(std::string_view text, std::string* why) {
  const auto fail = [why](std::string reason) -> std::optional<Bests> {
    if (why != nullptr) {
      *why = std::move(reason);
    }
    return std::nullopt;
  };
  engine::BoundedJson<Json>::Failure failure;
  const auto document = engine::BoundedJson<Json>::Parse(text, kDepth, &failure);
  if (!document) {
    return fail(failure.message);
  }
  if (!document->is_object()) {
    return fail("the text is not a JSON object");
  }
  const auto levels = document->find("levels");
  if (levels == document->end() || !levels->is_object()) {
    return fail("\"levels\" is missing or not an object");
  }
  // Filled locally and returned only when each entry has passed, so one bad entry rejects the
  // whole text and no partial set of records gets out.
  Bests bests;
  for (const auto& [name, entry] : levels->items()) {
    if (name.empty()) {
      return fail("a level without a name");
    }
    int best = 0;
    if (!entry.is_object() || !ReadBest(entry, best)) {
      return fail("the level \"" + name + "\" has no \"best\" of at least one tap");
    }
    bests[name] = best;
  }
  return bests;
}

std::string Records::ToJson(const Bests& bests) {
  // Starts as an explicit object so that an empty map is written as {} and not null, which Parse
  // would refuse.
  Json levels = Json::object();
  for (const auto& [name, best] : bests) {
    levels[name] = Json{{"best", best}};
  }
  return Json{{"levels", std::move(levels)}}.dump(1, '\t') + "\n";
}

void Records::Load() {
  const engine::RegularFile::Result read = engine::RegularFile::Read(file_, kMaxFileBytes);
  // No file yet is the normal first run: the map stays empty and nothing is logged or moved.
  if (read.status == engine::RegularFile::Status::Missing) {
    return;
  }
  std::string why;
  if (read.status == engine::RegularFile::Status::Read) {
    // Borrows the bytes held by `read` without copying them, so the view must not outlive it.
    const std::string_view text(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
    if (auto bests = Parse(text, &why)) {
      bests_ = std::move(*bests);
      return;
    }
  } else if (read.status == engine::RegularFile::Status::TooLarge) {
    why = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
  } else {
    why = read.error;
  }
  // Kept for examination; the next better best starts a new file.
  Log::Warning("The records file " + file_.string() + " cannot be used (" + why + "); play goes on without records");
  std::string moveError;
  if (auto movedTo = engine::AtomicFile::MoveAside(file_, &moveError)) {
    Log::Warning("Moved the unusable records file to " + movedTo->string());
  } else {
    Log::Warning("Could not move the unusable records file aside: " + moveError);
  }
}

bool Records::Save() const {
  const std::string text = ToJson(bests_);
  std::string error;
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (!engine::AtomicFile::Write(file_, bytes, &error)) {
    Log::Warning("Couldn't write the records file: " + error);
    return false;
  }
  return true;
}

}  // namespace game
