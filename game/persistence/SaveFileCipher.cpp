// Save-file encryption over OpenSSL's EVP interface; the password and salt come from the build settings.
#include "game/persistence/SaveFileCipher.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <utility>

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
// ParseSalt reads digits 0 to 31 without a bounds check of its own, so a salt of another length
// must stop the build here.
static_assert(kSaltHex.size() == 32, "BM_SAVE_SALT_HEX must hold 16 bytes as 32 hex digits");

// Returns 0 to 15 for a hexadecimal digit of either case, and -1 for any other character, which
// IsHex uses as its test.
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
    // Two digits make one byte, the high half first: "1f" gives 1 * 16 + 15 = 31.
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
// ParseSalt does not look for the -1 of a bad digit and would fold it into a byte, so the text is
// checked at compile time.
static_assert(IsHex(kSaltHex), "BM_SAVE_SALT_HEX must be hexadecimal");

constexpr std::array<std::uint8_t, 16> kSalt = ParseSalt();

// Lets the unique_ptr free the context on each way out of Run, the failing ones included.
struct CipherCtxDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

// The library's first queued error, or a fallback; the queue is emptied so later calls start clean.
std::string LibraryError(const char* fallback) {
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) {
    return fallback;
  }
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

template <typename T>
std::optional<T> Fail(std::string* error, std::string text) {
  // A null error means the caller does not want the message; the empty result alone reports the
  // failure.
  if (error != nullptr) {
    *error = std::move(text);
  }
  return std::nullopt;
}

// Runs the whole input through one EVP encrypt or decrypt pass, padding included.
std::optional<std::vector<std::uint8_t>> Run(bool encrypt, std::span<const std::uint8_t> input, std::string* error) {
  // The destructor wipes these secrets on every return below, so no path needs to clear them
  // itself.
  SaveFileCipher::KeyAndIv secrets;
  if (!SaveFileCipher::Derive(secrets, error)) {
    return std::nullopt;
  }
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  // The cipher takes exactly the 32-byte key and 16-byte IV that Derive fills. OpenSSL turns
  // PKCS#7 padding on by default, so nothing here asks for it.
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, secrets.key.data(), secrets.iv.data(),
                                encrypt ? 1 : 0) != 1) {
    return Fail<std::vector<std::uint8_t>>(error, LibraryError("cannot set up AES-256-CBC"));
  }
  // Padding adds at most one 16-byte block, and kIvSize equals the AES block size. Encrypting 20
  // bytes needs 32 and gets room for 36.
  std::vector<std::uint8_t> output(input.size() + SaveFileCipher::kIvSize);
  int written = 0;
  if (EVP_CipherUpdate(ctx.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
    return Fail<std::vector<std::uint8_t>>(error, LibraryError("cipher update failed"));
  }
  int last = 0;
  // Encrypting writes the padded last block here; decrypting checks and strips the padding, so
  // this is where damaged data or a different key usually shows. It must write behind the bytes
  // the update produced.
  if (EVP_CipherFinal_ex(ctx.get(), output.data() + written, &last) != 1) {
    return Fail<std::vector<std::uint8_t>>(error, LibraryError("bad final block"));
  }
  // Cuts the spare room off. Decrypting 32 bytes that hold 20 bytes of text gives 16 from the
  // update and 4 from the final step, so 20 remain.
  output.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
  return output;
}

}  // namespace

SaveFileCipher::KeyAndIv::~KeyAndIv() {
  // OPENSSL_cleanse is used because a compiler may drop a plain memset on an object that is about
  // to die.
  OPENSSL_cleanse(key.data(), key.size());
  OPENSSL_cleanse(iv.data(), iv.size());
}

bool SaveFileCipher::Derive(KeyAndIv& out, std::string* error) {
  // One derivation yields all 48 bytes, which are then split. The order is part of the file
  // format: swapping key and IV would make existing saves unreadable.
  std::array<std::uint8_t, kKeySize + kIvSize> derived{};
  const int ok = PKCS5_PBKDF2_HMAC(kPassword.data(), static_cast<int>(kPassword.size()), kSalt.data(),
                                   static_cast<int>(kSalt.size()), kIterations, EVP_sha1(),
                                   static_cast<int>(derived.size()), derived.data());
  if (ok != 1) {
    // The buffer is wiped on failure too, and out keeps the contents it came with.
    OPENSSL_cleanse(derived.data(), derived.size());
    if (error != nullptr) {
      *error = LibraryError("key derivation failed");
    }
    return false;
  }
  std::copy(derived.begin(), derived.begin() + kKeySize, out.key.begin());
  std::copy(derived.begin() + kKeySize, derived.end(), out.iv.begin());
  OPENSSL_cleanse(derived.data(), derived.size());
  return true;
}

std::optional<std::vector<std::uint8_t>> SaveFileCipher::Encrypt(std::string_view plainText, std::string* error) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(plainText.data());
  return Run(true, std::span<const std::uint8_t>(bytes, plainText.size()), error);
}

std::optional<std::string> SaveFileCipher::Decrypt(std::span<const std::uint8_t> cipherText, std::string* error) {
  auto plain = Run(false, cipherText, error);
  if (!plain) {
    return std::nullopt;
  }
  std::string text(plain->begin(), plain->end());
  // Freeing the vector would leave the decrypted bytes in memory, so they are wiped once copied;
  // the returned string belongs to the caller.
  OPENSSL_cleanse(plain->data(), plain->size());
  return text;
}

}  // namespace game
