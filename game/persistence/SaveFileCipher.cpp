// Save-file encryption; the password and salt come from the build settings, the primitives from CipherLibrary.
#include "game/persistence/SaveFileCipher.h"

#include <algorithm>
#include <utility>

#include "game/persistence/CipherLibrary.h"

#ifndef BM_SAVE_PASSWORD
#error "BM_SAVE_PASSWORD must be defined by the build (game/persistence/sources.cmake)"
#endif
#ifndef BM_SAVE_SALT_HEX
#error "BM_SAVE_SALT_HEX must be defined by the build (game/persistence/sources.cmake)"
#endif

namespace game {
namespace {

constexpr std::string_view kPassword = BM_SAVE_PASSWORD;
constexpr std::string_view kSaltHex = BM_SAVE_SALT_HEX;
// ParseSalt indexes up to 2 * 15 + 1 = 31, so the length is settled before it runs.
static_assert(kSaltHex.size() == 32, "BM_SAVE_SALT_HEX must hold 16 bytes as 32 hex digits");

constexpr int HexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

constexpr std::array<std::uint8_t, 16> ParseSalt() {
  std::array<std::uint8_t, 16> salt{};
  for (std::size_t i = 0; i < salt.size(); ++i) {
    // Two digits make one byte, high half first: "3f" gives 3 * 16 + 15 = 63.
    salt[i] = static_cast<std::uint8_t>(HexDigit(kSaltHex[2 * i]) * 16 + HexDigit(kSaltHex[2 * i + 1]));
  }
  return salt;
}

constexpr bool IsHex(std::string_view text) {
  for (char c : text) {
    if (HexDigit(c) < 0) {
      return false;
    }
  }
  return true;
}
// Without this check the -1 for a non-digit would be folded into a salt byte unnoticed: "g0" would
// become -16, stored as 240.
static_assert(IsHex(kSaltHex), "BM_SAVE_SALT_HEX must be hexadecimal");

constexpr std::array<std::uint8_t, 16> kSalt = ParseSalt();

// Runs the whole input through one encrypt or decrypt pass, padding included.
std::optional<std::vector<std::uint8_t>> Run(bool encrypt, std::span<const std::uint8_t> input, std::string* error) {
  // Lives only for this call; its destructor wipes the key and IV on both return paths.
  SaveFileCipher::KeyAndIv secrets;
  if (!SaveFileCipher::Derive(secrets, error)) {
    return std::nullopt;
  }
  return CipherLibrary::AesCbc(encrypt, secrets.key, secrets.iv, input, error);
}

}  // namespace

SaveFileCipher::KeyAndIv::~KeyAndIv() {
  CipherLibrary::Cleanse(key.data(), key.size());
  CipherLibrary::Cleanse(iv.data(), iv.size());
}

bool SaveFileCipher::Derive(KeyAndIv& out, std::string* error) {
  // One derivation yields all 48 bytes, split 32 and 16 below. Changing the password, salt,
  // iteration count or split makes existing save files undecryptable.
  std::array<std::uint8_t, kKeySize + kIvSize> derived{};
  if (!CipherLibrary::Pbkdf2HmacSha1(kPassword, kSalt, kIterations, derived, error)) {
    // A failed derivation may have filled part of the buffer, so it is wiped here too; `out` is
    // left untouched.
    CipherLibrary::Cleanse(derived.data(), derived.size());
    return false;
  }
  std::copy(derived.begin(), derived.begin() + kKeySize, out.key.begin());
  std::copy(derived.begin() + kKeySize, derived.end(), out.iv.begin());
  // A plain array has no wiping destructor, unlike KeyAndIv, so this copy is cleared by hand once
  // both parts are taken.
  CipherLibrary::Cleanse(derived.data(), derived.size());
  return true;
}

std::optional<std::vector<std::uint8_t>> SaveFileCipher::Encrypt(std::string_view plainText, std::string* error) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(plainText.data());
  // Padding always adds 1 to 16 bytes, so 16 bytes of text become 32 and an empty text becomes 16.
  return Run(true, std::span<const std::uint8_t>(bytes, plainText.size()), error);
}

std::optional<std::string> SaveFileCipher::Decrypt(std::span<const std::uint8_t> cipherText, std::string* error) {
  auto plain = Run(false, cipherText, error);
  if (!plain) {
    return std::nullopt;
  }
  std::string text(plain->begin(), plain->end());
  // The text has its own copy by now, so the intermediate buffer can be wiped before its memory is
  // freed.
  CipherLibrary::Cleanse(plain->data(), plain->size());
  return text;
}

}  // namespace game
