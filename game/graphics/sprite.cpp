/*
 * Turns a loaded picture into a keyed picture and mask pair, and draws that pair scaled, mirrored
 * and clipped; DrawSprite reads both surfaces that MakeSprite made.
 */
#include "game/graphics/sprite.h"

#include <algorithm>
#include <vector>

namespace b3 {

Sprite MakeSprite(const Surface& loaded) {
  Sprite sprite;
  sprite.width = loaded.Width();
  sprite.height = loaded.Height();
  // A picture with no pixels gives an empty sprite, which DrawSprite skips.
  if (!sprite.width || !sprite.height) return sprite;
  sprite.picture = loaded;
  sprite.mask.Resize(sprite.width, sprite.height, kMaskOpaque);
  const Rgb key = loaded.Pixel(0, 0);
  for (int y = 0; y < sprite.height; ++y) {
    Rgb* picture = sprite.picture.Row(y);
    Rgb* mask = sprite.mask.Row(y);
    for (int x = 0; x < sprite.width; ++x) {
      if (picture[x] == key) {
        // Blacking the keyed pixels lets the OR leave in place whatever the AND kept of the
        // destination.
        picture[x] = 0;
        mask[x] = kMaskTransparent;
      }
    }
  }
  return sprite;
}

void DrawSprite(Surface& destination, int x, int y, const Sprite& sprite, float scale, bool mirrored) {
  if (!sprite.Exists()) return;
  // Fractions are dropped: width 12 at scale 0.5 gives 6, and at 0.05 it gives 0, so nothing is
  // drawn.
  const int w = static_cast<int>(static_cast<float>(sprite.width) * scale);
  const int h = static_cast<int>(static_cast<float>(sprite.height) * scale);
  if (w <= 0 || h <= 0) return;
  // The mask ANDed, then the picture ORed, both stretched from the whole sprite with the
  // nearest source pixel: done in one pass, pixel by pixel the same as two stretched blits.
  const int x0 = std::max(0, x), x1 = std::min(destination.Width(), x + w);
  const int y0 = std::max(0, y), y1 = std::min(destination.Height(), y + h);
  if (x0 >= x1 || y0 >= y1) return;
  std::vector<int> sourceX(static_cast<size_t>(x1 - x0));
  for (int dx = x0; dx < x1; ++dx) {
    // When mirrored, the first column x takes source offset w - 1.
    const int i = mirrored ? (x + w - 1 - dx) : (dx - x);
    // Offsets map back to the source by i * width / w in 64 bits; for example, width 12 at w = 24
    // takes i = 5 to column 2.
    sourceX[dx - x0] = static_cast<int>(static_cast<int64_t>(i) * sprite.width / w);
  }
  for (int dy = y0; dy < y1; ++dy) {
    const int sy = static_cast<int>(static_cast<int64_t>(dy - y) * sprite.height / h);
    const Rgb* picture = sprite.picture.Row(sy);
    const Rgb* mask = sprite.mask.Row(sy);
    Rgb* out = destination.Row(dy) + x0;
    // A white mask pixel keeps the destination, and a black one clears it for the picture.
    for (int i = 0; i < x1 - x0; ++i) out[i] = (out[i] & mask[sourceX[i]]) | picture[sourceX[i]];
  }
}

}  // namespace b3
