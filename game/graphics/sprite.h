#pragma once

#include "game/platform/surface.h"

namespace b3 {

// A picture with its mask: the mask is white where the picture is transparent and black
// where it is opaque; transparent pixels of the picture are black. Drawn by ANDing the
// mask into the destination and ORing the picture over it.
struct Sprite {
  Surface picture;
  Surface mask;
  int width = 0;
  int height = 0;

  bool Exists() const { return width > 0 && height > 0; }
};

constexpr Rgb kMaskTransparent = 0xFFFFFF;
constexpr Rgb kMaskOpaque = 0x000000;

// Makes a sprite of a loaded picture whose top-left pixel has the transparent colour:
// every pixel of that colour (inside the picture too) becomes transparent.
Sprite MakeSprite(const Surface& loaded);

// Draws a sprite at (x, y), width x scale by height x scale pixels (fractions dropped).
// Mirrored (a fish swimming to the right) flips the picture horizontally over the same
// area. Clipped to the destination.
void DrawSprite(Surface& destination, int x, int y, const Sprite& sprite, float scale, bool mirrored);

}  // namespace b3
