#include "game/graphics/picture_slots.h"

#include "game/graphics/bitmap_file.h"

namespace b3 {

const PictureSlot* HolePictures::ForDirection(int direction) const {
  if (direction < 0 || direction > 3) return nullptr;
  const int slot = slotOfCode[direction];
  return slot >= 0 && slots[slot].HasPicture() ? &slots[slot] : nullptr;
}

bool SamePictureFile(const PictureTables& tables, int a, int b) {
  const bool worldA = a >= kWorldPictureCodeBase, worldB = b >= kWorldPictureCodeBase;
  if (worldA || worldB) return a == b;
  return tables.codeToSlot[a] == tables.codeToSlot[b];
}

std::string PictureCodeFile(const PictureTables& tables, const std::vector<std::string>& worldPictureNames,
                            int code) {
  if (code >= kWorldPictureCodeBase) {
    const size_t i = static_cast<size_t>(code - kWorldPictureCodeBase);
    return i < worldPictureNames.size() ? worldPictureNames[i] : std::string();
  }
  return tables.slotFiles[tables.codeToSlot[code]];
}

BitmapFileResult FillPictureSlot(GameShell& shell, const std::vector<std::string>& worldPictureNames,
                                 int code, PictureSlot& slot) {
  const std::string file = PictureCodeFile(shell.Pictures(), worldPictureNames, code);
  // A code past the world's list names no file: it cannot be opened.
  if (file.empty()) return kBitmapCannotOpen;
  Surface loaded;
  const BitmapFileResult result = LoadBitmapFile(shell, file, loaded);
  if (result != kBitmapLoaded) return result;
  slot.width = loaded.Width();
  slot.height = loaded.Height();
  slot.bitmap = std::move(loaded);
  slot.code = code;
  return result;
}

void AssignHolePictures(GameShell& shell, const std::array<uint8_t, 4>& codes,
                        const std::vector<std::string>& worldPictureNames, HolePictures& pictures) {
  const PictureTables& tables = shell.Pictures();
  std::array<bool, 4> inUse{};
  pictures.slotOfCode.fill(-1);

  // 1. Keep the slots that already show one of the codes' files.
  for (int i = 0; i < 4; ++i) {
    for (int s = 0; s < 4; ++s) {
      const PictureSlot& slot = pictures.slots[s];
      if (slot.HasPicture() && SamePictureFile(tables, slot.code, codes[i])) {
        inUse[s] = true;
        pictures.slotOfCode[i] = s;
        break;
      }
    }
  }

  // 2. Share with an earlier code of the same file, or load into the first free slot.
  for (int i = 0; i < 4; ++i) {
    if (pictures.slotOfCode[i] >= 0) continue;
    int earlier = -1;
    for (int k = 0; k < i && earlier < 0; ++k)
      if (SamePictureFile(tables, codes[k], codes[i])) earlier = k;
    if (earlier >= 0) {
      // A file that failed to load for the earlier code is not tried again.
      pictures.slotOfCode[i] = pictures.slotOfCode[earlier];
      continue;
    }
    for (int s = 0; s < 4; ++s) {
      if (inUse[s]) continue;
      if (FillPictureSlot(shell, worldPictureNames, codes[i], pictures.slots[s]) == kBitmapLoaded) {
        inUse[s] = true;
        pictures.slotOfCode[i] = s;
      }
      break;
    }
  }
}

}  // namespace b3
