// Fuzz target: any bytes as campaign.json, in a content folder that holds one level file.
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzScratch.h"
#include "game/content/Campaign.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& dir = fuzz::FuzzScratch::Directory();
  static const bool prepared = [&] {
    std::filesystem::create_directories(dir / "levels");
    const char level[] = "{}";
    fuzz::FuzzScratch::WriteFile(dir / "levels" / "a.json", reinterpret_cast<const std::uint8_t*>(level), 2);
    return true;
  }();
  (void)prepared;
  fuzz::FuzzScratch::WriteFile(dir / "campaign.json", data, size);
  game::ContentErrors errors;
  const auto campaign = game::Campaign::Load(dir, errors);
  if (campaign.has_value() == !errors.empty()) {
    std::abort();
  }
  if (campaign) {
    // Every listed level lies inside the content folder.
    for (const auto& file : campaign->levels()) {
      const auto relative = file.lexically_relative(dir);
      if (relative.empty() || *relative.begin() == "..") {
        std::abort();
      }
    }
  }
  return 0;
}
