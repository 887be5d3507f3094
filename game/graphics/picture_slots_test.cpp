/*
 * Tests LoadBitmapFile, LoadSpriteFromFile and the hole picture-slot assignment against a data
 * folder made afresh for each test with small single-coloured 24-bit bitmaps. The test shell keeps
 * the messages shown and the files opened, so the tests check both the slots chosen and which
 * files each assignment read.
 */
#include "game/graphics/picture_slots.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/base/files.h"
#include "game/graphics/bitmap/bitmap_format.h"
#include "game/graphics/bitmap_file.h"
#include "game/testing/test_shell.h"

namespace b3 {
namespace {

namespace fs = std::filesystem;

// A data folder with a few small picture files, each of its own colour.
class PictureFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets a folder named after it, emptied first so files of earlier runs cannot change
    // the results.
    dir_ = fs::path(B3_BINARY_DIR) / "test-data" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Write("evscen0.b3", 0x336699, 8, 4);
    Write("evscen2.b3", 0x996633, 10, 5);
    Write("hwyb.b3", 0x808080, 12, 6);
    Write("own.bmp", 0x00FF00, 6, 3);
    // A file that exists but holds text, for the "not a bitmap" case.
    WriteFileAtomically(dir_ / "brn.b3", std::string("no picture here"));
    shell_ = std::make_unique<testing::TestShell>(dir_);
  }
  void Write(const std::string& name, Rgb colour, int w, int h) {
    const auto bytes = EncodeBitmap24(Surface(w, h, colour));
    ASSERT_TRUE(WriteFileAtomically(dir_ / name, bytes));
  }

  fs::path dir_;
  std::unique_ptr<testing::TestShell> shell_;
  // World picture codes 200 and 201 name these files; 202 is past the list.
  std::vector<std::string> world_ = {"own.bmp", "missing.bmp"};
};

TEST_F(PictureFiles, LoadBitmapFileGivesItsResultsAndMessages) {
  Surface loaded(1, 1, 0x123456);
  EXPECT_EQ(LoadBitmapFile(*shell_, "evscen2.b3", loaded), kBitmapLoaded);
  EXPECT_EQ(loaded.Width(), 10);
  EXPECT_EQ(loaded.Pixel(3, 3), 0x996633u);
  EXPECT_EQ(LoadBitmapFile(*shell_, "nothing.b3", loaded), kBitmapCannotOpen);
  EXPECT_TRUE(shell_->messages.empty());  // no message for a file that is not there
  EXPECT_EQ(LoadBitmapFile(*shell_, "brn.b3", loaded), kNotABitmapFile);
  ASSERT_EQ(shell_->messages.size(), 1u);
  EXPECT_EQ(shell_->messages[0], "brn.b3 is not a bitmap file!|stop");
  // The failed load of brn.b3 left the 10-wide picture from evscen2.b3 in place.
  EXPECT_EQ(loaded.Width(), 10);  // a failed load leaves the picture as it was

  auto cut = EncodeBitmap24(Surface(20, 20, 0xFF0000));
  // Half the file's bytes are cut off, which the test expects to give kBitmapNotCreated and its
  // message.
  cut.resize(cut.size() / 2);
  ASSERT_TRUE(WriteFileAtomically(dir_ / "cut.b3", cut));
  EXPECT_EQ(LoadBitmapFile(*shell_, "cut.b3", loaded), kBitmapNotCreated);
  EXPECT_EQ(shell_->messages.back(), "Bitmap not loaded?|stop");
}

TEST_F(PictureFiles, LoadSpriteFromFileKeysOnTheTopLeftPixel) {
  Surface picture(4, 2, 0x00FF00);
  picture.SetPixel(2, 1, 0xFF0000);
  ASSERT_TRUE(WriteFileAtomically(dir_ / "sprite.bmp", EncodeBitmap24(picture)));
  Sprite sprite;
  ASSERT_EQ(LoadSpriteFromFile(*shell_, "sprite.bmp", sprite), kBitmapLoaded);
  EXPECT_EQ(sprite.mask.Pixel(0, 0), kMaskTransparent);
  EXPECT_EQ(sprite.mask.Pixel(2, 1), kMaskOpaque);
  EXPECT_EQ(sprite.picture.Pixel(2, 1), 0xFF0000u);
  EXPECT_EQ(LoadSpriteFromFile(*shell_, "gone.bmp", sprite), kBitmapCannotOpen);
  EXPECT_EQ(sprite.width, 4);  // kept
}

TEST_F(PictureFiles, FourCodesOfOneFileFillOneSlot) {
  HolePictures pictures;
  // Code 10 loads evscen2.b3 into slot 0, the first free one; codes 11-13 find code 10 as an
  // earlier code of the same file and share its slot, so the file is opened once.
  AssignHolePictures(*shell_, {10, 11, 12, 13}, world_, pictures);  // all map to evscen2.b3
  EXPECT_EQ(pictures.slotOfCode, (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_TRUE(pictures.slots[0].HasPicture());
  EXPECT_EQ(pictures.slots[0].code, 10);
  for (int s = 1; s < 4; ++s) EXPECT_FALSE(pictures.slots[s].HasPicture());
  EXPECT_EQ(std::count(shell_->opened.begin(), shell_->opened.end(), "evscen2.b3"), 1);
}

TEST_F(PictureFiles, LoadedSlotsAreKeptAndFreeOnesFilled) {
  HolePictures pictures;
  // Code 0 loads into slot 0, code 20 into slot 1 and world code 200 (own.bmp, 6 wide) into slot
  // 2; the second 0 shares slot 0.
  AssignHolePictures(*shell_, {0, 20, 200, 0}, world_, pictures);
  EXPECT_EQ(pictures.slotOfCode, (std::array<int, 4>{0, 1, 2, 0}));
  EXPECT_EQ(pictures.ForDirection(2)->width, 6);  // the world's own picture
  shell_->opened.clear();
  // The next hole: evscen2 replaces a slot no code needs; hwyb.b3 stays where it is.
  AssignHolePictures(*shell_, {20, 10, 1, 5}, world_, pictures);
  EXPECT_EQ(pictures.slotOfCode[0], 1);
  EXPECT_EQ(pictures.slotOfCode[2], 0);  // code 1 shows evscen0.b3 like code 0
  EXPECT_EQ(pictures.slotOfCode[1], 2);  // the first slot not in use
  EXPECT_EQ(pictures.slots[2].code, 10);
  EXPECT_EQ(pictures.slotOfCode[3], 0);
  EXPECT_EQ(shell_->opened, (std::vector<std::string>{"evscen2.b3"}));
}

TEST_F(PictureFiles, PicturesThatFailToLoadLeaveTheirDirectionEmpty) {
  HolePictures pictures;
  // 35 is brn.b3 (not a bitmap), 201 a missing world file, 202 past the world's list.
  AssignHolePictures(*shell_, {35, 201, 202, 35}, world_, pictures);
  EXPECT_EQ(pictures.slotOfCode, (std::array<int, 4>{-1, -1, -1, -1}));
  for (int d = 0; d < 4; ++d) EXPECT_EQ(pictures.ForDirection(d), nullptr);
  EXPECT_EQ(shell_->messages, (std::vector<std::string>{"brn.b3 is not a bitmap file!|stop"}));
  // A code past the world's list gives kBitmapCannotOpen without touching the disk.
  EXPECT_EQ(FillPictureSlot(*shell_, world_, 202, pictures.slots[0]), kBitmapCannotOpen);
}

TEST(SamePictureFile, CodesBelow200GoThroughTheirSlot) {
  PictureTables tables;
  // With every code on slot 0, codes 0 and 1 name the same file; codes from 200 on compare by
  // value only.
  tables.codeToSlot.fill(0);
  tables.codeToSlot[10] = tables.codeToSlot[11] = 2;
  EXPECT_TRUE(SamePictureFile(tables, 0, 1));
  EXPECT_TRUE(SamePictureFile(tables, 10, 11));
  EXPECT_FALSE(SamePictureFile(tables, 1, 10));
  EXPECT_TRUE(SamePictureFile(tables, 200, 200));
  EXPECT_FALSE(SamePictureFile(tables, 200, 201));
  EXPECT_FALSE(SamePictureFile(tables, 0, 200));
}

}  // namespace
}  // namespace b3
