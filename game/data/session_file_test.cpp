/*
 * Tests the session file on a temporary folder: whole writes and read-back, an empty payload,
 * removal, every kind of damage with its message and the file set aside, the byte layout against a
 * seed file, the path from the environment, and the one-process lock checked across fork.
 */
#include "game/data/session_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <set>

#include "game/base/files.h"
#include "game/base/random.h"

namespace b3 {
namespace {

namespace fs = std::filesystem;

// A fixed seed gives the same payload bytes on every run.
std::vector<uint8_t> Payload(size_t n) {
  std::vector<uint8_t> bytes(n);
  Random random(7);
  for (auto& b : bytes) b = static_cast<uint8_t>(random.Next());
  return bytes;
}

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

class SessionFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name includes the process id, so concurrent test processes do not collide; dir_
    // itself is not created, so the first write has to make it.
    root_ = fs::temp_directory_path() / ("b3_session_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    dir_ = root_ / "state" / "bogwaddle3";
    file_ = dir_ / kSessionFileName;
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_, dir_, file_;
};

TEST_F(SessionFileTest, WrittenWholeAndReadBack) {
  const auto payload = Payload(100000);
  std::string error;
  ASSERT_TRUE(WriteSessionFile(file_, payload, &error)) << error;
  // The folder is made for the user alone; nothing but the file is left in it.
  struct stat st {};
  ASSERT_EQ(::stat(dir_.c_str(), &st), 0);
  // Only the permission bits are compared, so the test holds whatever file type bits the mode also
  // carries.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(Names(dir_), std::set<std::string>{kSessionFileName});
  // The file is the 20-byte header plus 100000 payload bytes.
  EXPECT_EQ(fs::file_size(file_), kSessionFileHeader + payload.size());
  SessionFileRead read = ReadSessionFile(file_);
  EXPECT_EQ(read.error, SessionFileError::kOk);
  EXPECT_EQ(read.payload, payload);

  // A later write replaces it whole; an empty payload is a payload too.
  ASSERT_TRUE(WriteSessionFile(file_, {}));
  read = ReadSessionFile(file_);
  EXPECT_EQ(read.error, SessionFileError::kOk);
  EXPECT_TRUE(read.payload.empty());

  EXPECT_TRUE(RemoveSessionFile(file_));
  EXPECT_FALSE(fs::exists(file_));
  EXPECT_TRUE(RemoveSessionFile(file_));  // already gone is fine
  // The message starts non-empty to show that a missing file clears it.
  std::string message = "old";
  EXPECT_EQ(ReadOrSetAsideSessionFile(file_, message).error, SessionFileError::kMissing);
  EXPECT_EQ(message, "");
}

// Every kind of damage gives its one message; the file is put aside, byte for byte, and
// never deleted; the game can go on without it.
TEST_F(SessionFileTest, DamagedFilesAreReportedOnceAndKeptAside) {
  const auto payload = Payload(300);
  const auto whole = SessionFileBytes(payload);
  // Each call copies the whole file and changes one byte, so every case starts from a valid file.
  auto changed = [&](size_t at, uint8_t value) {
    auto bytes = whole;
    bytes[at] = value;
    return bytes;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    SessionFileError error;
    const char* problem;
  };
  std::vector<uint8_t> longer = whole;
  longer.push_back(0);
  // Each case pairs bytes with the error that the order of checks in ParseSessionFile gives: five
  // bytes of magic pass the prefix test but fail the header reads; a length byte lowered by one
  // leaves one byte over; byte 15 set to 0x7F puts the length over the cap.
  const std::vector<Case> cases = {
      {"empty", {}, SessionFileError::kCutShort, "its file is cut short"},
      {"inside the magic",
       {whole.begin(), whole.begin() + 5},
       SessionFileError::kCutShort,
       "its file is cut short"},
      {"inside the header",
       {whole.begin(), whole.begin() + 19},
       SessionFileError::kCutShort,
       "its file is cut short"},
      {"inside the payload",
       {whole.begin(), whole.end() - 1},
       SessionFileError::kCutShort,
       "its file is cut short"},
      {"a payload byte", changed(kSessionFileHeader + 150, whole[kSessionFileHeader + 150] ^ 1),
       SessionFileError::kDamaged, "its file is damaged"},
      {"the checksum", changed(16, whole[16] ^ 0x80), SessionFileError::kDamaged, "its file is damaged"},
      {"a shorter length", changed(12, whole[12] - 1), SessionFileError::kDamaged, "its file is damaged"},
      {"a byte after the payload", longer, SessionFileError::kDamaged, "its file is damaged"},
      {"a huge length", changed(15, 0x7F), SessionFileError::kDamaged, "its file is damaged"},
      {"another version", changed(8, 2), SessionFileError::kOtherVersion,
       "its file was saved by another version of the game"},
      {"random bytes", Payload(4000), SessionFileError::kNotSession,
       "its file is not a Bogwaddle III session"},
      {"a character file", changed(0, 0x27), SessionFileError::kNotSession,
       "its file is not a Bogwaddle III session"},
  };
  fs::create_directories(dir_);
  std::set<std::string> kept;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ParseSessionFile(c.bytes).error, c.error);
    // The bytes are written as they are, without SessionFileBytes, so that damaged content reaches
    // the disk unchanged.
    ASSERT_TRUE(WriteFileAtomically(file_, c.bytes));
    std::string message;
    const SessionFileRead read = ReadOrSetAsideSessionFile(file_, message);
    EXPECT_EQ(read.error, c.error);
    EXPECT_TRUE(read.payload.empty());
    EXPECT_FALSE(fs::exists(file_));
    const auto now = Names(dir_);
    // Every case must add exactly one name; several cases run within the same second, and the
    // numbered suffix keeps each name distinct.
    ASSERT_EQ(now.size(), kept.size() + 1) << "one file more, kept aside";
    std::string aside;
    for (const auto& name : now)
      if (!kept.count(name)) aside = name;
    // rfind with position 0 returns 0 only when the name starts with that prefix.
    EXPECT_EQ(aside.rfind("session.damaged-", 0), 0u) << aside;
    EXPECT_EQ(aside.substr(aside.size() - 4), ".b3s");
    // The kept file must hold the damaged bytes unchanged.
    EXPECT_EQ(ReadWholeFile(dir_ / aside), c.bytes);
    EXPECT_EQ(message, "The interrupted fishing session cannot be resumed: " + std::string(c.problem) +
                           ".\nIt has been kept as " + (dir_ / aside).string() + ".");
    kept.insert(aside);
  }
}

// The layout is pinned by a file made outside the game (the fuzzer's seed, written with
// Python's struct and zlib.crc32): the game reads it and writes the very same bytes.
TEST(SessionFileLayout, MatchesAFileMadeByHand) {
  // B3_SOURCE_DIR comes from the build and points at the source tree, where the seed lives.
  const auto seed =
      ReadWholeFile(fs::path(B3_SOURCE_DIR) / "game/data/session_file_fuzz_seeds/small_session.b3s");
  ASSERT_TRUE(seed);
  const SessionFileRead read = ParseSessionFile(*seed);
  ASSERT_EQ(read.error, SessionFileError::kOk);
  EXPECT_EQ(read.payload.size(), seed->size() - kSessionFileHeader);
  // Writing the parsed payload again must reproduce the seed to the byte, checksum included.
  EXPECT_EQ(SessionFileBytes(read.payload), *seed);
}

TEST_F(SessionFileTest, PathFollowsTheStateHome) {
  auto restore = [](const char* name, const char* saved) {
    if (saved)
      ::setenv(name, saved, 1);
    else
      ::unsetenv(name);
  };
  // Both variables are saved first and restored at the end, so later tests see the original
  // environment.
  const char* state = std::getenv("XDG_STATE_HOME");
  const std::string savedState = state ? state : "";
  const char* home = std::getenv("HOME");
  const std::string savedHome = home ? home : "";
  ::setenv("XDG_STATE_HOME", "/somewhere/state", 1);
  EXPECT_EQ(SessionFilePath(), fs::path("/somewhere/state/bogwaddle3/session.b3s"));
  ::setenv("XDG_STATE_HOME", "relative/is/ignored", 1);
  ::setenv("HOME", "/home/ann", 1);
  EXPECT_EQ(SessionFilePath(), fs::path("/home/ann/.local/state/bogwaddle3/session.b3s"));
  ::unsetenv("XDG_STATE_HOME");
  ::unsetenv("HOME");
  // With neither variable set there is no path at all.
  EXPECT_FALSE(SessionFilePath());
  restore("XDG_STATE_HOME", state ? savedState.c_str() : nullptr);
  restore("HOME", home ? savedHome.c_str() : nullptr);
}

// Two game windows must not both resume one session: the second finds the lock taken,
// whether it is another process or the same one, until the first lets go or dies.
TEST_F(SessionFileTest, OneWindowAtATimeHoldsTheSession) {
  auto otherWindowGetsIt = [&] {
    const pid_t child = ::fork();
    // _exit ends the child without running the parent's test teardown or exit handlers; its status
    // says whether it got the lock.
    if (child == 0) ::_exit(SessionLock::Acquire(file_) ? 0 : 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  {
    std::optional<SessionLock> first = SessionLock::Acquire(file_);
    ASSERT_TRUE(first);
    // Refused in the same process too, because each Acquire opens the file anew.
    EXPECT_FALSE(SessionLock::Acquire(file_));
    EXPECT_FALSE(otherWindowGetsIt());
    // The moved-to lock now owns the descriptor; resetting the optional destroys an object holding
    // -1, so the lock stays held.
    SessionLock moved = std::move(*first);
    first.reset();
    EXPECT_FALSE(otherWindowGetsIt()) << "a moved lock is still held";
  }
  // Leaving the scope destroyed the moved-to lock and released it, so a new process and this one
  // can both take it again.
  EXPECT_TRUE(otherWindowGetsIt());
  EXPECT_TRUE(SessionLock::Acquire(file_));
}

}  // namespace
}  // namespace b3
