// Keeps the data directory in the browser's IndexedDB. The page mounts it (emscripten's IDBFS) and reads
// it back before the game starts; every write the game flushes through the atomic-write path is copied to
// IndexedDB before the next one is, and a copy that fails is logged and tried again, so nothing counts as
// kept before the browser said it is.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class WebStorage {
 public:
  // Frames between a failed copy and the next try.
  static constexpr int kRetryFrames = 120;

  // Once a frame: starts a copy when the game flushed files since the last one and none is under way.
  void Update();
  // Starts a copy now (the page is being hidden or left) unless one is under way.
  void SyncNow();
  // The browser's answer to the copy under way: empty when it is kept, else the reason.
  void Finished(const std::string& error);

  // Whether every flushed write has been copied to IndexedDB.
  bool synced() const { return !inFlight_ && kept_ == wanted_; }
  int failures() const { return failures_; }

 private:
  void Start();

  std::uint64_t wanted_ = 0;    // flush count of the last write seen
  std::uint64_t kept_ = 0;      // flush count covered by the last copy that succeeded
  std::uint64_t copying_ = 0;   // flush count the copy under way covers
  bool inFlight_ = false;
  bool forced_ = false;
  int retryIn_ = 0;
  int failures_ = 0;
};

}  // namespace engine
