/*
 * Round-trips character records through memory and through real files in a per-test temporary
 * folder. The tests cover each load error and its message, saves that must leave an existing file
 * untouched, counts beyond the limits held on read, AddCount's saturation, the three endowments
 * and the hole-counter wrap.
 */
#include "game/data/character_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "game/base/files.h"
#include "game/data/store.h"

namespace b3 {
namespace {

namespace fs = std::filesystem;

class CharacterFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time from sharing a
    // folder; TearDown removes it.
    dir_ = fs::temp_directory_path() / ("worlds_character_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// Sets fields away from their defaults, including negative values and the first and last array
// slots. A round trip therefore fails if any field's position or type is wrong.
CharacterRecord Busy() {
  CharacterRecord c = NewCharacter("Ann", Endowment::kSpoiled);
  c.worldFile = "w2.b3";
  c.worldIdentity = 0xB2;
  c.careerCatch[0] = 3;
  c.careerCatch[63] = -7;
  c.careerPoints = 123456;
  c.hoursFished = 17;
  c.money = 12.34f;
  c.inventory[511] = 99;  // an item no category lists
  c.holeFish[0] = -3;
  c.holeFish[511] = 32;
  return c;
}

TEST_F(CharacterFileTest, SaveAndLoadGiveEveryFieldBack) {
  CharacterRecord saved = Busy();
  saved.fileName = "ann.c3";
  saved.filePath = (dir_ / "ann.c3").string();
  ASSERT_EQ(SaveCharacter(saved, dir_ / "ann.c3"), kCharacterOk);
  // 4 + 64 × 5 + 4 + 4 + 1 + 32 + 512 × 5 + 4 + 4 = 2933 bytes.
  EXPECT_EQ(fs::file_size(dir_ / "ann.c3"), kCharacterFileSize);
  CharacterRecord loaded;
  ASSERT_EQ(LoadCharacter(loaded, dir_ / "ann.c3"), kCharacterOk);
  // fileName and filePath are not in the file, so they are copied over before the whole-record
  // comparison.
  loaded.fileName = saved.fileName;
  loaded.filePath = saved.filePath;
  EXPECT_EQ(loaded, saved);
}

TEST_F(CharacterFileTest, LongNameKeepsItsFirst31Characters) {
  const CharacterRecord c = NewCharacter(std::string(40, 'x'), Endowment::kNormal);
  EXPECT_EQ(c.name.size(), 31u);
  CharacterRecord loaded;
  ASSERT_EQ(ReadCharacter(WriteCharacter(c), loaded), kCharacterOk);
  EXPECT_EQ(loaded.name, std::string(31, 'x'));
}

TEST_F(CharacterFileTest, LoadErrors) {
  auto bytes = WriteCharacter(Busy());
  auto wrongStart = bytes;
  // Changing a byte of the start marker gives kCharacterNotCharacter instead of kCharacterDamaged.
  wrongStart[0] = 'B';
  CharacterRecord c;
  EXPECT_EQ(ReadCharacter(wrongStart, c), kCharacterNotCharacter);
  EXPECT_EQ(CharacterLoadMessage(kCharacterNotCharacter), "Error: Not a Bogwaddle III character file!");
  // 4 bytes hold only the start marker, 2929 bytes have the full body without the end marker, and
  // 2932 bytes cut the end marker by one byte.
  for (size_t n : {4u, 100u, 2929u, 2932u}) {
    EXPECT_EQ(ReadCharacter({bytes.begin(), bytes.begin() + static_cast<long>(n)}, c), kCharacterDamaged);
  }
  EXPECT_EQ(CharacterLoadMessage(kCharacterDamaged), "Error: File damaged!");
  EXPECT_EQ(LoadCharacter(c, dir_ / "missing.c3"), kCharacterCannotOpen);
  EXPECT_EQ(CharacterLoadMessage(kCharacterCannotOpen), "Error: Can't find or open file!");
  // 11 is not one of the listed codes, so it gets the default text.
  EXPECT_EQ(CharacterLoadMessage(static_cast<CharacterError>(11)), "Error: opening file!");
}

TEST_F(CharacterFileTest, FailedSaveLeavesTheOldFileAlone) {
  const auto path = dir_ / "keep.c3";
  ASSERT_EQ(SaveCharacter(Busy(), path), kCharacterOk);
  const auto before = ReadWholeFile(path);
  // The parent folders do not exist, so the write cannot start.
  EXPECT_EQ(SaveCharacter(NewCharacter("Bob", Endowment::kNormal), dir_ / "no" / "such" / "x.c3"),
            kCharacterCannotOpen);
  // A directory in the way: the rename fails and nothing is replaced.
  fs::create_directories(dir_ / "blocked.c3" / "inside");
  EXPECT_EQ(SaveCharacter(Busy(), dir_ / "blocked.c3"), kCharacterCannotOpen);
  EXPECT_EQ(ReadWholeFile(path), before);
  // The check treats a name starting with '.' as a temporary file left behind.
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_NE(entry.path().filename().string().front(), '.') << "temporary file left behind";
}

// A file may hold any number in a count; what it holds must never wrap once the game adds
// a purchase or a session to it.
TEST_F(CharacterFileTest, CountsBeyondWhatTheGameKeepsAreHeldAtTheLimit) {
  CharacterRecord edited = Busy();
  // WriteCharacter stores these values unclamped; only ReadCharacter limits them.
  edited.inventory[5] = INT32_MAX;
  edited.inventory[322] = INT32_MAX;
  edited.inventory[6] = INT32_MIN;
  edited.careerCatch[1] = INT32_MAX;
  edited.careerPoints = INT32_MIN;
  edited.hoursFished = INT32_MAX;
  // Beyond kMaxCharacterMoney but still finite, so it clamps to the top.
  edited.money = 3.0e38f;
  CharacterRecord c;
  ASSERT_EQ(ReadCharacter(WriteCharacter(edited), c), kCharacterOk);
  EXPECT_EQ(c.inventory[5], kMaxCharacterCount);
  EXPECT_EQ(c.inventory[6], -kMaxCharacterCount);
  EXPECT_EQ(c.careerCatch[1], kMaxCharacterCount);
  EXPECT_EQ(c.careerPoints, -kMaxCharacterCount);
  EXPECT_EQ(c.hoursFished, kMaxCharacterCount);
  EXPECT_EQ(c.money, kMaxCharacterMoney);
  // Ordinary counts come back as they were.
  EXPECT_EQ(c.inventory[511], 99);
  EXPECT_EQ(c.careerCatch[63], -7);

  // Once a count is at the limit, a purchase leaves it at kMaxCharacterCount.
  Purchase(c, 5, 255, 1.0f);
  Purchase(c, 322, 255, 1.0f);  // 25,500 feet of line
  EXPECT_EQ(c.inventory[5], kMaxCharacterCount);
  EXPECT_EQ(c.inventory[322], kMaxCharacterCount);

  // NaN becomes 0 and minus infinity becomes -kMaxCharacterMoney.
  edited.money = std::numeric_limits<float>::quiet_NaN();
  ASSERT_EQ(ReadCharacter(WriteCharacter(edited), c), kCharacterOk);
  EXPECT_EQ(c.money, 0.0f);
  edited.money = -std::numeric_limits<float>::infinity();
  ASSERT_EQ(ReadCharacter(WriteCharacter(edited), c), kCharacterOk);
  EXPECT_EQ(c.money, -kMaxCharacterMoney);
}

TEST(AddCount, HoldsAtTheLimitsInsteadOfWrapping) {
  struct Case {
    int32_t count;
    int64_t amount;
    int32_t sum;
  };
  // 9,999,998 + 255 stops at the limit, and INT64_MAX or INT64_MIN is cut to ±2^40 before the sum.
  for (const Case& c : {Case{5, 3, 8}, Case{5, -8, -3}, Case{kMaxCharacterCount - 1, 255, kMaxCharacterCount},
                        Case{INT32_MAX, 1, kMaxCharacterCount}, Case{INT32_MIN, -1, -kMaxCharacterCount},
                        Case{0, INT64_MAX, kMaxCharacterCount}, Case{0, INT64_MIN, -kMaxCharacterCount}})
    EXPECT_EQ(AddCount(c.count, c.amount), c.sum) << c.count << " + " << c.amount;
}

TEST(NewCharacter, EndowmentsGiveMoneyHoleFishAndKits) {
  struct Case {
    Endowment e;
    int holeFish, rods322Feet, extraItem352;
  };
  // The fields are the hole fish per endowment, item 322 from the basic kit and item 352 from the
  // extra kit only.
  for (const Case& c : {Case{Endowment::kSpoiled, 5, 400, 1}, Case{Endowment::kNormal, 10, 400, 0},
                        Case{Endowment::kSinkOrSwim, 25, 0, 0}}) {
    const CharacterRecord r = NewCharacter("Ann", c.e);
    EXPECT_FLOAT_EQ(r.money, 47.0f);
    EXPECT_EQ(r.worldFile, "None");
    EXPECT_EQ(r.worldIdentity, 0);
    EXPECT_EQ(r.holeFish[0], c.holeFish);
    EXPECT_EQ(r.holeFish[511], c.holeFish);
    EXPECT_EQ(r.inventory[322], c.rods322Feet);
    EXPECT_EQ(r.inventory[352], c.extraItem352);
  }
  const CharacterRecord normal = NewCharacter("Ann", Endowment::kNormal);
  int kinds = 0;
  for (int count : normal.inventory) kinds += count > 0;
  EXPECT_EQ(kinds, 38);  // the basic kit
  const CharacterRecord spoiled = NewCharacter("Ann", Endowment::kSpoiled);
  kinds = 0;
  for (int count : spoiled.inventory) kinds += count > 0;
  EXPECT_EQ(kinds, 38 + 18);
}

TEST(HoleCounterIndex, WrapsPastTheTable) {
  EXPECT_EQ(HoleCounterIndex(64, 3), 67);
  // 500 + 20 = 520 is past the 512 slots, so the index is 20 + 256 = 276.
  EXPECT_EQ(HoleCounterIndex(500, 20), 276);
}

}  // namespace
}  // namespace b3
