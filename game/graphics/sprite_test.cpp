/*
 * Checks that MakeSprite makes the key colour transparent and black. It also checks that
 * DrawSprite's single pass gives the same pixels as a mask AND blit followed by a picture OR blit,
 * at every fish scale, mirrored or not, and compares its output with a golden image.
 */
#include "game/graphics/sprite.h"

#include <gtest/gtest.h>

#include "game/graphics/golden_image.h"

namespace b3 {
namespace {

constexpr Rgb kKey = MakeRgb(255, 0, 255);
constexpr Rgb kBody = MakeRgb(40, 160, 60);
constexpr Rgb kEye = MakeRgb(250, 250, 0);
constexpr Rgb kWater = MakeRgb(0, 0, 128);

// A small arrow-shaped "fish" facing left on the key colour, with a key-coloured hole.
Surface ArrowPicture() {
  Surface s(12, 7, kKey);
  for (int x = 0; x < 12; ++x)
    for (int y = 0; y < 7; ++y)
      if (std::abs(y - 3) * 2 <= x) s.SetPixel(x, y, kBody);
  s.SetPixel(3, 3, kEye);
  s.SetPixel(8, 3, kKey);  // the key colour inside the body is transparent too
  return s;
}

TEST(MakeSprite, KeyColourBecomesMaskAndBlack) {
  const Sprite sprite = MakeSprite(ArrowPicture());
  ASSERT_EQ(sprite.width, 12);
  ASSERT_EQ(sprite.height, 7);
  EXPECT_EQ(sprite.picture.Pixel(0, 0), 0u);
  EXPECT_EQ(sprite.mask.Pixel(0, 0), kMaskTransparent);
  EXPECT_EQ(sprite.picture.Pixel(3, 3), kEye);
  EXPECT_EQ(sprite.mask.Pixel(3, 3), kMaskOpaque);
  EXPECT_EQ(sprite.mask.Pixel(8, 3), kMaskTransparent);
  // A picture with no pixels gives a sprite that does not exist.
  EXPECT_FALSE(MakeSprite(Surface()).Exists());
}

TEST(DrawSprite, EqualsMaskAndThenPictureOr) {
  const Sprite sprite = MakeSprite(ArrowPicture());
  for (float scale : {0.5f, 1.0f, 2.0f, 3.0f}) {
    for (bool mirrored : {false, true}) {
      Surface fast(50, 30, kWater), slow(50, 30, kWater);
      // Starting at x = -3 clips the sprite's left columns in every case.
      DrawSprite(fast, -3, 4, sprite, scale, mirrored);
      const int w = static_cast<int>(12 * scale), h = static_cast<int>(7 * scale);
      // The two-blit reference mirrors by starting at the right edge with a negative width.
      const int dx = mirrored ? -3 + w : -3, dw = mirrored ? -w : w;
      slow.StretchBlit(dx, 4, dw, h, sprite.mask, 0, 0, 12, 7, Rop::kAnd);
      slow.StretchBlit(dx, 4, dw, h, sprite.picture, 0, 0, 12, 7, Rop::kOr);
      EXPECT_EQ(fast, slow) << scale << " " << mirrored;
    }
  }
}

TEST(DrawSprite, ScaledAndMirroredMatchGoldenImage) {
  const Sprite sprite = MakeSprite(ArrowPicture());
  Surface s(120, 40, kWater);
  DrawSprite(s, 2, 2, sprite, 1.0f, false);
  DrawSprite(s, 2, 14, sprite, 1.0f, true);
  DrawSprite(s, 20, 2, sprite, 0.5f, false);
  DrawSprite(s, 30, 2, sprite, 2.0f, true);
  DrawSprite(s, 60, 2, sprite, 3.0f, false);
  DrawSprite(s, 110, 20, sprite, 2.0f, true);  // hangs off the right edge
  golden::ExpectMatchesGolden(s, "sprites_scaled_mirrored");
  // Mirrored, the head (eye) is on the right.
  EXPECT_EQ(s.Pixel(2 + 3, 2 + 3), kEye);
  // The eye at column 3 lands at 12 - 1 - 3 = 8 when mirrored.
  EXPECT_EQ(s.Pixel(2 + 8, 14 + 3), kEye);
}

TEST(DrawSprite, TinyScaleDrawsNothing) {
  const Sprite sprite = MakeSprite(ArrowPicture());
  Surface s(20, 20, kWater);
  // 12 * 0.05 = 0.6 truncates to width 0, so DrawSprite returns before touching the surface.
  DrawSprite(s, 0, 0, sprite, 0.05f, false);
  EXPECT_EQ(s, Surface(20, 20, kWater));
}

}  // namespace
}  // namespace b3
