// Fuzz target: any bytes as the records file. What parses writes back to the same records; through the
// store, whatever the file held, the next better best is kept and read again by the next run.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/Application.h"
#include "fuzz/FuzzScratch.h"
#include "game/persistence/Records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto bests = game::Records::Parse(text)) {
    const auto again = game::Records::Parse(game::Records::ToJson(*bests));
    if (!again || *again != *bests) {
      std::abort();
    }
  }
  fuzz::FuzzScratch::Clear();
  engine::Application::SetDataDirectory(fuzz::FuzzScratch::Directory());
  fuzz::FuzzScratch::WriteFile(fuzz::FuzzScratch::Directory() / std::string(game::Records::kFileName), data, size);
  game::Records::Forget();
  game::Records::Instance().Offer("01-first-steps", 1);
  game::Records::Forget();
  if (game::Records::Instance().Best("01-first-steps") != 1) {
    std::abort();
  }
  game::Records::Forget();
  return 0;
}
