// Feeds arbitrary bytes to the reader of the tackle file (d4.b3), then runs the loader's
// after-steps as the game does.
#include <cstddef>
#include <cstdint>

#include "game/data/item_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static b3::TackleTables tables;
  tables = b3::NewTackleTables();
  b3::ReadTackle({data, size}, tables);
  b3::FinishTackleLoad(tables);
  return 0;
}
