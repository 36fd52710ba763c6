// Files handed in and out through the platform's backend.
#include "engine/platform/FileExchange.h"

#include <utility>

namespace engine {
namespace {

// Keeps two process-wide slots: the installed backend and the last delivered file. Pick itself
// returns nothing; the file arrives through Deliver, which fills the second slot, and TakeChosen
// empties it.
FileExchange::Backend& TheBackend() {
  static FileExchange::Backend backend;
  return backend;
}

std::optional<FileExchange::Chosen>& TheChosen() {
  static std::optional<FileExchange::Chosen> chosen;
  return chosen;
}

}  // namespace

void FileExchange::SetBackend(Backend backend) {
  TheBackend() = std::move(backend);
  // A file delivered under the former backend and not yet taken is dropped.
  TheChosen().reset();
}

bool FileExchange::Available() {
  return TheBackend().pick && TheBackend().offer;
}

void FileExchange::Pick(const std::string& accept, std::uintmax_t maxBytes) {
  if (TheBackend().pick) {
    TheBackend().pick(accept, maxBytes);
  }
}

bool FileExchange::Offer(const std::filesystem::path& file, const std::string& name) {
  if (!TheBackend().offer) {
    return false;
  }
  TheBackend().offer(file, name);
  return true;
}

void FileExchange::Deliver(Chosen chosen) {
  TheChosen() = std::move(chosen);
}

std::optional<FileExchange::Chosen> FileExchange::TakeChosen() {
  // Empties the slot while reading it, so one delivery is handed out once.
  return std::exchange(TheChosen(), std::nullopt);
}

}  // namespace engine
