// The player's records: the fewest taps each level was cleared in, kept in "records.json" in the data directory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Separate from the save file, whose record has no room for them. The file is read when the store is first
// asked for in a data directory, and rewritten whole (atomically) whenever a level gets a better best.
// A file that cannot be used is moved aside and reported in the log; play goes on with no records.
//
//   {"levels": {"01-first-steps": {"best": 5}, ...}}
//
// A level is named by its file's name without the extension, so the records stay with their levels when
// levels are added or reordered. Entries for levels the game does not have are kept as they are.
class Records {
 public:
  static constexpr std::string_view kFileName = "records.json";
  // A record per level is a few dozen bytes; anything much larger is no records file.
  static constexpr std::uintmax_t kMaxFileBytes = 256 * 1024;

  using Bests = std::map<std::string, int, std::less<>>;

  // The store of the data directory in use on this thread, read at first use and again when the data
  // directory changed since (a headless run in a directory of its own).
  static Records& Instance();
  // Forgets the store, so the next Instance() reads the file again (a new run in the same process).
  static void Forget();

  // The name a level's records are kept under.
  static std::string LevelKey(const std::filesystem::path& levelFile);

  std::optional<int> Best(std::string_view level) const;
  // Keeps `taps` as the level's best when there is none yet or it is fewer, and rewrites the file then
  // (a failed write is logged; the best stays in memory and goes with the next write). Returns the best
  // there was before.
  std::optional<int> Offer(const std::string& level, int taps);

  // The records in a file's text, or nothing with *why saying what is wrong: not JSON, not the shape
  // above, or a best that is not a whole number of at least one tap.
  static std::optional<Bests> Parse(std::string_view text, std::string* why = nullptr);
  static std::string ToJson(const Bests& bests);

  const std::filesystem::path& file() const { return file_; }

  Records(const Records&) = delete;
  Records& operator=(const Records&) = delete;

 private:
  explicit Records(std::filesystem::path directory);
  void Load();
  bool Save() const;

  std::filesystem::path directory_;
  std::filesystem::path file_;
  Bests bests_;
};

}  // namespace game
