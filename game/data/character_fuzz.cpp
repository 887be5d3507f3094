// Feeds arbitrary bytes to the character reader: it must refuse them with an error code,
// never crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/data/character_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  b3::CharacterRecord value;
  b3::ReadCharacter(bytes, value);
  return 0;
}
