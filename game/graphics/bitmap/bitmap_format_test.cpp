/*
 * Checks the bitmap reader and writers against each other: small pictures are encoded with
 * EncodeBitmap24 or EncodeIndexedBitmap, some header fields are overwritten at their byte offsets,
 * and DecodeBitmapFile must give the expected BitmapDecode and pixels. A parameterised suite runs
 * the crafted byte cases; plain tests check row order, colour tables, 32-bit input and the game
 * palette.
 */
#include "game/graphics/bitmap/bitmap_format.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/graphics/bitmap/palette.h"

namespace b3 {
namespace {

constexpr Rgb kRed = MakeRgb(255, 0, 0);
constexpr Rgb kGreen = MakeRgb(0, 255, 0);
constexpr Rgb kBlue = MakeRgb(0, 0, 255);
constexpr Rgb kWhite = MakeRgb(255, 255, 255);

// Writes v little-endian at byte offset at; the cases below patch offset 2 (total size), 10 (pixel
// offset), 14 (information header size), 18 (width), 22 (height), 28 (bits per pixel) and 30
// (compression).
void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void PutU16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// A 3 x 2 picture: top row red, green, blue; bottom row white, black, red.
Surface SmallPicture() {
  Surface s(3, 2);
  const Rgb colours[6] = {kRed, kGreen, kBlue, kWhite, 0, kRed};
  for (int i = 0; i < 6; ++i) s.SetPixel(i % 3, i / 3, colours[i]);
  return s;
}

// 78 bytes: a 54-byte header and two 12-byte rows of 9 pixel bytes plus 3 padding.
std::vector<uint8_t> Small24() { return EncodeBitmap24(SmallPicture()); }

// The same picture as an indexed file of the given depth.
std::vector<uint8_t> SmallIndexed(int bpp, size_t tableSize) {
  // Entries past those set below keep a filler colour that no index of these pictures reaches.
  std::vector<Rgb> table(tableSize, MakeRgb(1, 2, 3));
  table[0] = kRed;
  table[1] = kWhite;
  if (tableSize > 2) table[2] = kGreen;
  if (tableSize > 3) table[3] = kBlue;
  if (tableSize > 4) table[4] = 0;
  // Depth 1 can only index two colours: red and white alternate.
  const std::vector<uint8_t> indices =
      bpp == 1 ? std::vector<uint8_t>{0, 1, 0, 1, 0, 1} : std::vector<uint8_t>{0, 2, 3, 1, 4, 0};
  return EncodeIndexedBitmap(3, 2, bpp, table, indices);
}

struct Case {
  std::string name;
  std::function<std::vector<uint8_t>()> make;
  BitmapDecode expected;
};

// Test names show the case's name, not the bytes of the record.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class BitmapFileCases : public testing::TestWithParam<Case> {};

TEST_P(BitmapFileCases, DecodeGivesTheExpectedResult) {
  const auto bytes = GetParam().make();
  Surface picture;
  EXPECT_EQ(DecodeBitmapFile(bytes, &picture), GetParam().expected);
  if (GetParam().expected == BitmapDecode::kOk) {
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_EQ(picture.Height(), 2);
  }
}

std::vector<Case> Cases() {
  using D = BitmapDecode;
  return {
      {"NotBM",
       [] {
         auto b = Small24();
         b[0] = 'P';
         return b;
       },
       D::kNotABitmap},
      {"Empty", [] { return std::vector<uint8_t>{}; }, D::kNotABitmap},
      {"FileHeaderCutShort",
       [] {
         auto b = Small24();
         // Ten bytes cannot hold the 14-byte file header, so decoding stops before any field is
         // read.
         b.resize(10);
         return b;
       },
       D::kNotABitmap},
      {"TwentyFourBitNoTable", [] { return Small24(); }, D::kOk},
      {"EightBit256Colours", [] { return SmallIndexed(8, 256); }, D::kOk},
      {"EightBitShortTable", [] { return SmallIndexed(8, 5); }, D::kOk},
      {"FourBit", [] { return SmallIndexed(4, 16); }, D::kOk},
      {"OneBit", [] { return SmallIndexed(1, 2); }, D::kOk},
      {"PixelsTruncated",
       [] {
         auto b = Small24();
         // Cutting 5 bytes leaves a 59-byte window, short of the 61 bytes the pixel check needs.
         b.resize(b.size() - 5);
         return b;
       },
       D::kNotCreated},
      {"InfoHeaderTruncated",
       [] {
         auto b = Small24();
         // Thirty bytes leave a 16-byte window, far less than the 40-byte information header
         // claims.
         b.resize(30);
         return b;
       },
       D::kNotCreated},
      {"TotalSizeTooSmall",
       [] {
         auto b = Small24();
         // A 60-byte total leaves a 46-byte window, under the 61 bytes the pixels need.
         PutU32(b, 2, 60);
         return b;
       },
       D::kNotCreated},
      {"TotalSizeBelowHeader",
       [] {
         auto b = Small24();
         PutU32(b, 2, 3);
         return b;
       },
       D::kNotCreated},
      {"TotalSizeLargerThanFile",
       [] {
         auto b = Small24();
         PutU32(b, 2, 0x7FFFFFFF);
         return b;
       },
       D::kOk},
      {"OffsetPastEnd",
       [] {
         auto b = Small24();
         // The huge offset implies a colour table far larger than the window, refused before the
         // table is read.
         PutU32(b, 10, 0xFFFFFFF0u);
         return b;
       },
       D::kNotCreated},
      {"OffsetInsideHeader",
       [] {
         auto b = Small24();
         // An offset of 20 puts the pixel data inside the headers: 20 - 40 - 14 is negative.
         PutU32(b, 10, 20);
         return b;
       },
       D::kNotCreated},
      {"HugeInfoHeader",
       [] {
         auto b = Small24();
         PutU32(b, 14, 0xFFFFFFFFu);
         return b;
       },
       D::kNotCreated},
      {"TinyInfoHeader",
       [] {
         auto b = Small24();
         PutU32(b, 14, 12);
         return b;
       },
       D::kNotCreated},
      {"Compressed",
       [] {
         auto b = SmallIndexed(8, 256);
         PutU32(b, 30, 1);
         return b;
       },
       D::kNotCreated},
      {"SixteenBit",
       [] {
         auto b = Small24();
         PutU16(b, 28, 16);
         return b;
       },
       D::kNotCreated},
      {"ZeroWidth",
       [] {
         auto b = Small24();
         PutU32(b, 18, 0);
         return b;
       },
       D::kNotCreated},
      {"NegativeWidth",
       [] {
         auto b = Small24();
         PutU32(b, 18, 0xFFFFFFFDu);
         return b;
       },
       D::kNotCreated},
      {"HugeHeight",
       [] {
         auto b = Small24();
         PutU32(b, 22, 0x40000000u);
         return b;
       },
       D::kNotCreated},
      {"MostNegativeHeight",
       [] {
         auto b = Small24();
         PutU32(b, 22, 0x80000000u);
         return b;
       },
       D::kNotCreated},
      {"WidthLargerThanData",
       [] {
         auto b = Small24();
         // A width of 5000 needs a 15000-byte stride, far more than the file holds.
         PutU32(b, 18, 5000);
         return b;
       },
       D::kNotCreated},
  };
}

INSTANTIATE_TEST_SUITE_P(Crafted, BitmapFileCases, testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

TEST(BitmapFile, TwentyFourBitRowsAreBottomUp) {
  Surface picture;
  ASSERT_EQ(DecodeBitmapFile(Small24(), &picture), BitmapDecode::kOk);
  EXPECT_EQ(picture, SmallPicture());
}

TEST(BitmapFile, IndexedPicturesUseTheirColourTable) {
  for (int bpp : {4, 8}) {
    Surface picture;
    ASSERT_EQ(DecodeBitmapFile(SmallIndexed(bpp, 16), &picture), BitmapDecode::kOk);
    EXPECT_EQ(picture, SmallPicture()) << bpp;
  }
  Surface oneBit;
  ASSERT_EQ(DecodeBitmapFile(SmallIndexed(1, 2), &oneBit), BitmapDecode::kOk);
  EXPECT_EQ(oneBit.Pixel(0, 0), kRed);
  EXPECT_EQ(oneBit.Pixel(1, 0), kWhite);
  EXPECT_EQ(oneBit.Pixel(1, 1), kRed);
}

TEST(BitmapFile, ColourTableSizeComesFromThePixelOffset) {
  // A table of 3 entries: index 3 (blue) and 4 (black) lie past it and show black.
  Surface picture;
  ASSERT_EQ(DecodeBitmapFile(SmallIndexed(8, 3), &picture), BitmapDecode::kOk);
  EXPECT_EQ(picture.Pixel(1, 0), kGreen);
  EXPECT_EQ(picture.Pixel(2, 0), 0u);
  EXPECT_EQ(picture.Pixel(0, 1), kWhite);
}

TEST(BitmapFile, NegativeHeightMeansTopDownRows) {
  auto b = Small24();
  // Height -2 makes the first stored row, which the encoder wrote from the picture's bottom row,
  // the top row.
  PutU32(b, 22, static_cast<uint32_t>(-2));
  Surface picture;
  ASSERT_EQ(DecodeBitmapFile(b, &picture), BitmapDecode::kOk);
  EXPECT_EQ(picture.Pixel(0, 0), kWhite);
  EXPECT_EQ(picture.Pixel(0, 1), kRed);
}

TEST(BitmapFile, ThirtyTwoBitPicturesLoad) {
  // 1 x 1, 32 bits: blue, green, red, unused.
  auto b = Small24();
  // The pixel offset stays 54, so there is no table; a total of 58 leaves a 44-byte window holding
  // exactly the 40-byte header and the single 4-byte row.
  b.resize(54 + 4);
  PutU32(b, 2, 58);
  PutU32(b, 18, 1);
  PutU32(b, 22, 1);
  PutU16(b, 28, 32);
  b[54] = 0x30;
  b[55] = 0x20;
  b[56] = 0x10;
  Surface picture;
  ASSERT_EQ(DecodeBitmapFile(b, &picture), BitmapDecode::kOk);
  EXPECT_EQ(picture.Pixel(0, 0), MakeRgb(0x10, 0x20, 0x30));
}

TEST(GamePalette, KeepsTheTabledColoursAndFlags) {
  EXPECT_EQ(PaletteColour(0), 0u);
  EXPECT_EQ(PaletteColour(4), 0x000080u);  // the screensaver's default water
  EXPECT_EQ(PaletteColour(99), 0xFFA559u);
  EXPECT_EQ(PaletteColour(255), 0xFFFFFFu);
  const LogicalPalette palette = CreateGamePalette();
  EXPECT_EQ(palette.entries[9].flags, 0);
  EXPECT_EQ(palette.entries[10].flags, kPaletteNoCollapse);
  EXPECT_EQ(palette.entries[245].flags, kPaletteNoCollapse);
  EXPECT_EQ(palette.entries[246].flags, 0);
  EXPECT_EQ(palette.entries[246].blue, 0xF0);
  int ready = 0;
  // The first call creates the palette and sets the marker; the second finds it set and returns
  // false.
  EXPECT_TRUE(PreparePaletteForPaint(ready));
  EXPECT_EQ(ready, 47);
  EXPECT_FALSE(PreparePaletteForPaint(ready));
}

}  // namespace
}  // namespace b3
