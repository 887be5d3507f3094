// Feeds arbitrary bytes to the terrain set reader: it must refuse them with an error code,
// never crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/data/terrain_set.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  b3::TerrainSet value;
  b3::ReadTerrainSet(bytes, value);
  return 0;
}
