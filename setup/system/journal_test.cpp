/*
 * Tests the journal's byte format and its locking. The first test reads back three written
 * entries, then cuts or corrupts the bytes to show that only the entries before the damage
 * survive. The second forks a child that leaves a journal behind. It checks that only that journal
 * is found, that a held journal is hidden from a second search, and that release and Finish delete
 * the files.
 */
#include "setup/system/journal.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "setup/system/test_root.h"

namespace setup {
namespace {

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Journal, EntriesReadBackUpToTheFirstCutOrDamagedOne) {
  TestRoot root;
  std::string error;
  auto journal = Journal::Begin(root.Root(), "Quiet Test", &error);
  ASSERT_TRUE(journal) << error;
  ASSERT_TRUE(journal->Append(journal_kind::kRollback, 2, {"C:\\App\\GAME.EXE", ""}, 0x01));
  ASSERT_TRUE(journal->Append(journal_kind::kCleanup, 1, {"C:\\WINDOWS\\TEMP\\qs-1.tmp"}, 0x0E));
  journal->Commit();
  const std::vector<uint8_t> bytes = ReadBytes(journal->File());

  std::string name;
  std::vector<JournalEntry> entries;
  ASSERT_TRUE(ParseJournal(bytes, &name, &entries));
  EXPECT_EQ(name, "Quiet Test");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].kind, journal_kind::kRollback);
  EXPECT_EQ(entries[0].type, 2);
  EXPECT_EQ(entries[0].flags, 0x01);
  // The 17 bytes are the 15 characters of the path, its zero byte, and the zero byte of the empty
  // second string. The length is passed because of the embedded zeros.
  EXPECT_EQ(entries[0].data, std::string("C:\\App\\GAME.EXE\0\0", 17));
  EXPECT_EQ(entries[2].kind, journal_kind::kCommit);

  // A power cut in the middle of the last entry, or a byte gone bad in the second: what
  // came before still counts.
  struct Case {
    size_t keep;
    size_t flip;  // 0: none
    size_t entries;
  };
  const size_t last = FormatJournalEntry(entries[2]).size();
  const size_t second = FormatJournalEntry(entries[1]).size();
  // Dropping one byte cuts the commit's check, leaving 2 entries. Dropping last + 3 bytes cuts the
  // second entry's check, leaving 1. Flipping the byte 8 into the second entry hits its length
  // field, so parsing stops there and the intact commit after it is lost as well, leaving 1.
  for (const Case c : {Case{bytes.size() - 1, 0, 2}, Case{bytes.size() - last - 3, 0, 1},
                       Case{bytes.size(), bytes.size() - last - second + 8, 1}}) {
    std::vector<uint8_t> damaged(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.keep));
    // Offset 0 lies in the magic, so 0 can stand for "no flip".
    if (c.flip) damaged[c.flip] ^= 0x40;
    std::vector<JournalEntry> read;
    ASSERT_TRUE(ParseJournal(damaged, &name, &read));
    EXPECT_EQ(read.size(), c.entries) << c.keep << " " << c.flip;
  }
  EXPECT_FALSE(ParseJournal({'N', 'O', 'P', 'E'}, &name, &entries));
}

TEST(Journal, OnlyJournalsNoLivingProcessHoldsAreUnfinished) {
  TestRoot root;
  std::string error;
  auto mine = Journal::Begin(root.Root(), "Running", &error);
  ASSERT_TRUE(mine) << error;
  // flock locks belong to open file descriptions, so the search's own open cannot take the lock
  // that this process already holds.
  EXPECT_TRUE(FindUnfinishedJournals(root.Root()).empty());

  // A child starts a journal and dies without finishing it.
  const pid_t child = ::fork();
  if (child == 0) {
    auto journal = Journal::Begin(root.Root(), "Killed", nullptr);
    if (journal) journal->Append(journal_kind::kRollback, 1, {"C:\\App"}, 2);
    ::_exit(0);  // the journal is left, unlocked
  }
  // Waiting for the child ensures that its descriptors are closed, and its lock released, before
  // the search.
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  auto found = FindUnfinishedJournals(root.Root());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].appName, "Killed");
  ASSERT_EQ(found[0].entries.size(), 1u);
  EXPECT_FALSE(found[0].committed);
  const auto file = found[0].file;
  // While one recovery holds it, another does not see it.
  EXPECT_TRUE(FindUnfinishedJournals(root.Root()).empty());
  ReleaseJournal(found[0]);
  EXPECT_FALSE(std::filesystem::exists(file));

  mine->Finish();
  EXPECT_FALSE(std::filesystem::exists(mine->File()));
}

}  // namespace
}  // namespace setup
