// Fuzz target: any text, validly encrypted, as the save file: reaches the record reader past the cipher.
#include <cstdlib>
#include <string_view>

#include "fuzz/SaveFileRun.h"
#include "game/persistence/SaveFileCipher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto cipher = game::SaveFileCipher::Encrypt(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!cipher) {
    std::abort();
  }
  fuzz::SaveFileRun::WithFileBytes(cipher->data(), cipher->size());
  return 0;
}
