/*
 * Tests SessionFileWriter against a real folder under the temp directory, named with the process
 * id. SetUp leaves out the "bogwaddle3" subfolder, so the first write must create it. Payload
 * sizes and contents identify which move ended up in the file.
 */
#include "game/data/session_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/data/session_file.h"

namespace b3 {
namespace {

namespace fs = std::filesystem;

class SessionWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("b3_session_writer_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    file_ = root_ / "bogwaddle3" / kSessionFileName;
  }
  void TearDown() override { fs::remove_all(root_); }

  // Payload(n) is 1000 + n bytes, each of value n, so both size and content tell which move was
  // written.
  std::vector<uint8_t> Payload(int move) const {
    return std::vector<uint8_t>(1000 + move, static_cast<uint8_t>(move));
  }

  fs::path root_, file_;
};

// Moves come faster than the disk: whatever was skipped, the file ends with the newest.
TEST_F(SessionWriterTest, TheFileEndsWithTheNewestState) {
  SessionFileWriter writer(file_);
  for (int move = 1; move <= 50; ++move) writer.Keep(Payload(move));
  ASSERT_TRUE(writer.Flush());
  EXPECT_EQ(ReadSessionFile(file_).payload, Payload(50));
  writer.Keep(Payload(51));
  ASSERT_TRUE(writer.Flush());
  EXPECT_EQ(ReadSessionFile(file_).payload, Payload(51));
  // Nothing but the file in its folder: no temporary left by the writes.
  int entries = 0;
  // A single entry means no temporary files are left beside the session file.
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(file_.parent_path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(SessionWriterTest, ClosingTheGameWritesWhatIsWaiting) {
  {
    SessionFileWriter writer(file_);
    writer.Keep(Payload(1));
    // The writer is destroyed here without Flush; the destructor must still write Payload(2).
    writer.Keep(Payload(2));
  }
  EXPECT_EQ(ReadSessionFile(file_).payload, Payload(2));
}

TEST_F(SessionWriterTest, AnEndedSessionLeavesNoFile) {
  SessionFileWriter writer(file_);
  writer.Keep(Payload(1));
  ASSERT_TRUE(writer.Flush());
  // Payload(2) may or may not have started writing when Remove runs; either way no file may
  // remain.
  writer.Keep(Payload(2));
  EXPECT_TRUE(writer.Remove());
  ASSERT_TRUE(writer.Flush());
  EXPECT_FALSE(fs::exists(file_));
}

TEST_F(SessionWriterTest, AFailedWriteIsToldAndTheNextOneTriedAgain) {
  // A folder at the file's path makes WriteSessionFile fail.
  fs::create_directories(file_);  // a folder where the file should be
  SessionFileWriter writer(file_);
  writer.Keep(Payload(1));
  std::string error;
  EXPECT_FALSE(writer.Flush(&error));
  EXPECT_FALSE(error.empty());
  fs::remove(file_);
  writer.Keep(Payload(2));
  EXPECT_TRUE(writer.Flush());
  EXPECT_EQ(ReadSessionFile(file_).payload, Payload(2));
}

}  // namespace
}  // namespace b3
