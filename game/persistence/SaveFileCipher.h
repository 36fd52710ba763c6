// AES-256-CBC with PKCS#7 padding under a key and IV derived from the build's save password and salt.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The save file is exactly the ciphertext: no header, no stored IV, no checksum. Key and IV are the first
// 32 and the next 16 bytes of PBKDF2-HMAC-SHA1 (1000 iterations) over the password's UTF-8 bytes and the
// 16-byte salt; both are settings of the build (BM_SAVE_PASSWORD, BM_SAVE_SALT_HEX) and never logged.
class SaveFileCipher {
 public:
  static constexpr std::size_t kKeySize = 32;
  static constexpr std::size_t kIvSize = 16;
  static constexpr int kIterations = 1000;

  // Wiped when destroyed, so derived secrets do not linger in freed memory.
  struct KeyAndIv {
    std::array<std::uint8_t, kKeySize> key{};
    std::array<std::uint8_t, kIvSize> iv{};
    KeyAndIv() = default;
    KeyAndIv(const KeyAndIv&) = delete;
    KeyAndIv& operator=(const KeyAndIv&) = delete;
    ~KeyAndIv();
  };

  // Derives key and IV afresh (the same every time). False only when the crypto library fails.
  static bool Derive(KeyAndIv& out, std::string* error = nullptr);

  static std::optional<std::vector<std::uint8_t>> Encrypt(std::string_view plainText, std::string* error = nullptr);
  // Nothing on a cryptographic failure (e.g. a bad final block or a length that is not a multiple of 16);
  // *error then holds the library's message.
  static std::optional<std::string> Decrypt(std::span<const std::uint8_t> cipherText, std::string* error = nullptr);
};

}  // namespace game
