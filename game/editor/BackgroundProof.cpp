// The editor's proofs on worker threads.
#include "game/editor/BackgroundProof.h"

#include <system_error>
#include <utility>

namespace game {

// Keeps one proof that counts, `latest_`, which is what Running, Wait and Take look at, while
// `searches_` holds the searches whose threads are still to be joined. Start replaces the latest
// and cancels the one before, which may stay in `searches_` until it ends. Neither member is
// locked, so calls belong on one thread.
BackgroundProof::BackgroundProof(LevelProofService* service) : service_(service) {}

BackgroundProof::~BackgroundProof() {
  if (latest_) {
    latest_->cancel = true;  // one the service took is dropped by it
  }
  // All are flagged before any is joined, so they wind down together rather than one after
  // another.
  for (const auto& search : searches_) {
    search->cancel = true;
  }
  for (const auto& search : searches_) {
    if (search->thread.joinable()) {
      search->thread.join();
    }
  }
}

void BackgroundProof::Start(std::string levelText, std::uint64_t revision) {
  if (latest_) {
    latest_->cancel = true;
  }
  JoinFinished();
  auto search = std::make_shared<Search>();
  search->text = std::move(levelText);
  search->revision = revision;
  latest_ = search;
  taken_ = false;
  if (service_ == nullptr) {
    search->proof.message = "no solver is installed to prove the level";
    search->done = true;
    return;
  }
  if (service_->Dispatch(search)) {
    return;  // the service answers it, with no thread here to join
  }
  try {
    // The thread holds the search too, so it outlives nothing it reads.
    search->thread = std::thread([service = service_, search] {
      search->proof = service->Prove(search->text, search->cancel);
      // Set last: a reader that sees `done` takes the proof as complete.
      search->done = true;
    });
  } catch (const std::system_error& error) {
    search->proof.message = std::string("no thread could be started for the proof: ") + error.what();
    search->done = true;
    return;
  }
  searches_.push_back(std::move(search));
}

bool BackgroundProof::Running() const {
  return latest_ && !latest_->done;
}

void BackgroundProof::Wait() {
  if (latest_ && latest_->thread.joinable()) {
    latest_->thread.join();
    // JoinFinished would otherwise join this thread a second time, which throws.
    std::erase(searches_, latest_);
  }
}

std::optional<BackgroundProof::Finished> BackgroundProof::Take() {
  JoinFinished();
  if (!latest_ || taken_ || !latest_->done) {
    return std::nullopt;
  }
  taken_ = true;
  return Finished{latest_->revision, latest_->proof};
}

void BackgroundProof::JoinFinished() {
  std::erase_if(searches_, [](const std::shared_ptr<Search>& search) {
    if (!search->done) {
      return false;
    }
    // Only searches with a started thread enter the list, so this join is valid.
    search->thread.join();
    return true;
  });
}

}  // namespace game
