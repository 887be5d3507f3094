/*
 * Tests the drawing of indexed pictures and their masks, the building of tile bitmaps from a
 * terrain set, and the one-time build of the standard set's tiles, partly against a golden image.
 */
#include "game/graphics/indexed_picture.h"

#include <gtest/gtest.h>

#include "game/graphics/bitmap/palette.h"
#include "game/graphics/golden_image.h"
#include "game/graphics/sprite.h"
#include "game/graphics/tile_pictures.h"
#include "game/testing/test_shell.h"

namespace b3 {
namespace {

// A tile with a diagonal, a border, a column stripe and a transparent blob: any mix-up of
// rows and columns shows.
MaskedPicture TestTile() {
  MaskedPicture p;
  p.transparent = 200;
  for (int x = 0; x < 32; ++x)
    for (int y = 0; y < 32; ++y) {
      // The base colour changes by 8 every four columns and by 1 every eight rows: (9, 17) gets 16
      // + 2 * 8 + 2 = 34, so swapped axes give other colours.
      uint8_t i = static_cast<uint8_t>(16 + (x / 4) * 8 + y / 8);
      if (x == y) i = 249;
      if (x == 0 || y == 0 || x == 31 || y == 31) i = 251;
      if (x == 5) i = 252;
      // A disc of radius under 5 around (20, 10) takes the transparent index; later checks read
      // (20, 10) for it.
      if ((x - 20) * (x - 20) + (y - 10) * (y - 10) < 25) i = 200;
      p.Set(x, y, i);
    }
  return p;
}

TEST(DrawIndexedPicture, ReadsColumnByColumn) {
  Picture p;
  // Pixels are stored column by column: 3 * 32 + 1 = 97.
  p.pixels[Picture::IndexOf(3, 1)] = 249;  // column 3, row 1: position 97
  EXPECT_EQ(Picture::IndexOf(3, 1), 97);
  Surface s(40, 40, 0x123456);
  DrawIndexedPicture(s, 4, 2, p, -1);
  EXPECT_EQ(s.Pixel(4 + 3, 2 + 1), 0xFF0000u);
  // The mirrored position still holds index 0, which is drawn black, so rows and columns were not
  // swapped.
  EXPECT_EQ(s.Pixel(4 + 1, 2 + 3), 0u);
  EXPECT_EQ(s.Pixel(3, 2), 0x123456u);  // outside the tile
}

TEST(DrawIndexedPicture, MinusOneDrawsEveryPixelAndTransparentDrawsBlack) {
  const MaskedPicture tile = TestTile();
  Surface all(32, 32), cut(32, 32, 0x777777);
  DrawIndexedPicture(all, 0, 0, tile, -1);
  DrawIndexedPicture(cut, 0, 0, tile, tile.transparent);
  EXPECT_EQ(all.Pixel(20, 10), PaletteColour(200));
  EXPECT_EQ(cut.Pixel(20, 10), 0u);
  // (1, 1) lies on the diagonal, which the border does not cover away from the edges.
  EXPECT_EQ(cut.Pixel(1, 1), PaletteColour(249));
}

TEST(DrawIndexedPicture, MatchesGoldenImages) {
  const MaskedPicture tile = TestTile();
  // Left: the whole tile; middle: with its transparent index; right: its mask; then the
  // three drawn like a map object over a grey ground, once hanging off the edge.
  Surface s(32 * 4 + 16, 32, 0x404040);
  DrawIndexedPicture(s, 0, 0, tile, -1);
  DrawIndexedPicture(s, 32, 0, tile, tile.transparent);
  DrawIndexedMask(s, 64, 0, tile);
  TerrainSet set;
  set.maskedPictures.push_back(tile);
  TilePictures tiles;
  BuildTilePictures(set, tiles);
  // The AND keeps the grey where the mask is white and clears the opaque part; the OR then adds
  // the colours there.
  s.Blit(96, 0, 32, 32, tiles.masks[0], 0, 0, Rop::kAnd);
  s.Blit(96, 0, 32, 32, tiles.maskedPictures[0], 0, 0, Rop::kOr);
  s.Blit(130, 0, 32, 32, tiles.masks[0], 0, 0, Rop::kAnd);
  s.Blit(130, 0, 32, 32, tiles.maskedPictures[0], 0, 0, Rop::kOr);
  golden::ExpectMatchesGolden(s, "indexed_picture");
}

TEST(BuildTilePictures, FollowsTheSetsCounts) {
  TerrainSet set;
  set.pictures.resize(3);
  set.pictures[2].Set(1, 2, 252);
  set.maskedPictures.push_back(TestTile());
  TilePictures tiles;
  BuildTilePictures(set, tiles);
  ASSERT_EQ(tiles.pictures.size(), 3u);
  ASSERT_EQ(tiles.maskedPictures.size(), 1u);
  ASSERT_EQ(tiles.masks.size(), 1u);
  EXPECT_EQ(tiles.pictures[2].Pixel(1, 2), PaletteColour(252));
  EXPECT_EQ(tiles.masks[0].Pixel(20, 10), kMaskTransparent);
  EXPECT_EQ(tiles.masks[0].Pixel(1, 1), kMaskOpaque);
  // Building again from a smaller set must shrink the arrays left from the first build.
  set.pictures.resize(1);
  set.maskedPictures.clear();
  BuildTilePictures(set, tiles);
  EXPECT_EQ(tiles.pictures.size(), 1u);
  EXPECT_TRUE(tiles.masks.empty());
}

}  // namespace
}  // namespace b3

namespace b3 {
namespace {

TEST(BuildDueTilePictures, BuildsTheStandardSetOnceWhenAskedFor) {
  testing::TestShell shell(std::filesystem::path(B3_BINARY_DIR));
  TerrainSet standard;
  StandardTilePictures tiles;
  standard.pictures.assign(2, Picture());
  standard.pictures[1].Set(0, 0, 249);
  BuildDueTilePictures(shell, tiles, standard);
  // Without a request the call builds nothing.
  EXPECT_FALSE(tiles.built);  // nobody asked yet
  RequestStandardTilePictures(tiles);
  BuildDueTilePictures(shell, tiles, standard);
  ASSERT_TRUE(tiles.built);
  ASSERT_EQ(tiles.tiles.pictures.size(), 2u);
  EXPECT_EQ(tiles.tiles.pictures[1].Pixel(0, 0), PaletteColour(249));
  standard.pictures.clear();
  // With `built` set, the cleared set is not read again, so the two tiles stay.
  BuildDueTilePictures(shell, tiles, standard);  // made once per run
  EXPECT_EQ(tiles.tiles.pictures.size(), 2u);
}

}  // namespace
}  // namespace b3
