// The save file's bytes: checked against the openssl command line, the bit layout, and damaged files.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "tests/game/persistence/SaveFileFixture.h"

// Checks the save file from both directions against an independent tool. The openssl command line
// derives the key and IV, decrypts what the game wrote, and encrypts a file that the game must
// then load. The expected JSON is spelled out by hand, so an error shared by the game's own writer
// and reader would still show. The later tests use the game's cipher and record helpers to pin the
// bit per level, the upgrade of old records and the handling of damaged files. Loading happens
// when PlayerDataSaveLoad::Instance() is first called, so each test puts its file in place before
// that call.
extern char** environ;

namespace game {
namespace {

using engine::testing::EntriesStartingWith;
using engine::testing::ReadFileText;
using engine::testing::WriteFileText;
using testing::ReadBytes;
using testing::ReadRecord;
using testing::SaveFileTest;
using testing::WriteBytes;
using testing::WriteRecord;

// Runs a program with these arguments (no shell involved) and returns its exit status, -1 if it did not run.
int RunTool(std::vector<std::string> args) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& arg : args) {
    // argv holds pointers into the strings of args, which is a by-value copy, so they stay valid
    // and writable until the function returns.
    argv.push_back(arg.data());
  }
  // The argument array has to end with a null pointer; that is how the new program finds its end.
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptor 1 goes to /dev/null, which hides the tool's normal output; its error output still
  // reaches the test log.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // posix_spawnp looks the program up in PATH and reports failure through its return value, not
  // through errno.
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    return -1;
  }
  int status = 0;
  // A tool ended by a signal has no exit status, so it counts as not having run properly and gives
  // -1 as well.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
    return -1;
  }
  return WEXITSTATUS(status);
}

std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  // The bytes are read as unsigned char because a negative char would shift to a negative index
  // into kDigits. For example 0x5A gives 5 and 10, hence "5a".
  for (unsigned char c : bytes) {
    hex.push_back(kDigits[c >> 4]);
    hex.push_back(kDigits[c & 15]);
  }
  return hex;
}

// Key and IV derived by the openssl command line from the build's password and salt, as hex texts.
struct CliSecrets {
  std::string keyHex;
  std::string ivHex;
};

// Asks for 48 bytes in one go and splits them: the first 32 are the AES-256 key and the last 16
// the IV. In hex that is 96 digits, cut at digit 64.
CliSecrets DeriveWithOpensslCli(const std::filesystem::path& scratch) {
  const auto out = scratch / "derived.bin";
  const int status = RunTool({"openssl", "kdf", "-keylen", "48", "-kdfopt", "digest:SHA1", "-kdfopt",
                              "hexpass:" + Hex(BM_SAVE_PASSWORD), "-kdfopt", std::string("hexsalt:") + BM_SAVE_SALT_HEX,
                              "-kdfopt", "iter:1000", "-binary", "-out", out.string(), "PBKDF2"});
  EXPECT_EQ(status, 0) << "openssl kdf failed";
  const std::string derived = Hex(ReadFileText(out));
  EXPECT_EQ(derived.size(), 96u);
  return {derived.substr(0, 64), derived.substr(64, 32)};
}

// The compact JSON of a record, spelled out by hand: fifty elements per member, members in field order.
std::string ExpectedJson(int lastCleared, bool patchApplied, const std::vector<int>& leadingBytes) {
  auto list = [](auto element) {
    std::string text = "[";
    for (int i = 0; i < PlayerData::PLAYERDATA_SIZE; ++i) {
      // The comma goes before each element except the first, so none trails at the end of the
      // list.
      text.append(i > 0 ? "," : "").append(element(i));
    }
    return text + "]";
  };
  return std::string("{\"integers\":")
      .append(list([&](int i) { return std::to_string(i == 0 ? lastCleared : 0); }))
      .append(",\"floats\":")
      .append(list([](int) { return std::string("0.0"); }))
      .append(",\"bools\":")
      .append(list([&](int i) { return std::string(i == 0 && patchApplied ? "true" : "false"); }))
      .append(",\"bytes\":")
      .append(list([&](int i) {
        // Positions past the end of leadingBytes are filled with 0, so {0x10} gives 16 followed by
        // 49 zeros.
        return std::to_string(static_cast<std::size_t>(i) < leadingBytes.size() ? leadingBytes[i] : 0);
      }))
      .append(",\"strings\":")
      .append(list([](int) { return std::string("\"\""); }))
      .append("}");
}

TEST_F(SaveFileTest, WrittenFileIsExactlyTheCiphertextOfTheCompactRecord) {
  const CliSecrets cli = DeriveWithOpensslCli(tmp.path());
  SaveFileCipher::KeyAndIv ours;
  ASSERT_TRUE(SaveFileCipher::Derive(ours));
  // The derivation is compared before any file is involved, so a wrong key shows up here and not
  // just as a failed decryption below.
  EXPECT_EQ(Hex(std::string(ours.key.begin(), ours.key.end())), cli.keyHex);
  EXPECT_EQ(Hex(std::string(ours.iv.begin(), ours.iv.end())), cli.ivHex);

  PlayerDataSaveLoad::Instance().SetClearedLevel(5);
  ASSERT_TRUE(std::filesystem::exists(saveFile));
  // CBC with padding produces whole 16-byte blocks, whatever the length of the text.
  EXPECT_EQ(std::filesystem::file_size(saveFile) % 16, 0u);

  const auto plain = tmp / "plain.json";
  ASSERT_EQ(RunTool({"openssl", "enc", "-d", "-aes-256-cbc", "-K", cli.keyHex, "-iv", cli.ivHex, "-in",
                     saveFile.string(), "-out", plain.string()}),
            0);
  // Level 5 is bit 4 of the first byte, 1 << 4 = 0x10. The comparison is on exact text, so added
  // whitespace or a changed member order fails too.
  EXPECT_EQ(ReadFileText(plain), ExpectedJson(5, true, {0x10}));
}

TEST_F(SaveFileTest, FileEncryptedByTheOpensslCommandLineLoads) {
  const CliSecrets cli = DeriveWithOpensslCli(tmp.path());
  const auto plain = tmp / "plain.json";
  WriteFileText(plain, ExpectedJson(7, true, {0x45}));  // levels 1, 3 and 7
  ASSERT_EQ(RunTool({"openssl", "enc", "-e", "-aes-256-cbc", "-K", cli.keyHex, "-iv", cli.ivHex, "-in", plain.string(),
                     "-out", saveFile.string()}),
            0);
  // Taken before Instance() loads the file, so that a rewrite during loading can be noticed at the
  // end.
  const auto written = ReadBytes(saveFile);

  PlayerDataSaveLoad& save = PlayerDataSaveLoad::Instance();
  EXPECT_EQ(save.GetLastClearedLevelBuildIndex(), 7);
  EXPECT_TRUE(save.IsLevelCleared(1));
  EXPECT_FALSE(save.IsLevelCleared(2));
  EXPECT_TRUE(save.IsLevelCleared(3));
  EXPECT_TRUE(save.IsLevelCleared(7));
  EXPECT_FALSE(save.IsLevelCleared(8));
  EXPECT_EQ(ReadBytes(saveFile), written);  // a patched record is not rewritten on loading
}

TEST_F(SaveFileTest, EachLevelOwnsOneBitLowestFirst) {
  PlayerDataSaveLoad& save = PlayerDataSaveLoad::Instance();
  save.SetClearedLevel(8);
  save.SetClearedLevel(9);
  save.SetClearedLevel(400);
  const auto record = ReadRecord(saveFile);
  // Level n sits in byte (n - 1) / 8 at bit (n - 1) % 8. Level 8 is the top bit of byte 0, level 9
  // the lowest bit of byte 1, and level 400 gives 399 / 8 = 49 with bit 7.
  ASSERT_TRUE(record);
  EXPECT_EQ(record->bytes[0], 0x80);
  EXPECT_EQ(record->bytes[1], 0x01);
  EXPECT_EQ(record->bytes[49], 0x80);
  for (int n : {1, 7, 10, 399}) {
    EXPECT_FALSE(save.IsLevelCleared(n)) << n;
  }
  // Numbers outside 1 to 400 own no bit and must read as not cleared.
  for (int n : {0, -1, 401}) {
    EXPECT_FALSE(save.IsLevelCleared(n)) << n;
  }
}

TEST_F(SaveFileTest, OldRecordWithoutThePatchFlagIsFilledInAndRewrittenOnLoading) {
  PlayerData old;
  old.integers[PlayerData::int_LastClearedLevelBuildIndex] = 6;
  WriteRecord(saveFile, old);

  PlayerDataSaveLoad& save = PlayerDataSaveLoad::Instance();
  const auto rewritten = ReadRecord(saveFile);
  ASSERT_TRUE(rewritten);
  EXPECT_TRUE(rewritten->bools[PlayerData::bool_SaveEachLevelClearedStatusPatchApplied]);
  // Last cleared level 6 is taken to mean that levels 1 to 6 are cleared: six low bits, 0x3F.
  EXPECT_EQ(rewritten->bytes[0], 0x3F);
  EXPECT_EQ(save.GetLastClearedLevelBuildIndex(), 6);
  for (int n = 1; n <= 6; ++n) {
    EXPECT_TRUE(save.IsLevelCleared(n)) << n;
  }
  EXPECT_FALSE(save.IsLevelCleared(7));
}

// Encrypts with the game's own cipher, so the text decrypts without trouble and its fault is met
// only when the record is parsed.
std::vector<std::uint8_t> Encrypted(std::string_view text) {
  return SaveFileCipher::Encrypt(text).value();
}

TEST_F(SaveFileTest, UnusableFileIsSetAsideAndReplacedByAFreshRecordAtOnce) {
  std::string shortRecord = ExpectedJson(3, true, {0x07});
  shortRecord.replace(shortRecord.find("[3,0,"), 5, "[3,");  // 49 integers
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* message;
  };
  const Case cases[] = {
      {"length not a multiple of 16", std::vector<std::uint8_t>(17, 0x5A), "Error when decrypting the file + \n"},
      {"bad padding", std::vector<std::uint8_t>(32, 0x00), "Error when decrypting the file + \n"},
      {"empty file", {}, "Error when decrypting the file + \n"},
      {"not JSON", Encrypted("hello"), "The save file does not hold a valid record: "},
      {"wrong element count", Encrypted(shortRecord), "The save file does not hold a valid record: "},
      {"byte out of range", Encrypted(ExpectedJson(3, true, {256})), "The save file does not hold a valid record: "},
      {"number too large for a double", Encrypted(R"({"integers":[1e400]})"),
       "The save file does not hold a valid record: "},
      // Validly encrypted and small, but nested deep enough to overflow a recursive copy.
      {"deeply nested", Encrypted(std::string(30000, '[') + std::string(30000, ']')),
       "The save file does not hold a valid record: nested deeper than 2 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes what the previous case set aside, so that the count of one below belongs to this
    // case alone.
    for (const auto& aside : EntriesStartingWith(dataDir, "PlayerData.corrupt-")) {
      std::filesystem::remove(aside);
    }
    WriteBytes(saveFile, c.bytes);
    // Drops the manager of the previous case; without this Instance() would not read the new file.
    PlayerDataSaveLoad::ResetInstanceForTests();

    // The capture has to exist before Instance(), since the message is logged while loading.
    engine::LogCapture log;
    PlayerDataSaveLoad& save = PlayerDataSaveLoad::Instance();
    EXPECT_TRUE(log.ContainsSubstring(c.message));
    EXPECT_EQ(save.GetLastClearedLevelBuildIndex(), 0);
    EXPECT_FALSE(save.IsLevelCleared(1));

    const auto aside = EntriesStartingWith(dataDir, "PlayerData.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), c.bytes);
    const auto fresh = ReadRecord(saveFile);
    ASSERT_TRUE(fresh) << "the damaged file was not replaced";
    EXPECT_EQ(fresh->ToJson(), ExpectedJson(0, true, {}));
  }
}

}  // namespace
}  // namespace game
