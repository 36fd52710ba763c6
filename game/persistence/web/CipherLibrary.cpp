// The save cipher's primitives in the browser: the page's audited libraries (@noble/hashes for
// PBKDF2-HMAC-SHA1, @noble/ciphers for AES-256-CBC), reached through web/lib/library.js.
#include "game/persistence/CipherLibrary.h"

extern "C" {
// Forwards the save cipher's key derivation and AES-CBC to two C functions and turns their int
// results into a bool with an error text, or an optional byte vector. Buffers stay owned by the
// C++ side and cross as raw pointers with int lengths, so sizes must fit an int.
int bm_cipher_pbkdf2(const char* password, int passwordLength, const std::uint8_t* salt, int saltLength,
                     int iterations, std::uint8_t* out, int outLength);
int bm_cipher_cbc(int encrypt, const std::uint8_t* key, const std::uint8_t* iv, const std::uint8_t* input,
                  int inputLength, std::uint8_t* out, char* error, int errorCapacity);
}

namespace game {

bool CipherLibrary::Pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt, int iterations,
                                   std::span<std::uint8_t> out, std::string* error) {
  // Only the result 1 counts as success; after anything else the caller must not use out as a key.
  if (bm_cipher_pbkdf2(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                       iterations, out.data(), static_cast<int>(out.size())) != 1) {
    if (error != nullptr) {
      *error = "key derivation failed: the page has no cipher library";
    }
    return false;
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> CipherLibrary::AesCbc(bool encrypt, std::span<const std::uint8_t, 32> key,
                                                               std::span<const std::uint8_t, 16> iv,
                                                               std::span<const std::uint8_t> input,
                                                               std::string* error) {
  // The C function is told no output capacity, so the vector must already hold the longest result:
  // with a full block of padding, 16 input bytes become 32.
  std::vector<std::uint8_t> output(input.size() + iv.size());
  char reason[256] = {};
  const int written = bm_cipher_cbc(encrypt ? 1 : 0, key.data(), iv.data(), input.data(), static_cast<int>(input.size()),
                                    output.data(), reason, sizeof reason);
  if (written < 0) {
    // The buffer starts zeroed, so an empty first byte means no text was supplied and the fallback
    // is used.
    if (error != nullptr) {
      *error = reason[0] != '\0' ? reason : "bad final block";
    }
    return std::nullopt;
  }
  // The result is the byte count, so this cuts the spare room; zero gives an empty vector, not
  // nullopt.
  output.resize(static_cast<std::size_t>(written));
  return output;
}

void CipherLibrary::Cleanse(void* data, std::size_t size) {
  // Volatile keeps the compiler from dropping these writes as dead stores when the buffer is not
  // read again.
  volatile auto* bytes = static_cast<volatile std::uint8_t*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = 0;
  }
}

}  // namespace game
