#pragma once

#include <vector>

#include "game/data/picture.h"
#include "game/data/terrain_set.h"
#include "game/platform/surface.h"

namespace b3 {

// Draws a 32 x 32 terrain picture at (x0, y0) in the game palette's colours. Pixels of the
// `transparent` index are drawn black (index 0); -1 draws every pixel as it is.
void DrawIndexedPicture(Surface& destination, int x0, int y0, const Picture& picture, int transparent);

// Draws the mask of a masked picture at (x0, y0): white where the picture has its own
// transparent index, black elsewhere.
void DrawIndexedMask(Surface& destination, int x0, int y0, const MaskedPicture& picture);

// The bitmaps of a terrain set's pictures: one per picture, and a picture and a mask per
// masked picture (a masked picture is drawn like a sprite: mask AND, picture OR).
struct TilePictures {
  std::vector<Surface> pictures;
  std::vector<Surface> maskedPictures;
  std::vector<Surface> masks;
};

// Turns every picture of the set into 32 x 32 bitmaps; the arrays grow or shrink to the
// set's counts.
void BuildTilePictures(const TerrainSet& set, TilePictures& tiles);

}  // namespace b3
