// The cryptographic primitives under the save cipher, from a well-kept library: OpenSSL's on the desktop,
// the page's audited @noble libraries in the browser. Both give the same bytes for the same input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class CipherLibrary {
 public:
  // PBKDF2-HMAC-SHA1 of the password's bytes and the salt, filling `out`. False (with *error) when the
  // library fails.
  static bool Pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt, int iterations,
                             std::span<std::uint8_t> out, std::string* error);
  // AES-256-CBC with PKCS#7 padding over the whole input. Nothing on a failure (a bad final block, a
  // length that is not a multiple of 16 when decrypting); *error then holds the library's message.
  static std::optional<std::vector<std::uint8_t>> AesCbc(bool encrypt, std::span<const std::uint8_t, 32> key,
                                                         std::span<const std::uint8_t, 16> iv,
                                                         std::span<const std::uint8_t> input, std::string* error);
  // Overwrites memory that held secrets in a way the compiler keeps.
  static void Cleanse(void* data, std::size_t size);
};

}  // namespace game
