// Feeds arbitrary bytes to the reader of the species reaction tables (d1.b3).
#include <cstddef>
#include <cstdint>

#include "game/data/species_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto tables = b3::NewSpeciesTables();
  b3::ReadSpeciesTables({data, size}, *tables);
  return 0;
}
