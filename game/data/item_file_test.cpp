/*
 * Round-trip and layout tests for the item files: tables with a distinct value in every field are
 * written, read back into new tables and compared, then bytes are changed or cut to check the
 * text-mode reading, the ignored lure block and the short-file rule. The loader test writes real
 * temporary files and checks that LoadTackle also ran its finishing step.
 */
#include "game/data/item_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "game/data/catalogue.h"

namespace b3 {
namespace {

// Each price starts as 0.25 × (i + 1), so record 3 holds 1.0; a price whose 4 bytes hold 0x1A or a
// CR LF pair is raised by 0.01 until FindTextModeChange finds nothing there.
ItemTable DistinctItems() {
  ItemTable t = NewItemTable();
  for (int i = 0; i < kItemCount; ++i) {
    t[i].name = "Item " + std::to_string(i);
    t[i].price = 0.25f * static_cast<float>(i + 1);
    // Some prices are stored with bytes a text-mode read changes; the compiler refuses
    // those, so the test moves them on.
    for (;;) {
      uint8_t bytes[4];
      std::memcpy(bytes, &t[i].price, 4);
      if (!FindTextModeChange(bytes)) break;
      t[i].price += 0.01f;
    }
  }
  t[7].name = std::string(32, 'x');  // no terminating zero in the file
  t[8].name = "Caf\xE9 Spinner";     // Windows-1252
  return t;
}

// Takes ints so that byte lists can be written as plain literals such as 0x0D without a cast on
// each.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> v;
  for (int x : values) v.push_back(static_cast<uint8_t>(x));
  return v;
}

TEST(ItemNamesFile, EveryNameAndPriceReadsBack) {
  const ItemTable written = DistinctItems();
  const std::vector<uint8_t> bytes = WriteItemNames(written);
  ASSERT_EQ(bytes.size(), kItemNamesFileBytes);
  ASSERT_EQ(bytes.size(), 18432u);
  // The table must be free of text-mode changes, or the comparison below would fail from shifted
  // records rather than from the format.
  ASSERT_FALSE(FindTextModeChange(bytes));
  ItemTable read = NewItemTable();
  ReadItemNames(bytes, read);
  for (int i = 0; i < kItemCount; ++i) {
    EXPECT_EQ(read[i].name, written[i].name) << i;
    EXPECT_EQ(read[i].price, written[i].price) << i;
  }
  // Record 3: 32 name bytes then the plain price.
  float price;
  // Offset 3 × 36 + 32 = 140 is where record 3's name bytes end and its price begins.
  std::memcpy(&price, &bytes[3 * 36 + 32], 4);
  EXPECT_EQ(price, 1.0f);
}

TEST(TextMode, ReadsCarriageReturnLineFeedAsLineFeedAndStopsAtEndOfFile) {
  struct Case {
    std::vector<uint8_t> raw, text;
  };
  // The second case keeps one CR and drops the other; the sixth shows the 0x1A cutting the data
  // before its CR could pair with the LF after it.
  const Case cases[] = {
      {Bytes({'a', 0x0D, 0x0A, 'b'}), Bytes({'a', 0x0A, 'b'})},
      {Bytes({0x0D, 0x0D, 0x0A}), Bytes({0x0D, 0x0A})},
      {Bytes({'a', 0x0D}), Bytes({'a', 0x0D})},  // a lone CR stays
      {Bytes({0x0A, 0x0D, 'x'}), Bytes({0x0A, 0x0D, 'x'})},
      {Bytes({'a', 0x1A, 'b', 'c'}), Bytes({'a'})},  // 0x1A ends the data
      {Bytes({0x0D, 0x1A, 0x0A}), Bytes({0x0D})},
      {Bytes({}), Bytes({})},
  };
  for (const auto& c : cases) EXPECT_EQ(TextModeBytes(c.raw), c.text);
}

TEST(TextMode, FindsTheFirstByteTheReadingWouldChange) {
  // An LF CR pair and a CR at the very end change nothing, so no offset is returned.
  EXPECT_FALSE(FindTextModeChange(Bytes({'a', 0x0A, 0x0D, 'b', 0x0D})));
  EXPECT_EQ(FindTextModeChange(Bytes({'a', 'b', 0x0D, 0x0A})), 2u);
  EXPECT_EQ(FindTextModeChange(Bytes({'a', 0x1A})), 1u);
  // 0x1A is checked first at each offset, so offset 0 is returned although a CR LF pair follows.
  EXPECT_EQ(FindTextModeChange(Bytes({0x1A, 0x0D, 0x0A})), 0u);
}

TEST(ItemNamesFile, IsReadAsTextModeSeesIt) {
  ItemTable written = DistinctItems();
  std::vector<uint8_t> bytes = WriteItemNames(written);
  // A CR LF pair inside item 2's name becomes one LF: every later record starts a byte
  // early, as the game has always read such a file.
  bytes[2 * 36 + 10] = 0x0D;
  bytes[2 * 36 + 11] = 0x0A;
  ItemTable read = NewItemTable();
  ReadItemNames(bytes, read);
  EXPECT_EQ(read[1].name, written[1].name);
  // The pair sits in the zero padding after "Item 2", so record 2's name still reads whole, while
  // record 3 starts on its second letter.
  EXPECT_EQ(read[2].name, "Item 2");
  EXPECT_EQ(read[3].name, "tem 3");
  // The last record is now one byte short: its price keeps the value of a new table.
  EXPECT_EQ(read[511].price, 0.0f);

  // A 0x1A in item 100's price ends the file there: items 100 on keep their new values.
  bytes = WriteItemNames(written);
  // 3600 + 33 is the second byte of item 100's price, so the text ends 3633 bytes in: the name
  // (3600-3631) is whole, the price is not.
  bytes[100 * 36 + 33] = 0x1A;
  read = NewItemTable();
  ReadItemNames(bytes, read);
  EXPECT_EQ(read[99].price, written[99].price);
  EXPECT_EQ(read[100].name, written[100].name);
  EXPECT_EQ(read[100].price, 0.0f);
  // Item 101 has no bytes at all, so its name stays the new table's empty one.
  EXPECT_EQ(read[101].name, "");
}

// Every field gets a value from its index that differs from its neighbours, so a reader and writer
// that disagree on field order show up as a mismatch.
TackleTables DistinctTackle() {
  TackleTables t = NewTackleTables();
  for (int b = 0; b < kBaitCount; ++b) {
    BaitLureKind& k = t.baitLure[b];
    const float f = static_cast<float>(b);
    k.lureParamA = 1.0f + f;
    k.sinkRate = 0.5f + f;
    k.retrieveFactor = 1.25f + f;
    k.lureParamB = 0.125f * f;
    k.lureParamC = 99.0f - f;
    k.fallOffChance = 0.01f * f;
    k.lureParamD = 2.0f * f;
    k.lureParamE = 9999.0f - f;
    k.lureParamF = 4.7f + f;
    for (int h = 0; h < 24; ++h) k.hourlyEffect[h] = static_cast<uint8_t>(b + h);
  }
  for (int r = 0; r < kRodCount; ++r) {
    RodSpec& s = t.rods[r];
    s.rodParam0 = static_cast<uint8_t>(r);
    s.lengthInches = static_cast<uint8_t>(48 + r);
    s.rodParam2 = static_cast<uint8_t>(40 + r);
    s.sensitivity = 0.5f + 0.01f * r;
    s.rodParam8 = 0.2f + 0.001f * r;
    s.breakage = 3.0f + r;
    s.hookSetFactor = 1.0f + 0.02f * r;
    s.minLineTest = static_cast<uint8_t>(2 + r);
    s.maxLineTest = static_cast<uint8_t>(20 + r);
    s.rodParam24 = 4.5f + r;
    s.rodParam28 = 2.0f + r;
  }
  for (int r = 0; r < kReelCount; ++r) {
    ReelSpec& s = t.reels[r];
    s.reelType = static_cast<uint8_t>(1 + r % 4);
    s.capacity = 300 + 17 * r;
    s.dragStuckChance = 0.5f * r;
    s.reelParam12 = 5.2f + r;
    s.retrievePerTurn = static_cast<int8_t>(10 + r);
    s.minLineTest = static_cast<uint8_t>(4 + r);
    s.maxLineTest = static_cast<uint8_t>(12 + r);
    s.reelParam24 = 8.0f + r;
    s.reelParam28 = static_cast<float>(r);
  }
  for (int m = 0; m < kMotorCount; ++m)
    t.motors[m] = {-4.0f + m, 5.0f - 0.5f * m, 1.5f + m, 0.5f + 10.0f * m};
  return t;
}

void ExpectSameFileTackle(const TackleTables& a, const TackleTables& b) {
  for (int i = 0; i < kBaitCount; ++i) {
    SCOPED_TRACE(i);
    const BaitLureKind &x = a.baitLure[i], &y = b.baitLure[i];
    EXPECT_EQ(x.lureParamA, y.lureParamA);
    EXPECT_EQ(x.sinkRate, y.sinkRate);
    EXPECT_EQ(x.retrieveFactor, y.retrieveFactor);
    EXPECT_EQ(x.lureParamB, y.lureParamB);
    EXPECT_EQ(x.lureParamC, y.lureParamC);
    EXPECT_EQ(x.fallOffChance, y.fallOffChance);
    EXPECT_EQ(x.hourlyEffect, y.hourlyEffect);
    EXPECT_EQ(x.lureParamD, y.lureParamD);
    EXPECT_EQ(x.lureParamE, y.lureParamE);
    EXPECT_EQ(x.lureParamF, y.lureParamF);
  }
  for (int i = 0; i < kRodCount; ++i) {
    SCOPED_TRACE(i);
    const RodSpec &x = a.rods[i], &y = b.rods[i];
    EXPECT_EQ(x.rodParam0, y.rodParam0);
    EXPECT_EQ(x.lengthInches, y.lengthInches);
    EXPECT_EQ(x.rodParam2, y.rodParam2);
    EXPECT_EQ(x.sensitivity, y.sensitivity);
    EXPECT_EQ(x.rodParam8, y.rodParam8);
    EXPECT_EQ(x.breakage, y.breakage);
    EXPECT_EQ(x.hookSetFactor, y.hookSetFactor);
    EXPECT_EQ(x.minLineTest, y.minLineTest);
    EXPECT_EQ(x.maxLineTest, y.maxLineTest);
    EXPECT_EQ(x.rodParam24, y.rodParam24);
    EXPECT_EQ(x.rodParam28, y.rodParam28);
  }
  for (int i = 0; i < kReelCount; ++i) {
    SCOPED_TRACE(i);
    const ReelSpec &x = a.reels[i], &y = b.reels[i];
    EXPECT_EQ(x.reelType, y.reelType);
    EXPECT_EQ(x.capacity, y.capacity);
    EXPECT_EQ(x.dragStuckChance, y.dragStuckChance);
    EXPECT_EQ(x.reelParam12, y.reelParam12);
    EXPECT_EQ(x.retrievePerTurn, y.retrievePerTurn);
    EXPECT_EQ(x.minLineTest, y.minLineTest);
    EXPECT_EQ(x.maxLineTest, y.maxLineTest);
    EXPECT_EQ(x.reelParam24, y.reelParam24);
    EXPECT_EQ(x.reelParam28, y.reelParam28);
  }
  for (int i = 0; i < kMotorCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a.motors[i].failureValue, b.motors[i].failureValue);
    EXPECT_EQ(a.motors[i].repairDivisor, b.motors[i].repairDivisor);
    EXPECT_EQ(a.motors[i].speedDivisor, b.motors[i].speedDivisor);
    EXPECT_EQ(a.motors[i].horsepower, b.motors[i].horsepower);
  }
}

TEST(TackleFile, EveryFieldOfTheFileReadsBack) {
  const TackleTables written = DistinctTackle();
  const std::vector<uint8_t> bytes = WriteTackle(written);
  ASSERT_EQ(bytes.size(), kTackleFileBytes);
  ASSERT_EQ(bytes.size(), 19200u);
  TackleTables read = NewTackleTables();
  ReadTackle(bytes, read);
  ExpectSameFileTackle(read, written);
  // Plain bytes at their places: rod 0 starts after the baits and lures with its length.
  const size_t rods = 32 * 60 + 224 * 69;
  EXPECT_EQ(bytes[rods], written.rods[0].lengthInches);
  EXPECT_EQ(bytes[rods + 1], written.rods[0].rodParam2);
  // Offset 18 follows the two plain bytes and the four 4-byte scrambled values.
  EXPECT_EQ(bytes[rods + 18], written.rods[0].rodParam0);
  EXPECT_EQ(bytes[rods + 19], written.rods[0].minLineTest);
  EXPECT_EQ(bytes[rods + 20], written.rods[0].maxLineTest);
  // 32 rods of 29 bytes are 928 bytes, so reel 0 starts at 18304.
  const size_t reels = rods + 32 * 29;
  // retrievePerTurn is signed, so the stored byte is compared as an int8_t.
  EXPECT_EQ(static_cast<int8_t>(bytes[reels]), written.reels[0].retrievePerTurn);
  EXPECT_EQ(bytes[reels + 13], written.reels[0].reelType);
  EXPECT_EQ(bytes[reels + 14], written.reels[0].minLineTest);
  EXPECT_EQ(bytes[reels + 15], written.reels[0].maxLineTest);
  // Bait 0's hourly bytes begin after its nine 4-byte values, at offset 36.
  EXPECT_EQ(bytes[36], written.baitLure[0].hourlyEffect[0]);
}

TEST(TackleFile, TheLureBlockIsNeverApplied) {
  std::vector<uint8_t> bytes = WriteTackle(DistinctTackle());
  // A byte pattern unlike the zeros WriteTackle wrote, so reading the block would visibly change
  // the lures.
  for (size_t i = 32 * 60; i < 32 * 60 + 224 * 69; ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  TackleTables read = NewTackleTables();
  ReadTackle(bytes, read);
  const BaitLureKind fresh;
  // Codes 32-255 must match a default-constructed BaitLureKind, while every field the file holds
  // must still match what was written.
  for (int code = 32; code < 256; ++code) {
    EXPECT_EQ(read.baitLure[code].sinkRate, fresh.sinkRate);
    EXPECT_EQ(read.baitLure[code].lureParamC, fresh.lureParamC);
    EXPECT_EQ(read.baitLure[code].fallOffChance, fresh.fallOffChance);
  }
  ExpectSameFileTackle(read, DistinctTackle());
}

TEST(TackleFile, AShortFileLoadsWhatItHolds) {
  const TackleTables written = DistinctTackle();
  std::vector<uint8_t> bytes = WriteTackle(written);
  const size_t rods = 32 * 60 + 224 * 69;
  // 17376 + 58 + 4 is 17438: rods 0 and 1 whole, then rod 2's two plain bytes and 2 of the 4 bytes
  // of its breakage.
  bytes.resize(rods + 29 * 2 + 4);  // two rods and into the third's breakage
  TackleTables read = NewTackleTables();
  ReadTackle(bytes, read);
  EXPECT_EQ(read.baitLure[31].sinkRate, written.baitLure[31].sinkRate);
  EXPECT_EQ(read.rods[1].rodParam28, written.rods[1].rodParam28);
  EXPECT_EQ(read.rods[2].lengthInches, written.rods[2].lengthInches);
  EXPECT_EQ(read.rods[2].breakage, 0.0f);
  // Rod 3 and everything after it have no bytes and keep the new table's zeros.
  EXPECT_EQ(read.rods[3].lengthInches, 0);
  EXPECT_EQ(read.reels[0].capacity, 0);
  EXPECT_EQ(read.motors[7].horsepower, 0.0f);

  // Cut inside the bait block: the lures and the rest stay new.
  bytes.resize(60 * 3 + 10);
  read = NewTackleTables();
  ReadTackle(bytes, read);
  EXPECT_EQ(read.baitLure[2].lureParamA, written.baitLure[2].lureParamA);
  // 190 bytes hold baits 0-2 whole and 10 bytes of bait 3: its first two values, B and C, take 8,
  // leaving 2 for F.
  EXPECT_EQ(read.baitLure[3].lureParamB, written.baitLure[3].lureParamB);
  EXPECT_EQ(read.baitLure[3].lureParamC, written.baitLure[3].lureParamC);
  EXPECT_EQ(read.baitLure[3].lureParamF, BaitLureKind{}.lureParamF);
}

// Each file gets its own name under the system temporary directory; the loader test removes both
// at its end.
std::filesystem::path TempFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  const auto path = std::filesystem::temp_directory_path() / ("b3_item_test_" + name);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return path;
}

TEST(ItemLoaders, LoadTheTablesAndFinishTheTackle) {
  Catalogue catalogue;
  EXPECT_EQ(LoadItemNames("/nonexistent/d3.b3", catalogue.items), CatalogueFileError::kCannotOpen);
  EXPECT_EQ(LoadTackle("/nonexistent/d4.b3", catalogue.tackle), CatalogueFileError::kCannotOpen);

  const auto d3 = TempFile("d3.b3", WriteItemNames(DistinctItems()));
  ASSERT_EQ(LoadItemNames(d3, catalogue.items), CatalogueFileError::kOk);
  EXPECT_EQ(catalogue.Item(363).name, "Item 363");
  EXPECT_EQ(catalogue.Item(511).price, DistinctItems()[511].price);
  // Indexes 512 and -1 lie outside the 512 items; the test expects an empty name and a zero price
  // for them.
  EXPECT_EQ(catalogue.Item(512).name, "");
  EXPECT_EQ(catalogue.Item(-1).price, 0.0f);

  const auto d4 = TempFile("d4.b3", WriteTackle(DistinctTackle()));
  ASSERT_EQ(LoadTackle(d4, catalogue.tackle), CatalogueFileError::kOk);
  // 48 + 3 = 51; reel 31's capacity is 300 + 17 × 31 = 827 and bait 5's sink rate 0.5 + 5.
  EXPECT_EQ(catalogue.Rod(3).lengthInches, 51);
  EXPECT_EQ(catalogue.Reel(31).capacity, 300 + 17 * 31);
  EXPECT_EQ(catalogue.Motor(7).horsepower, 70.5f);
  EXPECT_EQ(catalogue.BaitLure(5).sinkRate, 5.5f);
  // The after-steps ran: hourly effects are 100, the built-in tables are filled.
  EXPECT_EQ(catalogue.BaitLure(5).hourlyEffect[0], 100);
  EXPECT_EQ(catalogue.Line(31).testPounds, 50);
  EXPECT_EQ(catalogue.Float(0).buoyancy, 0.2f);
  EXPECT_EQ(catalogue.BaitLure(32).action, 1);
  EXPECT_EQ(catalogue.Rod(32).lengthInches, 0);
  std::filesystem::remove(d3);
  std::filesystem::remove(d4);
}

}  // namespace
}  // namespace b3
