// A game killed while it saves the end of a session: the records file and the character
// files are each either as they were or as they were to become, never damaged.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "game/data/character_file.h"
#include "game/data/records_file.h"

namespace b3 {
namespace {

namespace fs = std::filesystem;

TEST(InterruptedSave, AKilledGameLeavesEveryFileOldOrNew) {
  const fs::path dir = fs::temp_directory_path() / ("interrupted_save_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path records = dir / kRecordsFileName;
  const fs::path character = dir / "ann.c3";

  auto versions = std::make_unique<std::array<RecordsSets, 2>>();
  (*versions)[1][0].top50[0] = {{"Ann", "Local Bass Lakes"}, 23, "Lunker", 12.5};
  (*versions)[1][1].mostFish[1][0] = {{"Ann", "Local Bass Lakes"}, 14};
  std::array<CharacterRecord, 2> anns = {NewCharacter("Ann", Endowment::kNormal),
                                         NewCharacter("Ann", Endowment::kSpoiled)};
  anns[1].money = 123.45f;
  anns[1].careerPoints = 4700;
  ASSERT_EQ(SaveRecords(records, (*versions)[0]), kRecordsOk);
  ASSERT_EQ(SaveCharacter(anns[0], character), kCharacterOk);

  // The game saves over and over; it is killed at a different moment each time.
  for (int round = 0; round < 40; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (size_t i = 1;; ++i) {
        SaveRecords(records, (*versions)[i % 2]);
        SaveCharacter(anns[i % 2], character);
      }
    }
    ::usleep(static_cast<useconds_t>(round * 397 % 9000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    auto loaded = std::make_unique<RecordsSets>();
    ASSERT_EQ(LoadRecords(records, *loaded), kRecordsOk) << round;
    EXPECT_TRUE(*loaded == (*versions)[0] || *loaded == (*versions)[1]) << round;
    CharacterRecord ann;
    ASSERT_EQ(LoadCharacter(ann, character), kCharacterOk) << round;
    EXPECT_TRUE(ann == anns[0] || ann == anns[1]) << round;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace b3
