/*
 * Turns 32 x 32 palette-indexed terrain pictures into Surface bitmaps. BuildTilePictures draws
 * each plain picture in full, and each masked picture twice: once in colour with its transparent
 * pixels black and once as a mask, so a caller can AND the mask and then OR the picture over the
 * ground.
 */
#include "game/graphics/indexed_picture.h"

#include "game/graphics/bitmap/palette.h"
#include "game/graphics/sprite.h"

namespace b3 {

void DrawIndexedPicture(Surface& destination, int x0, int y0, const Picture& picture, int transparent) {
  for (int y = 0; y < Picture::kSize; ++y) {
    for (int x = 0; x < Picture::kSize; ++x) {
      int i = picture.pixels[Picture::IndexOf(x, y)];
      // Blacking these pixels lets the OR step leave the ground unchanged where the mask kept it.
      if (i == transparent) i = 0;
      destination.SetPixel(x0 + x, y0 + y, PaletteColour(i));
    }
  }
}

void DrawIndexedMask(Surface& destination, int x0, int y0, const MaskedPicture& picture) {
  for (int y = 0; y < Picture::kSize; ++y) {
    for (int x = 0; x < Picture::kSize; ++x) {
      const bool clear = picture.pixels[Picture::IndexOf(x, y)] == picture.transparent;
      destination.SetPixel(x0 + x, y0 + y, clear ? kMaskTransparent : kMaskOpaque);
    }
  }
}

void BuildTilePictures(const TerrainSet& set, TilePictures& tiles) {
  constexpr int kSize = Picture::kSize;
  // Resizing the vectors first makes them shrink as well as grow to the set's counts.
  tiles.pictures.resize(set.pictures.size());
  for (size_t i = 0; i < set.pictures.size(); ++i) {
    tiles.pictures[i].Resize(kSize, kSize);
    // -1 matches no pixel index, so every pixel keeps its colour.
    DrawIndexedPicture(tiles.pictures[i], 0, 0, set.pictures[i], -1);
  }
  tiles.maskedPictures.resize(set.maskedPictures.size());
  // Masks and coloured pictures stay parallel: index i of both belongs to masked picture i.
  tiles.masks.resize(set.maskedPictures.size());
  for (size_t i = 0; i < set.maskedPictures.size(); ++i) {
    const MaskedPicture& masked = set.maskedPictures[i];
    tiles.maskedPictures[i].Resize(kSize, kSize);
    DrawIndexedPicture(tiles.maskedPictures[i], 0, 0, masked, masked.transparent);
    tiles.masks[i].Resize(kSize, kSize);
    DrawIndexedMask(tiles.masks[i], 0, 0, masked);
  }
}

}  // namespace b3
