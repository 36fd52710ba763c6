// The player's own files, handed in and out where the platform has a way for it of its own (the browser's
// file picker and its downloads): a screen asks for a file and takes it once the player has chosen one,
// or hands a file out under its name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class FileExchange {
 public:
  struct Backend {
    // Shows the platform's picker for files of a kind (".json"); a file chosen comes back through Deliver,
    // cut short past `maxBytes` (whoever reads it then finds it too large without reading it all).
    std::function<void(const std::string& accept, std::uintmax_t maxBytes)> pick;
    // Hands `file` out to the player as `name` (a download).
    std::function<void(const std::filesystem::path& file, const std::string& name)> offer;
  };

  // A file the player chose: a copy of it at `staged`, and the name it had where it came from.
  struct Chosen {
    std::filesystem::path staged;
    std::string name;
  };

  // The platform's backend, or none (the desktop, headless runs): then there is nothing to exchange.
  static void SetBackend(Backend backend);
  static bool Available();

  static void Pick(const std::string& accept, std::uintmax_t maxBytes);
  // False when there is no backend.
  static bool Offer(const std::filesystem::path& file, const std::string& name);

  // The platform's answer to Pick; a file not yet taken is replaced by a newer one.
  static void Deliver(Chosen chosen);
  // The file chosen since the last call, if any.
  static std::optional<Chosen> TakeChosen();
};

}  // namespace engine
