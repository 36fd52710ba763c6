// The save cipher's primitives over OpenSSL's EVP interface.
#include "game/persistence/CipherLibrary.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

namespace game {
namespace {

// Derives bytes from a password with PBKDF2-HMAC-SHA1, encrypts or decrypts with AES-256-CBC, and
// wipes memory, all through OpenSSL. Each cipher run makes its own context, which this deleter
// frees on every return path. Failures come back as false or an empty optional, with the reason
// written to the caller's string if one is given.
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

// Returns nullopt so that AesCbc can report and leave in one statement; Pbkdf2HmacSha1 ignores the
// result and returns false.
std::nullopt_t Fail(std::string* error, const char* fallback) {
  if (error != nullptr) {
    *error = LibraryError(fallback);
  }
  return std::nullopt;
}

}  // namespace

bool CipherLibrary::Pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt, int iterations,
                                   std::span<std::uint8_t> out, std::string* error) {
  const int ok = PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                                   static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(out.size()),
                                   out.data());
  if (ok != 1) {
    Fail(error, "key derivation failed");
    return false;
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> CipherLibrary::AesCbc(bool encrypt, std::span<const std::uint8_t, 32> key,
                                                               std::span<const std::uint8_t, 16> iv,
                                                               std::span<const std::uint8_t> input,
                                                               std::string* error) {
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
    return Fail(error, "cannot set up AES-256-CBC");
  }
  // Padding adds 1 to 16 bytes when encrypting, so one spare block is enough: 20 bytes of input
  // become 32, and 32 become 48.
  std::vector<std::uint8_t> output(input.size() + iv.size());
  int written = 0;
  if (EVP_CipherUpdate(ctx.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
    return Fail(error, "cipher update failed");
  }
  int last = 0;
  // Decryption checks the padding here, so a wrong key or damaged data usually fails at this step.
  if (EVP_CipherFinal_ex(ctx.get(), output.data() + written, &last) != 1) {
    return Fail(error, "bad final block");
  }
  // Trims the spare room: encrypting 20 bytes gives written = 16 and last = 16, so 32 remain.
  output.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
  return output;
}

// Unlike a plain memset, this wipe is not optimised away when the memory is never read again.
void CipherLibrary::Cleanse(void* data, std::size_t size) {
  OPENSSL_cleanse(data, size);
}

}  // namespace game
