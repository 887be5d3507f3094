#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/core/game_shell.h"
#include "game/graphics/bitmap_file.h"
#include "game/platform/surface.h"

namespace b3 {

// Picture codes of 200 and above name the current world's own picture files.
constexpr int kWorldPictureCodeBase = 200;

// One of the four picture slots of the game window: a loaded scenery picture and the
// code it was loaded for.
struct PictureSlot {
  int code = -1;  // the picture code (a byte); -1 before anything was loaded
  int width = 0;
  int height = 0;
  Surface bitmap;

  bool HasPicture() const { return !bitmap.Empty(); }
};

// The picture slots and, for each of the current hole's four picture codes (one per cast
// direction: up, down, right, left), the slot that shows it or -1.
struct HolePictures {
  std::array<PictureSlot, 4> slots;
  std::array<int, 4> slotOfCode{-1, -1, -1, -1};

  // The picture for a cast direction 0-3, or nullptr when it has none.
  const PictureSlot* ForDirection(int direction) const;
};

// True when two picture codes show the same file: below 200 through the picture-file slot
// they map to, from 200 on only the same code.
bool SamePictureFile(const PictureTables& tables, int a, int b);

// The file name of a picture code: the world's picture file for codes 200 and above
// (empty when the world has no such picture), else the file of the code's slot.
std::string PictureCodeFile(const PictureTables& tables, const std::vector<std::string>& worldPictureNames,
                            int code);

// Loads the file of `code` into `slot`; returns the result of LoadBitmapFile. On failure
// the slot keeps what it held.
BitmapFileResult FillPictureSlot(GameShell& shell, const std::vector<std::string>& worldPictureNames,
                                 int code, PictureSlot& slot);

// Makes sure the hole's four picture codes are loaded: a slot that already shows a code's
// file is kept, codes that show the same file share one slot, the others are loaded into
// the free slots.
void AssignHolePictures(GameShell& shell, const std::array<uint8_t, 4>& codes,
                        const std::vector<std::string>& worldPictureNames, HolePictures& pictures);

}  // namespace b3
