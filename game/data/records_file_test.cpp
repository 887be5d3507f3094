/*
 * Tests the records file end to end. It covers a save-and-load round trip with a distinct value in
 * every field, the scrambling of stored bytes, and the refusal of files of the wrong length. It
 * also covers saves that keep the old file when they fail, and the choice and one-time seeding of
 * the per-user records file. Each test works in its own temporary folder, made in SetUp and
 * removed in TearDown.
 */
#include "game/data/records_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/base/files.h"
#include "game/data/scramble.h"

namespace b3 {
namespace {

namespace fs = std::filesystem;

class RecordsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test binaries running at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("records_file_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

RecordHolder Holder(int n) { return {"Angler " + std::to_string(n), "World " + std::to_string(n)}; }

// Both sets with a different value in every table and place, so a field written in the
// wrong place or order comes back wrong.
std::unique_ptr<RecordsSets> Distinct() {
  // The counter n rises with every entry filled, across both sets, so no two places share a value.
  auto sets = std::make_unique<RecordsSets>();
  int n = 1;
  for (auto& set : *sets) {
    auto fish = [&](FishRecord& f) {
      // Weights are multiples of 0.25, and lengths of 0.5 and 0.125. These are exact in a float at
      // these sizes, so the float-stored fields compare equal after the round trip.
      f = {Holder(n), static_cast<uint8_t>(n % 64), "Species " + std::to_string(n), n * 0.25};
      ++n;
    };
    for (auto& f : set.top50) fish(f);
    for (auto& places : set.lineClass)
      for (auto& f : places) fish(f);
    for (auto& f : set.perBait) fish(f);
    for (auto& places : set.biggestOfSpecies)
      for (auto& b : places) {
        b = {Holder(n), n * 0.5, n * 0.125, "Big " + std::to_string(n)};
        ++n;
      }
    for (auto* table : {&set.mostPoints, &set.mostFish})
      for (auto& places : *table)
        for (auto& c : places) c = {Holder(n), n++ * 1000};
    for (auto& c : set.mostOfSpecies) c = {Holder(n), n++};
    // Taken modulo 120 to stay inside int8's range of -128 to 127.
    for (auto& c : set.mostSpecies) c = {Holder(n), static_cast<int8_t>(n++ % 120)};
    for (auto& c : set.smallestFish) c = {Holder(n), n++ * 0.5f};
    // A negative one-byte value checks that the sign survives the 1-byte field.
    set.fewestFish = {Holder(n), -5};
    set.mostIncidents = {Holder(n + 1), 99};
    set.mostGotAway = {Holder(n + 2), 7};
    set.mostBaitLost = {Holder(n + 3), 8};
    set.mostItemsLost = {Holder(n + 4), 9};
    set.mostLineLost = {Holder(n + 5), 1000};
    set.mostNonFish = {Holder(n + 6), 11};
    set.lowestHookSetting = {Holder(n + 7), 0.125f};
    n += 8;
  }
  (*sets)[1].top50[0].holder.angler = std::string(31, 'x');  // the longest name a field holds
  return sets;
}

TEST_F(RecordsFileTest, SaveAndLoadGiveBothSetsBack) {
  const auto saved = Distinct();
  const fs::path path = dir_ / kRecordsFileName;
  ASSERT_EQ(SaveRecords(path, *saved), RecordsResult::kOk);
  // The saved size is exactly two sets: 2 x 116842 = 233684 bytes.
  EXPECT_EQ(fs::file_size(path), kRecordsFileBytes);
  auto loaded = std::make_unique<RecordsSets>();
  ASSERT_EQ(LoadRecords(path, *loaded), RecordsResult::kOk);
  EXPECT_EQ(*loaded, *saved);
}

TEST_F(RecordsFileTest, EveryByteIsScrambled) {
  // A set of defaults is mostly zeros and repeated names; stored, they must not show.
  const auto sets = std::make_unique<RecordsSets>();
  const auto bytes = WriteRecords(*sets);
  ASSERT_EQ(bytes.size(), kRecordsFileBytes);
  const std::string text(bytes.begin(), bytes.end());
  // Searching the raw bytes as text for the default angler name shows that no holder text is
  // stored plainly.
  EXPECT_EQ(text.find("Anonymous"), std::string::npos);
  // "Anonymous" is the first text of set 0's first holder: after the first value (4 bytes).
  EXPECT_EQ(UnscrambleAt(ScrambledFile::Records, 4, bytes[4]), 'A');
}

TEST_F(RecordsFileTest, MissingShortOrLongFileIsRefusedAndLeavesDefaults) {
  const fs::path path = dir_ / kRecordsFileName;
  auto sets = Distinct();
  EXPECT_EQ(LoadRecords(path, *sets), RecordsResult::kFailed);
  EXPECT_EQ(*sets, RecordsSets{});

  auto bytes = WriteRecords(*Distinct());
  // The lengths tried are empty, one set only, one byte short and one byte too long; resize pads
  // the long case with a zero.
  for (const size_t size : {size_t{0}, kRecordsSetBytes, kRecordsFileBytes - 1, kRecordsFileBytes + 1}) {
    std::vector<uint8_t> cut = bytes;
    cut.resize(size, 0);
    ASSERT_TRUE(WriteFileAtomically(path, cut));
    // The sets are refilled each time, so defaults found after the failed load can only come from
    // LoadRecords' reset.
    sets = Distinct();
    EXPECT_EQ(LoadRecords(path, *sets), RecordsResult::kFailed) << size;
    EXPECT_EQ(*sets, RecordsSets{}) << size;
  }
}

TEST_F(RecordsFileTest, FailedSaveKeepsTheOldFile) {
  const fs::path path = dir_ / kRecordsFileName;
  const auto first = Distinct();
  ASSERT_EQ(SaveRecords(path, *first), RecordsResult::kOk);
  // A path in a folder that does not exist cannot be written; the earlier file at path must still
  // load as first.
  EXPECT_EQ(SaveRecords(dir_ / "no such folder" / kRecordsFileName, RecordsSets{}), RecordsResult::kFailed);
  auto loaded = std::make_unique<RecordsSets>();
  ASSERT_EQ(LoadRecords(path, *loaded), RecordsResult::kOk);
  EXPECT_EQ(*loaded, *first);
}

TEST_F(RecordsFileTest, ReadOnlyDataFolderKeepsTheRecordsInTheUserFolderSeededOnce) {
  const fs::path data = dir_ / "data";
  const fs::path user = dir_ / "share" / "bogwaddle3";
  fs::create_directories(data);
  const auto shipped = Distinct();
  ASSERT_EQ(SaveRecords(data / kRecordsFileName, *shipped), RecordsResult::kOk);

  EXPECT_EQ(ChooseRecordsFile(data, true, user), data / kRecordsFileName);
  // When the data folder may be written, the user folder is not even created.
  EXPECT_FALSE(fs::exists(user));

  // When the data folder is not writable, the user's copy is made from the shipped file and holds
  // the same sets.
  const fs::path own = ChooseRecordsFile(data, false, user);
  EXPECT_EQ(own, user / kRecordsFileName);
  auto loaded = std::make_unique<RecordsSets>();
  ASSERT_EQ(LoadRecords(own, *loaded), RecordsResult::kOk);
  EXPECT_EQ(*loaded, *shipped);

  // Later records stay the user's: the shipped copy never overwrites them again.
  ASSERT_EQ(SaveRecords(own, RecordsSets{}), RecordsResult::kOk);
  // The user file now exists, so the choice does not seed it again and the saved defaults stay.
  EXPECT_EQ(ChooseRecordsFile(data, false, user), own);
  ASSERT_EQ(LoadRecords(own, *loaded), RecordsResult::kOk);
  EXPECT_EQ(*loaded, RecordsSets{});
}

TEST_F(RecordsFileTest, UserFolderFollowsXdgDataHome) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  const std::string old = saved ? saved : "";
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("XDG_DATA_HOME", "/somewhere/share", 1);
  // The folder name bogwaddle3 is added under an absolute XDG_DATA_HOME.
  EXPECT_EQ(UserRecordsDir(), fs::path("/somewhere/share/bogwaddle3"));
  ::setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
  ::setenv("HOME", "/home/ann", 1);
  // A relative XDG_DATA_HOME is not used; HOME followed by .local/share is used instead.
  EXPECT_EQ(UserRecordsDir(), fs::path("/home/ann/.local/share/bogwaddle3"));
  ::setenv("HOME", oldHome.c_str(), 1);
  // XDG_DATA_HOME is restored, or removed if it was unset, so later tests in the same process see
  // it as before.
  if (saved)
    ::setenv("XDG_DATA_HOME", old.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace b3
