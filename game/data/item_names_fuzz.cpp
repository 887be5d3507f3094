// Feeds arbitrary bytes to the text-mode reader of the item names file (d3.b3).
#include <cstddef>
#include <cstdint>

#include "game/data/item_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static b3::ItemTable table;
  table = b3::NewItemTable();
  b3::ReadItemNames({data, size}, table);
  for (const auto& item : table)
    if (item.name.size() > b3::kItemNameBytes) __builtin_trap();
  return 0;
}
