// The saved progress record and its JSON form; only PlayerDataSaveLoad (and its tests) use it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Five fixed arrays; the JSON form keeps the members in this order, compact, so a file written by one build
// reads identically in the next. Slots that nothing uses are written and read like the used ones.
struct PlayerData {
  static constexpr int PLAYERDATA_SIZE = 50;
  // integers: the highest scene index of any cleared level, 0 when none.
  static constexpr int int_LastClearedLevelBuildIndex = 0;
  // bools: the per-level cleared bits in `bytes` have been filled in for this record.
  static constexpr int bool_SaveEachLevelClearedStatusPatchApplied = 0;

  std::array<std::int32_t, PLAYERDATA_SIZE> integers{};
  std::array<float, PLAYERDATA_SIZE> floats{};
  std::array<bool, PLAYERDATA_SIZE> bools{};
  // One cleared bit per level: scene index n owns bit (n - 1) % 8 of bytes[(n - 1) / 8].
  std::array<std::uint8_t, PLAYERDATA_SIZE> bytes{};
  std::array<std::string, PLAYERDATA_SIZE> strings{};

  // {"integers":[…],"floats":[…],"bools":[…],"bytes":[…],"strings":[…]} without spaces or line breaks.
  std::string ToJson() const;
  // Accepts exactly what ToJson writes (a JSON null also stands for an empty text). Anything else (other
  // member types, a wrong element count, values outside their element type) is no record: nothing is
  // returned and *error says why.
  static std::optional<PlayerData> FromJson(std::string_view text, std::string* error = nullptr);
};

}  // namespace game
