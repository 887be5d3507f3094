/*
 * Builds the bait sprite set by decoding one compiled-in bitmap per slot, and maps a bait or lure
 * code to a sprite slot through a constant table of inclusive code ranges. BuildBaitSprites fills
 * a BaitSprites before it is drawn from; BaitPictureSlot reads only the table and does not need
 * built sprites.
 */
#include "game/graphics/bait_sprites.h"

#include "game/graphics/bitmap/bitmap_format.h"
#include "game/graphics/resources/picture_resources.h"

namespace b3 {

namespace {

// Codes first..last show sprite slot `slot`; codes not listed show slot 1.
struct BaitPictureRange {
  int first;
  int last;
  int slot;
};
// Ranges are inclusive and searched front to back, so the first range holding a code decides its
// slot; codes in no range, such as 9 or 17, fall through to kDefaultBaitSlot.
constexpr BaitPictureRange kBaitPictureRanges[] = {
    {0, 1, 2},      {2, 2, 6},      {3, 3, 2},      {4, 6, 3},      {7, 8, 20},     {10, 10, 7},
    {11, 12, 5},    {13, 13, 4},    {14, 15, 31},   {16, 16, 9},    {18, 18, 10},   {19, 20, 28},
    {21, 21, 2},    {22, 24, 9},    {25, 25, 8},    {26, 26, 6},    {27, 27, 7},    {28, 29, 8},
    {31, 31, 28},   {32, 38, 10},   {39, 47, 21},   {49, 49, 20},   {50, 53, 10},   {54, 54, 21},
    {55, 56, 4},    {57, 57, 18},   {58, 58, 10},   {59, 59, 17},   {61, 61, 3},    {62, 62, 21},
    {63, 63, 28},   {64, 68, 23},   {69, 74, 27},   {75, 75, 23},   {76, 78, 12},   {79, 85, 24},
    {86, 86, 25},   {87, 87, 17},   {88, 93, 25},   {94, 96, 13},   {97, 100, 25},  {101, 102, 13},
    {103, 105, 26}, {106, 107, 14}, {108, 108, 26}, {109, 109, 14}, {110, 110, 26}, {111, 111, 14},
    {112, 119, 15}, {120, 124, 16}, {125, 125, 18}, {126, 131, 16}, {132, 132, 18}, {133, 139, 16},
    {140, 140, 25}, {141, 144, 16}, {145, 145, 3},  {146, 146, 20}, {147, 147, 3},  {151, 151, 8},
    {152, 152, 5},  {153, 153, 17}, {154, 155, 28}, {159, 159, 12}, {160, 162, 22}, {163, 163, 12},
    {164, 165, 22}, {166, 177, 12}, {179, 179, 0},  {180, 180, 25}, {181, 181, 15}, {184, 185, 26},
    {186, 186, 24}, {192, 192, 12}, {193, 193, 24}, {194, 194, 15}, {195, 195, 25}, {196, 196, 18},
    {197, 197, 12}, {198, 198, 25}, {200, 200, 12}, {218, 218, 12}, {222, 222, 12}, {225, 225, 12},
    {230, 255, 11},
};

constexpr int kDefaultBaitSlot = 1;

}  // namespace

void BuildBaitSprites(BaitSprites& baits) {
  for (size_t i = 0; i < baits.sprites.size(); ++i) {
    Surface picture;
    // A picture that fails to decode leaves an empty default Sprite in its slot instead of
    // stopping the loop, so built becomes true even when some slots are empty.
    if (DecodeBitmapFile(PictureResource(kBaitResourceNumbers[i]), &picture) == BitmapDecode::kOk)
      baits.sprites[i] = MakeSprite(picture);
    else
      baits.sprites[i] = Sprite();
  }
  baits.built = true;
}

// Example: code 40 lies in 39-47 and gives slot 21; code 300 matches no range and gives slot 1.
int BaitPictureSlot(int code) {
  for (const auto& r : kBaitPictureRanges)
    if (code >= r.first && code <= r.last) return r.slot;
  return kDefaultBaitSlot;
}

}  // namespace b3
