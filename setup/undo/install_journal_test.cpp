/*
 * Tests the recovery of killed setup runs. Each test forks a child that opens the system on a test
 * root, begins a journal, makes journaled changes and exits without finishing. The parent then
 * calls RecoverUnfinishedRuns and checks the emulated files, the registry and the scripted app's
 * transcript. The three cases cover rollback in reverse order with the user's message, a committed
 * run that only loses its cleanup items, and which temporary-file names the recovery deletes.
 */
#include "setup/undo/install_journal.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "setup/controls/test_scripted_app.h"
#include "setup/system/journal_entries.h"
#include "setup/system/test_root.h"
#include "setup/undo/shared_count.h"

namespace setup {
namespace {

using T = UndoRecordType;

// Runs `body` as a run of setup that is killed (ends without finishing its journal).
template <typename Body>
void KilledRun(TestRoot& root, Body body) {
  // The child ends through _exit, which skips destructors and exit handlers. The journal it began
  // is therefore left as a killed run would leave it.
  const pid_t child = ::fork();
  if (child == 0) {
    std::string error;
    auto system = System::Open(root.Root(), &error);
    // Exit code 1 makes the parent's assertion fail, so a system or journal that cannot be started
    // shows as a failed test rather than as a run with nothing to recover.
    if (!system || !system->BeginJournal("Quiet Test", &error)) ::_exit(1);
    body(*system);
    ::_exit(0);  // no exit cleanup: the journal stays
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Only a normal exit with status 0 shows that the body ran to its end.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(Recovery, EntriesAreUndoneNewestFirstAsTheJournalSaysAndTheUserIsTold) {
  TestRoot root("win98");
  root.PutFile("taken.tmp", "another program's file");
  root.PutFile("OLD.DLL", "old");
  ASSERT_EQ(root.sys().registry().WriteDword(kHkeyLocalMachine, kSharedDllsKey, "C:\\OLD.DLL", 3), 0);
  root.sys().registry().WriteString(kHkeyCurrentUser, "Software\\Quiet", "Keep", "x");
  // Each change is journaled before it is made. Recovery walks the entries newest first: the Path
  // value goes, the shared count returns, the replacement completes, and C:\App goes last.
  KilledRun(root, [](System& sys) {
    FileSystem& files = sys.files();
    JournalUndo(sys, T::DeleteTree, {"C:\\App"}, undo_flags::kIsDir);
    files.CreateDirectory("C:\\App");
    // A temporary name that was taken: withdrawn, so the other's file stays.
    JournalUndo(sys, T::DeleteFile, {"C:\\taken.tmp"}, 0);
    JournalWithdraw(sys, {"C:\\taken.tmp"});
    JournalUndo(sys, T::DeleteFile, {"C:\\App\\qs-1.tmp"}, 0);
    files.WriteFileAtomically("C:\\App\\qs-1.tmp", std::vector<uint8_t>{'n', 'e', 'w'});
    // A replacement cut after the old file went: the new one takes its place.
    JournalReplacement(sys, "C:\\App\\qs-1.tmp", "C:\\OLD.DLL");
    files.DeleteFile("C:\\OLD.DLL");
    // A shared count goes back to what it was.
    JournalRegistryValue(sys, kHkeyLocalMachine, kSharedDllsKey, "C:\\OLD.DLL");
    IncrementSharedCount(sys, "C:\\OLD.DLL", true);
    JournalUndo(sys, T::DeleteRegValue, {"Software\\Quiet", "Path"}, static_cast<int32_t>(kHkeyCurrentUser));
    sys.registry().WriteString(kHkeyCurrentUser, "Software\\Quiet", "Path", "C:\\App");
  });

  // A ScriptedApp puts the run in script mode, so the user is told through a transcript line
  // rather than a message box.
  ScriptedApp app;
  EXPECT_EQ(RecoverUnfinishedRuns(root.sys()), 1);
  FileSystem& files = root.sys().files();
  EXPECT_FALSE(files.PathExists("C:\\App"));
  // taken.tmp stays because its DeleteFile entry was withdrawn before the run was killed.
  EXPECT_TRUE(files.FileExists("C:\\taken.tmp"));
  const auto replaced = files.ReadWholeFile("C:\\OLD.DLL");
  // OLD.DLL holds the replacement's content, so recovery completed the replacement instead of
  // leaving the old file deleted.
  EXPECT_EQ(std::string(replaced->begin(), replaced->end()), "new");
  uint32_t count = 0;
  EXPECT_TRUE(root.sys().registry().QueryDword(kHkeyLocalMachine, kSharedDllsKey, "C:\\OLD.DLL", &count));
  // 3 is the value journaled before IncrementSharedCount raised it.
  EXPECT_EQ(count, 3u);
  EXPECT_FALSE(root.sys().registry().ValueExists(kHkeyCurrentUser, "Software\\Quiet", "Path"));
  EXPECT_TRUE(root.sys().registry().ValueExists(kHkeyCurrentUser, "Software\\Quiet", "Keep"));
  // The message is matched only up to the change count, leaving out its part about temporary
  // files.
  EXPECT_NE(app.Transcript().find("recover \"Setup was stopped before it could finish installing Quiet Test. "
                                  "Setup will now undo the 3 changes it had made"),
            std::string::npos)
      << app.Transcript();
  // Done once: the journal is gone.
  EXPECT_EQ(RecoverUnfinishedRuns(root.sys()), 0);
}

TEST(Recovery, ACommittedRunOnlyLosesItsTemporaryFiles) {
  TestRoot root("win98");
  KilledRun(root, [](System& sys) {
    JournalUndo(sys, T::DeleteTree, {"C:\\App"}, undo_flags::kIsDir);
    sys.files().CreateDirectory("C:\\App");
    // The final true makes this a cleanup entry, which is processed even for a committed run. The
    // temp directory therefore goes while C:\App stays.
    JournalUndo(sys, T::DeleteTree, {"C:\\WINDOWS\\TEMP\\qs-2.tmp"},
                undo_flags::kIsDir | undo_flags::kDeleteFiles | undo_flags::kDeleteSubdirs, true);
    sys.files().CreateDirectory("C:\\WINDOWS\\TEMP\\qs-2.tmp");
    sys.files().WriteFileAtomically("C:\\WINDOWS\\TEMP\\qs-2.tmp\\x", std::vector<uint8_t>{'x'});
    // After Commit the recovery shows the cleanup message and does not undo the install itself.
    sys.journal()->Commit();
  });
  ScriptedApp app;
  EXPECT_EQ(RecoverUnfinishedRuns(root.sys()), 1);
  EXPECT_TRUE(root.sys().files().DirectoryExists("C:\\App"));
  EXPECT_FALSE(root.sys().files().PathExists("C:\\WINDOWS\\TEMP\\qs-2.tmp"));
  EXPECT_NE(app.Transcript().find("recover \"Setup was stopped after it had installed Quiet Test."),
            std::string::npos)
      << app.Transcript();
}

// A temporary file of an atomic write that the kill left goes with the recovery; a name
// the journal gives outside the system's drives, or of another form, stays.
TEST(Recovery, TemporaryFilesOfAtomicWritesGoAndNothingElse) {
  TestRoot root("win98");
  root.PutFile("keep.txt", "the user's");
  const std::filesystem::path drive = root.Root() / "drive_c";
  // The file lies beside the test root, outside every emulated drive.
  const std::filesystem::path outside = root.Root().parent_path() / ".outside.abcdef";
  { std::ofstream(outside) << "not the system's"; }
  KilledRun(root, [&](System& sys) {
    // Three kTempFile entries are written: an existing temporary name on drive C, a name outside
    // the drives, and a plain file of the user's. Only the first may be deleted.
    for (const std::filesystem::path& p : {drive / ".WIN.INI.x1y2z3", outside, drive / "keep.txt"})
      sys.journal()->Append(journal_kind::kTempFile, 0, {p.string()}, 0);
    // The file is written after its entry, as a half-finished atomic write would leave it.
    std::ofstream(drive / ".WIN.INI.x1y2z3") << "half written";
  });
  ScriptedApp app;
  EXPECT_EQ(RecoverUnfinishedRuns(root.sys()), 1);
  EXPECT_FALSE(std::filesystem::exists(drive / ".WIN.INI.x1y2z3"));
  EXPECT_TRUE(std::filesystem::exists(outside));
  EXPECT_TRUE(root.sys().files().FileExists("C:\\keep.txt"));
  // The file outside the root was created by this test, so the test removes it.
  std::filesystem::remove(outside);
}

}  // namespace
}  // namespace setup
