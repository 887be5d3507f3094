// Feeds arbitrary bytes to the reader of the base species file (d0.b3).
#include <cstddef>
#include <cstdint>

#include "game/data/species_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static b3::BaseSpeciesTable table;
  table = b3::NewBaseSpeciesTable();
  b3::ReadBaseSpecies({data, size}, table);
  for (const auto& species : table)
    if (species.name.size() > b3::kSpeciesNameBytes || species.secondName.size() > b3::kSpeciesNameBytes)
      __builtin_trap();
  return 0;
}
