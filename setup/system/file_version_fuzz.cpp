// Feeds arbitrary bytes as a file to the version reader (the trailing block and the ELF
// section headers).

#include <cstdint>
#include <cstring>

#include "setup/system/file_version.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setup::FindFileVersion(size, [&](uint64_t offset, size_t n, uint8_t* out) {
    if (offset > size || n > size - offset) return false;
    std::memcpy(out, data + offset, n);
    return true;
  });
  return 0;
}
