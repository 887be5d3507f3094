// Feeds arbitrary bytes to the world reader: it must refuse them with an error code,
// never crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/data/world_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  b3::World value;
  b3::ReadWorld(bytes, value);
  return 0;
}
