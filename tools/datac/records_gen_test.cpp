// The first records file: what a new installation starts with, and faults in its source.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/data/records_file.h"
#include "tools/datac/generator.h"
#include "tools/datac/records_source.h"

namespace b3::datac {
namespace {

namespace fs = std::filesystem;

TEST(FirstRecords, TheRecordsBrokenByLowerValuesStartHighInBothSets) {
  const auto sets = ReadFirstRecords(fs::path(B3_SOURCE_DIR) / "content");
  for (const auto& set : *sets) {
    EXPECT_EQ(set.fewestFish.value, 127);
    EXPECT_FLOAT_EQ(set.lowestHookSetting.value, 1.0f);
    for (const auto& smallest : set.smallestFish) EXPECT_GE(smallest.value, 999.0f);
    // Everything else is the defaults: the first catches set the records.
    EXPECT_EQ(set.top50[0], FishRecord{});
    EXPECT_EQ(set.mostFish[0][0].value, 0);
  }
  // What the compiler writes, the game reads.
  EXPECT_NE(ReadRecords(WriteRecords(*sets)), nullptr);
}

TEST(FirstRecords, AFaultNamesTheFileAndLine) {
  const fs::path dir = fs::temp_directory_path() / ("first_records_" + std::to_string(::getpid()));
  fs::create_directories(dir / "records");
  const std::pair<const char*, const char*> cases[] = {
      {"\"Most Fish\" - 3 A B", "records.tbl:2: no start value"},
      {"\"Fewest Fish\" - 200 A B", "records.tbl:2"},
      {"\"Smallest Fish\" 64 1.0 A B", "records.tbl:2"},
  };
  for (const auto& [row, error] : cases) {
    std::ofstream(dir / "records" / "records.tbl") << "record species value angler world\n" << row << "\n";
    try {
      ReadFirstRecords(dir);
      ADD_FAILURE() << row;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(error), std::string::npos) << e.what();
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace b3::datac
