// The data directory's copies to IndexedDB.
#include "engine/web/WebStorage.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

extern "C" {
void bm_storage_sync();
}

namespace engine {

void WebStorage::Update() {
  wanted_ = AtomicFile::SyncCount();
  if (inFlight_) {
    return;
  }
  if (retryIn_ > 0) {
    --retryIn_;
    return;
  }
  if (kept_ != wanted_ || forced_) {
    Start();
  }
}

void WebStorage::SyncNow() {
  wanted_ = AtomicFile::SyncCount();
  // During a copy this flag outlives the call, so Update starts another one afterwards.
  forced_ = true;
  if (!inFlight_) {
    retryIn_ = 0;
    Start();
  }
}

void WebStorage::Start() {
  inFlight_ = true;
  forced_ = false;
  // Flushes during the copy are not covered: started at 5 with wanted_ now 6, success keeps 5 and
  // Update copies again.
  copying_ = wanted_;
  bm_storage_sync();
}

void WebStorage::Finished(const std::string& error) {
  inFlight_ = false;
  if (error.empty()) {
    kept_ = copying_;
    failures_ = 0;
    return;
  }
  ++failures_;
  retryIn_ = kRetryFrames;
  // Without this, a failed forced copy would not be retried when kept_ already equals wanted_.
  forced_ = true;
  Log::Error("The saved game could not be kept in the browser's storage (" + error + "); trying again");
}

}  // namespace engine
