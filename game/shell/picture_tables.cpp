/*
 * Fills the file name of each picture slot and the slot of each picture code.
 */
#include "game/shell/picture_tables.h"

#include "game/base/format.h"

namespace b3 {

void FillPictureTables(PictureTables& tables) {
  for (auto& file : tables.slotFiles) file = "evscen0.b3";
  for (int slot = 0; slot <= 7; ++slot) tables.slotFiles[slot] = Format("evscen%d.b3", slot);
  tables.slotFiles[68] = "hwyb.b3";
  tables.slotFiles[69] = "brn.b3";

  auto map = [&](int first, int last, int slot) {
    for (int code = first; code <= last; ++code) tables.codeToSlot[code] = static_cast<uint8_t>(slot);
  };
  // Must run before the other calls, which overwrite sub-ranges; for example codes 10-13 end in
  // slot 2.
  map(0, 199, 0);
  map(2, 2, 1);
  map(3, 3, 6);
  map(4, 5, 1);
  map(10, 13, 2);
  map(14, 17, 5);
  map(20, 20, 68);
  map(22, 27, 3);
  map(35, 35, 69);
  map(39, 40, 4);
  map(42, 44, 7);
}

}  // namespace b3
