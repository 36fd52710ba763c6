// The key-value preference store: integers and texts under text keys, kept in one JSON file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// One store per thread (the game plays on its main thread). Until Open is called the store lives in memory only, so headless runs and tests that
// never open a file still work; values set before Open are replaced by the file's content.
class PlayerPrefs {
 public:
  // The store's file name inside the data directory.
  static constexpr std::string_view kFileName = "preferences.json";

  // Loads the store from file, which later Saves write. A missing file is an empty store. A file that cannot
  // be read or is not a JSON object of integer and text values is logged as a warning, moved aside as
  // "<name>.corrupt-<time>", and the store starts empty.
  static void Open(const std::filesystem::path& file);
  // Forgets the file and every value (back to the never-opened state).
  static void Close();

  // Reading a key that is absent, or that holds the other type, returns the default.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Grows whenever the store changes (a value set to something new, a key removed, a file opened or
  // closed): what was read from it before a change may be out of date.
  static std::uint64_t Changes();

  // Writes the whole store to its file atomically. False when no file is open (the values stay in memory)
  // or when the write failed (logged as a warning; the file on disk keeps its previous content).
  static bool Save();
};

}  // namespace engine
