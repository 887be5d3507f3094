// A game killed while it saves the end of a session: the records file and the character
// files are each either as they were or as they were to become, never damaged.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "game/data/character_file.h"
#include "game/data/records_file.h"

namespace b3 {
namespace {

namespace fs = std::filesystem;

class InterruptedSave : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("interrupted_save_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    versions_ = std::make_unique<std::array<RecordsSets, 2>>();
    (*versions_)[1][0].top50[0] = {{"Ann", "Local Bass Lakes"}, 23, "Lunker", 12.5};
    (*versions_)[1][1].mostFish[1][0] = {{"Ann", "Local Bass Lakes"}, 14};
    anns_ = {NewCharacter("Ann", Endowment::kNormal), NewCharacter("Ann", Endowment::kSpoiled)};
    anns_[1].money = 123.45f;
    anns_[1].careerPoints = 4700;
    bobs_ = {NewCharacter("Bob", Endowment::kNormal), NewCharacter("Bob", Endowment::kNormal)};
    bobs_[1].hoursFished = 3;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The files as they were before the end of the session.
  void SaveOld() {
    ASSERT_EQ(SaveRecords(Records(), (*versions_)[0]), RecordsResult::kOk);
    ASSERT_EQ(SaveCharacter(anns_[0], Ann()), kCharacterOk);
    ASSERT_EQ(SaveCharacter(bobs_[0], Bob()), kCharacterOk);
  }

  // What the end of a session writes: the records, then every player's character.
  void SaveVersion(size_t v) {
    SaveRecords(Records(), (*versions_)[v]);
    SaveCharacter(anns_[v], Ann());
    SaveCharacter(bobs_[v], Bob());
  }

  // Every file reads back whole, as one of its two versions; `round` names the kill.
  void ExpectOldOrNew(int round) {
    auto loaded = std::make_unique<RecordsSets>();
    ASSERT_EQ(LoadRecords(Records(), *loaded), RecordsResult::kOk) << round;
    EXPECT_TRUE(*loaded == (*versions_)[0] || *loaded == (*versions_)[1]) << round;
    CharacterRecord ann;
    ASSERT_EQ(LoadCharacter(ann, Ann()), kCharacterOk) << round;
    EXPECT_TRUE(ann == anns_[0] || ann == anns_[1]) << round;
    CharacterRecord bob;
    ASSERT_EQ(LoadCharacter(bob, Bob()), kCharacterOk) << round;
    EXPECT_TRUE(bob == bobs_[0] || bob == bobs_[1]) << round;
  }

  fs::path Records() const { return dir_ / kRecordsFileName; }
  fs::path Ann() const { return dir_ / "ann.c3"; }
  fs::path Bob() const { return dir_ / "bob.c3"; }

  fs::path dir_;
  std::unique_ptr<std::array<RecordsSets, 2>> versions_;
  std::array<CharacterRecord, 2> anns_;
  std::array<CharacterRecord, 2> bobs_;
};

TEST_F(InterruptedSave, AKilledGameLeavesEveryFileOldOrNew) {
  SaveOld();
  // The game saves over and over; it is killed at a different moment each time.
  for (int round = 0; round < 40; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (size_t i = 1;; ++i) SaveVersion(i % 2);
    }
    ::usleep(static_cast<useconds_t>(round * 397 % 9000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ExpectOldOrNew(round);
  }
}

enum class Kill { kKilled, kSavedBefore, kCannotTrace };

// Runs the end-of-session saving in a child that is killed as it enters its system call
// number `call` (from 1: every write, flush, close and rename of every file is one).
Kill SaveKilledAtSystemCall(const std::function<void()>& save, int call) {
  const pid_t child = ::fork();
  if (child < 0) return Kill::kCannotTrace;
  if (child == 0) {
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(2);
    ::raise(SIGSTOP);
    save();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFSTOPPED(status)) return Kill::kCannotTrace;
  ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  // A system call stops the child twice, as it enters and as it leaves.
  bool entering = true;
  int entered = 0;
  int pending = 0;  // a signal of the child's own, passed on
  for (;;) {
    ::ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(pending)));
    ::waitpid(child, &status, 0);
    pending = 0;
    if (WIFEXITED(status) || WIFSIGNALED(status)) return Kill::kSavedBefore;
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      pending = WSTOPSIG(status);
      continue;
    }
    if (entering && ++entered == call) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return Kill::kKilled;
    }
    entering = !entering;
  }
}

TEST_F(InterruptedSave, KilledAtEverySystemCallOfTheSaving) {
  int call = 1;
  for (;; ++call) {
    SaveOld();
    const Kill kill = SaveKilledAtSystemCall([this] { SaveVersion(1); }, call);
    // A machine that forbids tracing one's own child leaves only the test above.
    if (kill == Kill::kCannotTrace) GTEST_SKIP() << "no ptrace";
    if (kill == Kill::kSavedBefore) break;
    ExpectOldOrNew(call);
    if (HasFailure()) return;
  }
  // Three files of a handful of calls each; once the saving is through, all three are new.
  EXPECT_GT(call, 15);
  auto loaded = std::make_unique<RecordsSets>();
  ASSERT_EQ(LoadRecords(Records(), *loaded), RecordsResult::kOk);
  EXPECT_TRUE(*loaded == (*versions_)[1]);
  CharacterRecord ann;
  ASSERT_EQ(LoadCharacter(ann, Ann()), kCharacterOk);
  EXPECT_TRUE(ann == anns_[1]);
  CharacterRecord bob;
  ASSERT_EQ(LoadCharacter(bob, Bob()), kCharacterOk);
  EXPECT_TRUE(bob == bobs_[1]);
}

}  // namespace
}  // namespace b3
