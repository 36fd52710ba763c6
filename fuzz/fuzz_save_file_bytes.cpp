// Fuzz target: any bytes as the encrypted save file.
#include "fuzz/SaveFileRun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SaveFileRun::WithFileBytes(data, size);
  return 0;
}
