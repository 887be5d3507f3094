/*
 * Checks Surface's clipping, its AND/OR sprite masking, nearest-pixel stretching and mirroring,
 * lines with a pen width, and a PNG written and read back unchanged.
 */
#include "game/platform/surface.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/platform/png.h"

namespace b3 {
namespace {

constexpr Rgb kRed = MakeRgb(255, 0, 0);
constexpr Rgb kBlue = MakeRgb(0, 0, 255);

TEST(Surface, BlitClipsOnEverySide) {
  Surface src(4, 4, kRed);
  Surface dst(6, 6, 0);
  // Source columns 0 and 1 fall left of the frame and are dropped; only rows 4 and 5 of the
  // destination exist.
  dst.Blit(-2, 4, 4, 4, src, 0, 0);  // hangs off the left and the bottom
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(dst.Pixel(x, y), (x < 2 && y >= 4) ? kRed : 0u) << x << "," << y;
  dst.Blit(100, 100, 4, 4, src, 0, 0);  // entirely outside: nothing happens
  // From (3, 3) the 4 x 4 source has one pixel left, so w and h clip to 1 and only (0, 0) turns
  // red.
  dst.Blit(0, 0, 10, 10, src, 3, 3);    // only one source pixel exists
  EXPECT_EQ(dst.Pixel(0, 0), kRed);
  EXPECT_EQ(dst.Pixel(1, 0), 0u);
}

TEST(Surface, MaskAndPictureMakeASprite) {
  // Mask white where transparent, black where opaque; picture black where transparent.
  Surface mask(2, 1), picture(2, 1);
  mask.SetPixel(0, 0, 0xFFFFFF);
  mask.SetPixel(1, 0, 0);
  picture.SetPixel(0, 0, 0);
  picture.SetPixel(1, 0, kRed);
  Surface dst(2, 1, kBlue);
  // AND with white keeps the blue under the transparent pixel, and AND with black clears the
  // opaque one. OR then paints the picture into the cleared pixel only.
  dst.Blit(0, 0, 2, 1, mask, 0, 0, Rop::kAnd);
  dst.Blit(0, 0, 2, 1, picture, 0, 0, Rop::kOr);
  EXPECT_EQ(dst.Pixel(0, 0), kBlue);
  EXPECT_EQ(dst.Pixel(1, 0), kRed);
}

TEST(Surface, StretchScalesAndMirrors) {
  Surface src(2, 1);
  src.SetPixel(0, 0, kRed);
  src.SetPixel(1, 0, kBlue);
  Surface dst(8, 2, 0);
  // Doubling 2 x 1 to 4 x 2: destination column x takes source column x * 2 / 4, so columns 0 and
  // 1 are red and 2 and 3 blue, on both rows.
  dst.StretchBlit(0, 0, 4, 2, src, 0, 0, 2, 1);
  EXPECT_EQ(dst.Pixel(0, 1), kRed);
  EXPECT_EQ(dst.Pixel(1, 0), kRed);
  EXPECT_EQ(dst.Pixel(2, 0), kBlue);
  EXPECT_EQ(dst.Pixel(3, 1), kBlue);
  // Mirrored: drawn at x + width with a negative width covers x .. x + width - 1.
  dst.Fill(0);
  dst.StretchBlit(4 + 4, 0, -4, 1, src, 0, 0, 2, 1);
  EXPECT_EQ(dst.Pixel(3, 0), 0u);
  EXPECT_EQ(dst.Pixel(4, 0), kBlue);
  EXPECT_EQ(dst.Pixel(5, 0), kBlue);
  EXPECT_EQ(dst.Pixel(6, 0), kRed);
  EXPECT_EQ(dst.Pixel(7, 0), kRed);
}

TEST(Surface, LineWithPenWidth) {
  Surface s(10, 10, 0);
  // Pen 3 paints rows 4 .. 6 around y = 5, so rows 2 and 7 stay black.
  s.Line(1, 5, 8, 5, kRed, 3);
  EXPECT_EQ(s.Pixel(1, 4), kRed);
  EXPECT_EQ(s.Pixel(8, 6), kRed);
  EXPECT_EQ(s.Pixel(5, 2), 0u);
  EXPECT_EQ(s.Pixel(5, 7), 0u);
}

TEST(Png, RoundTripsExactly) {
  Surface s(37, 11);
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 37; ++x) s.SetPixel(x, y, MakeRgb(x * 7, y * 23, (x ^ y) * 5));
  const auto path = std::filesystem::temp_directory_path() / "b3_png_test.png";
  ASSERT_TRUE(WritePng(s, path));
  auto back = ReadPng(path);
  ASSERT_TRUE(back);
  EXPECT_TRUE(*back == s);
  std::filesystem::remove(path);
  std::string error;
  // With the file removed, reading fails and fills in `error`.
  EXPECT_FALSE(ReadPng(path, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace b3
