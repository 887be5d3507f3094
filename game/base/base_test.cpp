#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "game/base/byte_io.h"
#include "game/base/files.h"
#include "game/base/format.h"
#include "game/base/random.h"

namespace b3 {
namespace {

TEST(Random, FollowsTheClassicSequence) {
  // The first values of the classic generator seeded with 1.
  Random r(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  for (int e : expected) EXPECT_EQ(r.Next(), e);
}

TEST(Random, StaysInFifteenBitsAndFrandInUnitRange) {
  Random r(12345);
  for (int i = 0; i < 100000; ++i) {
    const int v = r.Next();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 32767);
  }
  for (int i = 0; i < 1000; ++i) {
    const float f = r.Frand();
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
  }
}

TEST(Format, UsesPrintfFormats) {
  EXPECT_EQ(Format("%-8s%c%8.2f", "Hook", '$', 1.5), "Hook    $    1.50");
  EXPECT_EQ(Format("%s", ""), "");
  EXPECT_EQ(Format("%d", 7).size(), 1u);
}

TEST(ByteReader, ReadsLittleEndianAndStopsAtTheEnd) {
  const uint8_t bytes[] = {0x01, 0x02, 0x03, 0x04, 0xFF, 'a', 'b', 0, 'z'};
  ByteReader r(bytes);
  EXPECT_EQ(r.U32(), 0x04030201u);
  EXPECT_EQ(r.I8(), -1);
  EXPECT_EQ(r.FixedString(4), "ab");
  EXPECT_FALSE(r.Failed());
  EXPECT_EQ(r.U16(), 0u);  // only one byte left
  EXPECT_TRUE(r.Failed());
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(r.U8(), 0u);
}

TEST(ByteReader, WriterRoundTrip) {
  ByteWriter w;
  w.I32(-5);
  w.F32(2.5f);
  w.FixedString("Largemouth Bass", 8);
  w.U16(513);
  ByteReader r(w.Bytes());
  EXPECT_EQ(r.I32(), -5);
  EXPECT_EQ(r.F32(), 2.5f);
  EXPECT_EQ(r.FixedString(8), "Largemo");
  EXPECT_EQ(r.U16(), 513u);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_FALSE(r.Failed());
}

TEST(Files, AtomicWriteReplacesAndKeepsOldFileOnFailure) {
  const auto dir = std::filesystem::temp_directory_path() / "b3_files_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto file = dir / "ann.c3";
  ASSERT_TRUE(WriteFileAtomically(file, std::string("first")));
  ASSERT_TRUE(WriteFileAtomically(file, std::string("second")));
  auto bytes = ReadWholeFile(file);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "second");
  // A folder that does not exist: the write fails and says why.
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(dir / "missing" / "x.c3", std::string("x"), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(ReadWholeFile(dir / "missing.c3"));
  // Nothing but the file itself is left in the folder.
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 1);
  std::filesystem::remove_all(dir);
}

// A save killed before its rename leaves ".ann.c3.XXXXXX" beside the file. The next save of
// the same file removes it, and nothing else: not another file's temporary, not a name that
// only looks alike, not one that a save in another window is still writing (locked).
TEST(Files, SaveRemovesStaleTemporariesOfTheSameFileOnly) {
  const auto dir = std::filesystem::temp_directory_path() / ("b3_stale_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::vector<std::string> kept = {".bob.c3.Ab12Cd",    ".ann.c3.Ab12C",   ".ann.c3.Ab12C!",
                                         "ann.c3.Ab12Cd",     ".ann.c3.Ab12Cde", ".ann.c3.writer",
                                         ".ann.c3.XXXXXX.bak"};
  for (const auto& name : kept) ASSERT_TRUE(WriteFileAtomically(dir / name, std::string("x")));
  for (const auto& name : {".ann.c3.Ab12Cd", ".ann.c3.zz9900", ".ann.c3.writer"})
    ASSERT_TRUE(WriteFileAtomically(dir / name, std::string("stale")));
  // ".ann.c3.writer" is a save in progress: the test holds its lock.
  const int writer = ::open((dir / ".ann.c3.writer").c_str(), O_RDONLY);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);
  // (".ann.c3.writer" is only six letters long by chance: any six letters or digits are ours.)
  EXPECT_TRUE(IsTemporaryOf(".ann.c3.writer", "ann.c3"));
  EXPECT_FALSE(IsTemporaryOf(".ann.c3.Ab12C!", "ann.c3"));

  ASSERT_TRUE(WriteFileAtomically(dir / "ann.c3", std::string("saved")));
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
  std::set<std::string> expected(kept.begin(), kept.end());
  expected.insert("ann.c3");
  EXPECT_EQ(names, expected);

  // Once the other save has let go, its temporary is stale too.
  ::close(writer);
  EXPECT_EQ(RemoveStaleTemporaries(dir / "ann.c3"), 1);
  EXPECT_FALSE(std::filesystem::exists(dir / ".ann.c3.writer"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace b3
