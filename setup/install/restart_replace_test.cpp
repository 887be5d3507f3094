/*
 * Tests AddWininitRename on sample texts. It also tests RestartReplace on emulated systems from
 * TestRoot: the WININIT.INI route, the NT pending-rename route and the error text when the move
 * fails. The emulated restart, run by CarryOut, checks that each scheduled operation really
 * replaces or deletes the file.
 */
#include "setup/install/restart_replace.h"

#include <gtest/gtest.h>

#include "setup/system/test_root.h"

namespace setup {
namespace {

TEST(AddWininitRename, TheLineEndsTheRenameSectionBeforeTheNextSection) {
  struct Case {
    const char* old;
    const char* expected;
  } cases[] = {
      // A rename section followed by another section: the line goes between them.
      {"[Rename]\r\nNUL=C:\\OLD.TMP\r\n[Other]\r\nx=1\r\n",
       "[Rename]\r\nNUL=C:\\OLD.TMP\r\nC:\\A.DLL=C:\\QS-1.TMP\r\n[Other]\r\nx=1\r\n"},
      // The header is found without regard to case and after trimming; the last line
      // needs no line break.
      {"[other]\r\n  [RENAME]  \r\nNUL=C:\\X",
       "[other]\r\n  [RENAME]  \r\nNUL=C:\\X\r\nC:\\A.DLL=C:\\QS-1.TMP\r\n"},
      // No rename section: one is added at the end.
      {"[Other]\nx=1\n", "[Other]\r\nx=1\r\n[rename]\r\nC:\\A.DLL=C:\\QS-1.TMP\r\n"},
      {"", "[rename]\r\nC:\\A.DLL=C:\\QS-1.TMP\r\n"},
  };
  // Every case adds the same line and is compared exactly. Streaming c.old labels any failing
  // case.
  for (const Case& c : cases)
    EXPECT_EQ(AddWininitRename(c.old, "C:\\A.DLL=C:\\QS-1.TMP"), c.expected) << c.old;
}

TEST(RestartReplace, Windows95WritesShortPathsIntoWininitAndTheRestartCarriesThemOut) {
  TestRoot root("win95");
  FileSystem& files = root.sys().files();
  root.PutFile("Program Files/Long Folder/library.dll", "old");
  root.PutFile("Program Files/Long Folder/new library.tmp", "new");
  // The existing rename section is followed by [Tail], so the new line must land between them.
  root.PutFile("WINDOWS/WININIT.INI", "[rename]\r\nNUL=C:\\JUNK.TMP\r\n[Tail]\r\nkeep=1\r\n");
  RestartReplace(root.sys(), false, "C:\\WINDOWS", "C:\\Program Files\\Long Folder\\new library.tmp",
                 "C:\\Program Files\\Long Folder\\library.dll");
  const auto text = files.ReadWholeFile("C:\\WINDOWS\\WININIT.INI");
  ASSERT_TRUE(text);
  // The long folder and file names appear only in their short 8.3 forms.
  EXPECT_EQ(std::string(text->begin(), text->end()),
            "[rename]\r\nNUL=C:\\JUNK.TMP\r\nC:\\PROGRA~1\\LONGFO~1\\LIBRARY.DLL=C:\\PROGRA~1\\LONGFO~"
            "1\\NEWLIB~1.TMP\r\n"
            "[Tail]\r\nkeep=1\r\n");
  // Nothing is left of the temporary copy of WININIT.INI.
  const auto left = files.FindFiles("C:\\WINDOWS\\qs-*.tmp");
  // This first checks that the search itself worked, then that it found nothing.
  ASSERT_TRUE(left);
  EXPECT_TRUE(left->empty());

  std::vector<std::string> report;
  // Carries out the scheduled operations as the emulated restart would.
  root.sys().restart().CarryOut(&report);
  const auto replaced = files.ReadWholeFile("C:\\Program Files\\Long Folder\\library.dll");
  ASSERT_TRUE(replaced);
  EXPECT_EQ(std::string(replaced->begin(), replaced->end()), "new");
  EXPECT_FALSE(files.FileExists("C:\\Program Files\\Long Folder\\new library.tmp"));
}

TEST(RestartReplace, NTAsksForAMoveAtTheRestartAndAnEmptyDestinationDeletes) {
  TestRoot root("nt40");
  root.PutFile("app/a.dll", "old");
  root.PutFile("app/a.tmp", "new");
  root.PutFile("app/b.tmp", "gone");
  RestartReplace(root.sys(), true, "C:\\WINNT", "C:\\app\\a.tmp", "C:\\app\\a.dll");
  // The empty destination schedules deletion of b.tmp.
  RestartReplace(root.sys(), true, "C:\\WINNT", "C:\\app\\b.tmp", "");
  std::vector<std::string> renames;
  ASSERT_TRUE(root.sys().registry().QueryMultiString(kHkeyLocalMachine,
                                                     "SYSTEM\\CurrentControlSet\\Control\\Session Manager",
                                                     "PendingFileRenameOperations", &renames));
  // (The empty target of the deletion ends the list as this reader splits it.)
  ASSERT_GE(renames.size(), 3u);
  // Only the first three strings are compared. The destination of the move carries a leading "!",
  // as this reader returns it.
  EXPECT_EQ(
      std::vector<std::string>(renames.begin(), renames.begin() + 3),
      (std::vector<std::string>{"\\??\\C:\\app\\a.tmp", "!\\??\\C:\\app\\a.dll", "\\??\\C:\\app\\b.tmp"}));
  std::vector<std::string> report;
  EXPECT_TRUE(root.sys().restart().CarryOut(&report));
  EXPECT_FALSE(root.sys().files().FileExists("C:\\app\\b.tmp"));
  EXPECT_FALSE(root.sys().files().FileExists("C:\\app\\a.tmp"));
  const auto replaced = root.sys().files().ReadWholeFile("C:\\app\\a.dll");
  ASSERT_TRUE(replaced);
  EXPECT_EQ(std::string(replaced->begin(), replaced->end()), "new");
}

TEST(RestartReplace, AFailureNamesTheCallAndItsCode) {
  TestRoot root("nt40");
  // With SetFailAt(1), the move is expected to fail. The message must name the call and its code.
  root.sys().SetFailAt(1);
  root.PutFile("app/a.tmp", "new");
  try {
    RestartReplace(root.sys(), true, "C:\\WINNT", "C:\\app\\a.tmp", "C:\\app\\a.dll");
    // Reached only if RestartReplace returned without raising.
    FAIL() << "no error";
  } catch (const SetupError& e) {
    EXPECT_STREQ(e.what(), "MoveFileEx failed; code 1117");
  }
}

}  // namespace
}  // namespace setup
