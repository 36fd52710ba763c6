// Key names as scripted input spells them: SDL's names, either side of a modifier, any case.
#include <gtest/gtest.h>

#include "engine/input/KeyNames.h"

namespace {

using engine::KeyCode;
using engine::KeyNames;

// Checks KeyNames in both directions: a table of spellings goes through FromName, then every code
// below KeyCode::Count is turned into a name and back. Several spellings may share a key, as
// "Ctrl" and "Right Ctrl" do, so the round trip starts from the key.
TEST(KeyNames, SdlsNamesAndShortFormsNameTheGameKeys) {
  const struct {
    const char* name;
    KeyCode key;
  } cases[] = {{"Left", KeyCode::Left},      {"tab", KeyCode::Tab},        {"Space", KeyCode::Space},
               {"Return", KeyCode::Return},  {"Escape", KeyCode::Escape},  {"Left Ctrl", KeyCode::Ctrl},
               {"Right Ctrl", KeyCode::Ctrl}, {"Ctrl", KeyCode::Ctrl},     {"Left Shift", KeyCode::Shift},
               {"=", KeyCode::Plus},         {"Keypad +", KeyCode::Plus},  {"-", KeyCode::Minus},
               {"H", KeyCode::H},            {"z", KeyCode::Z},            {"F11", KeyCode::F11}};
  for (const auto& c : cases) {
    const auto found = KeyNames::FromName(c.name);
    ASSERT_TRUE(found.has_value()) << c.name;
    EXPECT_EQ(*found, c.key) << c.name;
  }
  // A longer word that begins with a key's name must not match, nor must a chord such as "Ctrl+Z".
  for (const char* unknown : {"", "Lefty", "Q", "Ctrl+Z"}) {
    EXPECT_FALSE(KeyNames::FromName(unknown).has_value()) << unknown;
  }
}

TEST(KeyNames, EveryKeyHasANameThatReadsBack) {
  // Walks the codes as whole numbers, so a key added before Count is covered without a change
  // here.
  for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k) {
    const auto key = static_cast<KeyCode>(k);
    const auto name = KeyNames::Name(key);
    ASSERT_FALSE(name.empty()) << k;
    EXPECT_EQ(KeyNames::FromName(name), key) << name;
  }
}

}  // namespace
