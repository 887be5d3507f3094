/*
 * Tests RecordsViewLines and PoundsAndOunces on a default records set. The fixture names each base
 * species and item after its index, and gives 23 and 40 real names, so a printed name shows which
 * index was looked up. The tests cover each category's title, header and row count, that fields
 * start where their header words do, the Biggest of a Species girth and blank columns, the line
 * positions of count rows, and how pounds and ounces are truncated.
 */
#include "game/compete/records_view.h"

#include <gtest/gtest.h>

#include <memory>

namespace b3 {
namespace {

class RecordsViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Index names let the default title "The 10 Biggest Base 0" prove that species 0 was looked
    // up.
    for (size_t s = 0; s < species_.size(); ++s) species_[s].name = "Base " + std::to_string(s);
    species_[23].name = "Largemouth Bass";
    for (size_t i = 0; i < items_.size(); ++i) items_[i].name = "Item " + std::to_string(i);
    items_[40].name = "Plastic Worm";
    set_ = std::make_unique<RecordsSet>();
  }

  std::vector<std::string> Lines(RecordsCategory category, bool eligible = false, int species = 0) {
    return RecordsViewLines(*set_, {category, eligible, species}, species_, items_);
  }

  BaseSpeciesTable species_{};
  ItemTable items_{};
  std::unique_ptr<RecordsSet> set_;
};

TEST_F(RecordsViewTest, EveryViewHasItsTitleHeaderAndRowCount) {
  struct Case {
    RecordsCategory category;
    const char* title;
    const char* header;
    size_t rows;
  };
  // Row counts: 50 places, 10 places, 4 session lengths x 10, 64 base species, 8 line classes x 5,
  // 256 bait codes, and 8 summary rows plus a subtitle, a header and 64 smallest rows.
  const Case cases[] = {
      {RecordsCategory::kTop50, "The 50 Heaviest Fish for All Worlds",
       " # Species                          Base Species              Weight Angler                          "
       " World",
       50},
      {RecordsCategory::kBiggestOfSpecies, "The 10 Biggest Base 0 for All Worlds",
       " # Species                           Weight Length  Girth Angler                           World",
       10},
      {RecordsCategory::kMostPoints, "Most Points for All Worlds",
       "#  H  Points Angler                           World", 40},
      {RecordsCategory::kMostFish, "Most Fish for All Worlds",
       "#  H Num Angler                           World", 40},
      {RecordsCategory::kMostOfSpecies, "Most of a Species for All Worlds",
       "Base Species             Num Angler                           World", 64},
      {RecordsCategory::kMostSpecies, "Most Species for All Worlds",
       " # Num Angler                           World", 10},
      {RecordsCategory::kLineClass,
       "IFGA (International Fishing Game Awards) Line Class Records for All Worlds",
       "#  CL Species                          Base Species              Weight Angler                       "
       "    World",
       40},
      {RecordsCategory::kPerBait, "Biggest Fish per Bait/Lure for All Worlds",
       "Bait/Lure                        Species                          Base Species              Weight "
       "Angler    "
       "                       World",
       256},
      {RecordsCategory::kBragless, "Records You Won't Brag About! for All Worlds",
       "Record Type              Num  Angler                           World", 8 + 2 + 64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(RecordsCategoryName(c.category));
    const auto lines = Lines(c.category);
    // The 2 is the title and the header.
    ASSERT_EQ(lines.size(), 2 + c.rows);
    EXPECT_EQ(lines[0], c.title);
    EXPECT_EQ(lines[1], c.header);
  }
  EXPECT_EQ(Lines(RecordsCategory::kMostSpecies, true)[0], "Most Species for Eligible Worlds");
}

TEST_F(RecordsViewTest, FishRowsStandInTheirHeadersColumns) {
  // The FishRecord fields go holder, base species, species name, weight.
  set_->top50[0] = {{"Ann Angler", "Local Bass Lakes"}, 23, "Lunker", 12.5};
  const auto lines = Lines(RecordsCategory::kTop50);
  const std::string& header = lines[1];
  const std::string& row = lines[2];
  EXPECT_EQ(row.substr(0, 3), " 1 ");
  EXPECT_EQ(row.find("Lunker"), header.find("Species"));
  // header.find("Species") hits the first column, so the base species is located through "Base
  // Species", which starts further right.
  EXPECT_EQ(row.find("Largemouth Bass"), header.find("Base Species"));
  // %6.2f pads 12.50 to six characters, and that leading space sits at the start of "Weight".
  EXPECT_EQ(row.find(" 12.50"), header.find("Weight"));
  EXPECT_EQ(row.find("Ann Angler"), header.find("Angler"));
  EXPECT_EQ(row.find("Local Bass Lakes"), header.find("World"));

  set_->lineClass[1][0] = set_->top50[0];
  const auto ifga = Lines(RecordsCategory::kLineClass);
  EXPECT_EQ(ifga[2 + 5].substr(0, 6), "1 20# ");
  EXPECT_EQ(ifga[2 + 5].find("Ann Angler"), ifga[1].find("Angler"));
  EXPECT_EQ(ifga[2].substr(0, 6), "1 All ");
  EXPECT_EQ(ifga[2 + 39].substr(0, 6), "5  2# ");

  set_->perBait[40] = set_->top50[0];
  const auto bait = Lines(RecordsCategory::kPerBait);
  // rfind with start position 0 only matches at the beginning, so this checks that the row starts
  // with the bait name.
  EXPECT_EQ(bait[2 + 40].rfind("Plastic Worm", 0), 0u);
  EXPECT_EQ(bait[2 + 40].find("Lunker"), bait[1].find("Species"));
  EXPECT_EQ(bait[2 + 40].find("Ann Angler"), bait[1].find("Angler"));
}

TEST_F(RecordsViewTest, BiggestOfASpeciesShowsPoundsOuncesAndGirth) {
  set_->biggestOfSpecies[23][0] = {{"Ann", "Lakes"}, 20.0, 3.47, "Lunker"};
  // Bob's length of 0 leaves the length and girth columns blank.
  set_->biggestOfSpecies[23][1] = {{"Bob", "Lakes"}, 0.0, 2.0, "Lunker"};
  const auto lines = Lines(RecordsCategory::kBiggestOfSpecies, false, 23);
  EXPECT_EQ(lines[0], "The 10 Biggest Largemouth Bass for All Worlds");
  // girth = sqrt(3.47 x 800 / 20) = 11.78
  EXPECT_EQ(
      lines[2],
      " 1 Lunker                               3-07 20.00  11.78 Ann                              Lakes");
  EXPECT_EQ(
      lines[3],
      " 2 Lunker                               2-00              Bob                              Lakes");
  // The seven-character pounds-and-ounces field starts at the "Weight" column.
  EXPECT_EQ(lines[2].find("   3-07"), lines[1].find("Weight"));
  EXPECT_EQ(lines[2].find("Ann"), lines[1].find("Angler"));
}

TEST_F(RecordsViewTest, CountRowsAndTheRecordsNobodyBragsAbout) {
  set_->mostPoints[2][0] = {{"Ann", "Lakes"}, 12345};
  set_->mostFish[3][9] = {{"Bob", "River"}, 42};
  set_->mostOfSpecies[23] = {{"Cy", "Lakes"}, 7};
  set_->mostSpecies[0] = {{"Di", "Lakes"}, 12};
  set_->lowestHookSetting = {{"Ed", "Lakes"}, 0.125f};
  set_->smallestFish[23] = {{"Flo", "Lakes"}, 3.5f};

  EXPECT_EQ(Lines(RecordsCategory::kMostPoints)[2 + 20],
            " 1 3   12345 Ann                              Lakes");
  EXPECT_EQ(Lines(RecordsCategory::kMostFish)[2 + 39], "10 4  42 Bob                              River");
  EXPECT_EQ(Lines(RecordsCategory::kMostOfSpecies)[2 + 23],
            "Largemouth Bass            7 Cy                               Lakes");
  EXPECT_EQ(Lines(RecordsCategory::kMostSpecies)[2], " 1  12 Di                               Lakes");
  const auto brag = Lines(RecordsCategory::kBragless);
  // A default entry shows 0 with holder "Anonymous" in world "Unknown".
  EXPECT_EQ(brag[2], "Fewest Fish                 0 Anonymous                        Unknown");
  EXPECT_EQ(brag[3], "Lowest Hook-Setting %   12.50 Ed                               Lakes");
  EXPECT_EQ(brag[9], "Most Non-Fish Caught        0 Anonymous                        Unknown");
  EXPECT_EQ(brag[10], "Smallest of a Species Records!");
  EXPECT_EQ(brag[11], "Base Species             Len  Angler                           World");
  EXPECT_EQ(brag[12 + 23], "Largemouth Bass          3.50 Flo                              Lakes");
}

TEST(PoundsAndOuncesTest, WholePoundsAndTruncatedOunces) {
  EXPECT_EQ(PoundsAndOunces(3.47), "   3-07");
  EXPECT_EQ(PoundsAndOunces(0.0), "   0-00");
  // 12.9999 x 16 = 207.998 truncates to 207, giving 15 ounces rather than rounding up to 13-00.
  EXPECT_EQ(PoundsAndOunces(12.9999), "  12-15");
  // Four-digit pounds fill the %4d width with no padding.
  EXPECT_EQ(PoundsAndOunces(1234.5), "1234-08");
}

}  // namespace
}  // namespace b3
