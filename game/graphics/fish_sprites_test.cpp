/*
 * Tests the compiled-in fish and bait pictures, the resource-number lookup, and the choice between
 * a world species' own picture file and its base species' sprite.
 */
#include "game/graphics/fish_sprites.h"

#include <gtest/gtest.h>

#include "game/base/files.h"
#include "game/graphics/bait_sprites.h"
#include "game/graphics/bitmap/bitmap_format.h"
#include "game/graphics/resources/picture_resources.h"
#include "game/testing/test_shell.h"

namespace b3 {
namespace {

// The pictures compiled into the program make whole sprites: a transparent top-left
// corner and a fair part of the picture opaque.
TEST(FishSprites, EverySpeciesHasAPicture) {
  FishSprites fish;
  BuildFishSprites(fish);
  ASSERT_TRUE(fish.built);
  for (int s = 0; s < 64; ++s) {
    const Sprite& sprite = fish.sprites[s];
    ASSERT_TRUE(sprite.Exists()) << "species " << s;
    EXPECT_EQ(sprite.mask.Pixel(0, 0), kMaskTransparent) << s;
    int opaque = 0;
    for (Rgb m : sprite.mask.Pixels()) opaque += m == kMaskOpaque;
    // More than an eighth of the pixels must be opaque: a 40 x 20 sprite needs over 100.
    EXPECT_GT(opaque, sprite.width * sprite.height / 8) << s;
  }
}

TEST(BaitSprites, EverySlotHasAPictureAndTheTableGivesSlots) {
  BaitSprites baits;
  BuildBaitSprites(baits);
  for (int i = 0; i < 32; ++i) EXPECT_TRUE(baits.sprites[i].Exists()) << "slot " << i;
  // Both slots list resource 273.
  EXPECT_EQ(kBaitResourceNumbers[10], kBaitResourceNumbers[19]);
  EXPECT_EQ(BaitPictureSlot(0), 2);
  EXPECT_EQ(BaitPictureSlot(9), 1);  // not listed: slot 1
  EXPECT_EQ(BaitPictureSlot(14), 31);
  EXPECT_EQ(BaitPictureSlot(179), 0);  // the bare hook
  EXPECT_EQ(BaitPictureSlot(229), 1);
  EXPECT_EQ(BaitPictureSlot(230), 11);
  EXPECT_EQ(BaitPictureSlot(255), 11);
}

TEST(PictureResource, UnknownNumbersAreEmpty) {
  EXPECT_TRUE(PictureResource(0).empty());
  EXPECT_TRUE(PictureResource(208).empty());
  // 225 is the entry of kFishResourceNumbers for base species 23, the species used below.
  EXPECT_FALSE(PictureResource(225).empty());  // the largemouth bass
}

TEST(WorldFishSprite, OwnPictureOrTheBaseSpecies) {
  const auto dir = std::filesystem::path(B3_BINARY_DIR) / "test-data" / "world-fish";
  std::filesystem::create_directories(dir);
  // A 5-wide picture, so a width of 5 proves the own file was used and not species 23's sprite.
  ASSERT_TRUE(WriteFileAtomically(dir / "mine.bmp", EncodeBitmap24(Surface(5, 3, 0x00FF00))));
  testing::TestShell shell(dir);
  FishSprites fish;
  BuildFishSprites(shell, fish);
  EXPECT_TRUE(HasOwnFishPicture("mine.bmp"));
  EXPECT_FALSE(HasOwnFishPicture("None"));
  EXPECT_EQ(WorldFishSprite(shell, fish, "mine.bmp", 23).width, 5);
  EXPECT_EQ(WorldFishSprite(shell, fish, "None", 23).width, FishSprite(fish, 23).width);
  // A name with a "." whose file is not there cannot be opened, so the base species is drawn.
  EXPECT_EQ(WorldFishSprite(shell, fish, "gone.bmp", 23).width, FishSprite(fish, 23).width);
  // 64 is just past the last species, so the static empty sprite comes back.
  EXPECT_FALSE(FishSprite(fish, 64).Exists());
}

}  // namespace
}  // namespace b3
