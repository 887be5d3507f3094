// Feeds arbitrary bytes to the records reader: it must refuse what is not a whole records
// file and read any whole one, never crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/data/records_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto sets = b3::ReadRecords(std::span<const uint8_t>(data, size));
  if (sets) b3::WriteRecords(*sets);
  return 0;
}
