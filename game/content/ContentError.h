// A problem found in a content file: which file, where in it (a JSON path such as $.waypoints[2].at), what.
#pragma once

#include <string>
#include <vector>

namespace game {

struct ContentError {
  std::string file;
  std::string jsonPath;
  std::string message;
  // The input could not be used at all (no such file, a file that cannot be read, no level of that name,
  // a data directory that cannot be made), as against a level that was read and has problems: the
  // commands exit 2 for it instead of 1.
  bool unreadable = false;

  // "file: $.path: message"
  std::string ToString() const;
};

// Collects every problem of one file, so that a level designer sees them all at once.
class ContentErrors {
 public:
  void Add(std::string file, std::string jsonPath, std::string message);
  void AddUnreadable(std::string file, std::string message);
  // Every error of `other`, after these.
  void Append(const ContentErrors& other);
  bool AnyUnreadable() const;
  bool empty() const { return errors_.empty(); }
  const std::vector<ContentError>& all() const { return errors_; }
  std::string ToString() const;  // one error per line

 private:
  std::vector<ContentError> errors_;
};

}  // namespace game
