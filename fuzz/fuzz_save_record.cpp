// Fuzz target: any text as the save record's JSON. A record that reads back writes the same text again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/persistence/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto record = game::PlayerData::FromJson(text, &error);
  if (!record) {
    if (error.empty()) {
      std::abort();  // a refused record always says why
    }
    return 0;
  }
  const std::string written = record->ToJson();
  const auto again = game::PlayerData::FromJson(written);
  if (!again || again->ToJson() != written) {
    std::abort();
  }
  return 0;
}
