/*
 * Drives TUndoChanges::Process over a simulated Windows system, one test per record kind or rule,
 * and checks the files, registry values, INI entries, Program Manager groups and shell
 * notifications left behind. Each test adds records oldest first, as an install would, and Process
 * undoes them newest first, so the order of the Add calls decides which step sees the effects of
 * which. The fixture builds a TestRoot from a named platform profile: the Windows 95 one by
 * default, NT 4 in UndoProcessNT, because registry key deletion differs between them. A
 * ScriptedApp in most tests supplies the message box answers and records a transcript of the boxes
 * shown.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "setup/controls/test_scripted_app.h"
#include "setup/system/test_root.h"
#include "setup/undo/shared_count.h"
#include "setup/undo/undo_changes.h"

namespace setup {
namespace {

using namespace undo_flags;
using T = UndoRecordType;

constexpr int32_t kHklm = static_cast<int32_t>(kHkeyLocalMachine);
constexpr int32_t kHkcu = static_cast<int32_t>(kHkeyCurrentUser);

class UndoProcess : public ::testing::Test {
 protected:
  // The profile names the platform that the TestRoot simulates. On the default one IsNT is false,
  // so a registry key goes in a single DeleteKey call.
  explicit UndoProcess(const std::string& profile = "win95") : root_(profile) {}

  System& Sys() { return root_.sys(); }
  FileSystem& Files() { return root_.sys().files(); }
  // A file below C: given by its Windows path.
  void Put(const std::string& path, const std::string& contents = "data") {
    // Drops the three-character drive prefix "C:\" and turns the rest into a forward-slash path,
    // since PutFile takes paths relative to the simulated C: drive. Every path passed here must
    // therefore start with a drive letter and a backslash.
    std::string relative = path.substr(3);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    root_.PutFile(relative, contents);
  }
  std::string Read(const std::string& path) {
    const auto bytes = Files().ReadWholeFile(path);
    // A missing file reads as "<missing>", so a contents comparison fails with a readable value.
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
  }
  void SetSharedCount(const std::string& path, uint32_t count) {
    // Counts are written as DWORD values under the shared DLL key of HKEY_LOCAL_MACHINE, each
    // named by the full file path.
    ASSERT_EQ(Sys().registry().WriteDword(kHkeyLocalMachine, kSharedDllsKey, path, count), 0);
  }
  std::optional<uint32_t> SharedCount(const std::string& path) {
    uint32_t n = 0;
    // A missing value gives nullopt, which is how the tests see that a count reaching zero was
    // removed.
    if (!Sys().registry().QueryDword(kHkeyLocalMachine, kSharedDllsKey, path, &n)) return std::nullopt;
    return n;
  }
  bool Notified(const std::string& line) {
    const auto& n = Sys().shell().Notifications();
    // Notifications are kept as text lines such as "notify delete <path>", so each one is checked
    // by its exact string.
    return std::find(n.begin(), n.end(), line) != n.end();
  }

  TestRoot root_;
};

class UndoProcessNT : public UndoProcess {
 protected:
  // The NT 4 profile makes IsNT true, so DeleteRegKey deletes the key tree depth first.
  UndoProcessNT() : UndoProcess("nt40") {}
};

TEST_F(UndoProcess, RollbackLeavesAReplacedFileThatExisted) {
  ScriptedApp app;
  Put("C:\\Game\\old.dll", "new contents");
  Put("C:\\Game\\new.dll");
  TUndoChanges undo(Sys());
  // With no temporary path, rollback acts on the destination itself, and kExisted ends the record
  // there with the file kept.
  undo.Add(T::DeleteFile, {"C:\\Game\\old.dll", "", "", ""}, kExisted);
  undo.Add(T::DeleteFile, {"C:\\Game\\new.dll", "", "", ""}, 0);
  EXPECT_TRUE(undo.Process(UndoMode::Rollback));
  EXPECT_EQ(Read("C:\\Game\\old.dll"), "new contents");
  EXPECT_FALSE(Files().FileExists("C:\\Game\\new.dll"));
  // Process empties its list after running.
  EXPECT_EQ(undo.Count(), 0u);
}

TEST_F(UndoProcess, RollbackDeletesThePendingTemporaryFileInsteadOfTheDestination) {
  ScriptedApp app;
  Put("C:\\Game\\locked.dll", "in use");
  Put("C:\\Game\\qs-00001.tmp", "waiting for the restart");
  Put("C:\\Game\\fresh.dll", "was never there");
  Put("C:\\Game\\qs-00002.tmp", "waiting too");
  TUndoChanges undo(Sys());
  // Both destinations have a pending temporary copy, and rollback acts only on that copy. The
  // locked file that existed stays, and even the new destination stays, because only its temporary
  // file is deleted.
  undo.Add(T::DeleteFile, {"C:\\Game\\locked.dll", "C:\\Game\\qs-00001.tmp", "", ""}, kExisted);
  undo.Add(T::DeleteFile, {"C:\\Game\\fresh.dll", "C:\\Game\\qs-00002.tmp", "", ""}, 0);
  EXPECT_TRUE(undo.Process(UndoMode::Rollback));
  EXPECT_EQ(Read("C:\\Game\\locked.dll"), "in use");
  EXPECT_FALSE(Files().FileExists("C:\\Game\\qs-00001.tmp"));
  EXPECT_EQ(Read("C:\\Game\\fresh.dll"), "was never there");
  EXPECT_FALSE(Files().FileExists("C:\\Game\\qs-00002.tmp"));
}

TEST_F(UndoProcess, UninstallDeletesTheDestinationEvenWhenItExistedBefore) {
  ScriptedApp app;
  Put("C:\\Game\\old.dll");
  TUndoChanges undo(Sys());
  // In uninstall the temporary path and kExisted are both ignored, and the destination is deleted.
  undo.Add(T::DeleteFile, {"C:\\Game\\old.dll", "C:\\Game\\qs-00001.tmp", "", ""}, kExisted);
  EXPECT_TRUE(undo.Process(UndoMode::Uninstall));
  EXPECT_FALSE(Files().FileExists("C:\\Game\\old.dll"));
}

TEST_F(UndoProcess, UninstallOnlyRecordsAreIgnoredInRollback) {
  Put("C:\\Game\\save\\a.sav");
  Put("C:\\Game\\save\\deep\\b.sav");
  // Rollback runs first on purpose: it must leave the tree in place, so the uninstall pass that
  // follows still finds it to delete. The files are put once, before the loop.
  for (const UndoMode mode : {UndoMode::Rollback, UndoMode::Uninstall}) {
    ScriptedApp app;
    TUndoChanges undo(Sys());
    // This flag set marks the record uninstall-only, so DeleteTree returns at once in rollback and
    // Process still reports success.
    undo.Add(T::DeleteTree, {"C:\\Game\\save"}, kUninstallDeleteFilesAndOrDirs);
    EXPECT_TRUE(undo.Process(mode));
    EXPECT_EQ(Files().DirectoryExists("C:\\Game\\save"), mode == UndoMode::Rollback);
  }
}

TEST_F(UndoProcess, DeleteTreeFlagsOfTheUninstallDeleteTypes) {
  ScriptedApp app;
  Put("C:\\A\\x.tmp");
  Put("C:\\A\\keep.txt");
  Put("C:\\A\\sub\\y.tmp");
  Put("C:\\B\\file.txt");
  Put("C:\\B\\sub\\file.txt");
  Sys().files().CreateDirectory("C:\\C");
  TUndoChanges undo(Sys());
  // A wildcard path with files-only flags deletes the matching files in that folder alone.
  // sub\y.tmp shows that subfolders are not entered.
  undo.Add(T::DeleteTree, {"C:\\A\\*.tmp"}, kUninstallDeleteFiles);    // files only, matching
  undo.Add(T::DeleteTree, {"C:\\B"}, kUninstallDeleteFilesAndOrDirs);  // the whole tree
  undo.Add(T::DeleteTree, {"C:\\C"}, kUninstallDeleteDirIfEmpty);      // an empty folder
  EXPECT_TRUE(undo.Process(UndoMode::Uninstall));
  EXPECT_FALSE(Files().FileExists("C:\\A\\x.tmp"));
  EXPECT_TRUE(Files().FileExists("C:\\A\\keep.txt"));
  EXPECT_TRUE(Files().FileExists("C:\\A\\sub\\y.tmp"));
  EXPECT_FALSE(Files().PathExists("C:\\B"));
  EXPECT_FALSE(Files().PathExists("C:\\C"));
}

TEST_F(UndoProcess, ADirectoryIsRemovedOnlyWhenEmpty) {
  ScriptedApp app;
  Files().CreateDirectory("C:\\Game");
  Files().CreateDirectory("C:\\Game\\Empty");
  Put("C:\\Game\\Data\\user.sav", "the user's own file");
  TUndoChanges undo(Sys());
  // The parent is added first, so the records are undone in the order Empty, Data, Game. Empty
  // goes; Data fails because the user's file is inside; Game fails because Data is still there.
  // kIsDir alone removes a folder only when it is empty.
  undo.Add(T::DeleteTree, {"C:\\Game"}, kIsDir);
  undo.Add(T::DeleteTree, {"C:\\Game\\Data"}, kIsDir);
  undo.Add(T::DeleteTree, {"C:\\Game\\Empty"}, kIsDir | kNotifyDir);
  EXPECT_FALSE(undo.Process(UndoMode::Uninstall));
  EXPECT_EQ(Read("C:\\Game\\Data\\user.sav"), "the user's own file");
  EXPECT_FALSE(Files().PathExists("C:\\Game\\Empty"));
  // kNotifyDir sends rmdir for the folder and marks its parent as changed. Finish then sends
  // updatedir for C:\Game because that folder still exists.
  EXPECT_TRUE(Notified("notify rmdir C:\\Game\\Empty"));
  EXPECT_TRUE(Notified("notify updatedir C:\\Game"));
  ASSERT_EQ(undo.Failures().size(), 2u);  // newest first
  EXPECT_EQ(undo.Failures()[0].what, "C:\\Game\\Data");
  EXPECT_EQ(undo.Failures()[1].what, "C:\\Game");
}

TEST_F(UndoProcess, RecordsAreUndoneNewestFirst) {
  ScriptedApp app;
  Put("C:\\Game\\Bin\\b3.exe");
  Put("C:\\Game\\b3help.hlp");
  Put("C:\\Game\\B3HELP.GID");
  Put("C:\\Game\\b3help.fts");
  TUndoChanges undo(Sys());
  // Folders are added before their contents, so newest first the files go before Bin, and Bin
  // before Game. In the other order each folder removal would fail on what is still inside it.
  undo.Add(T::DeleteTree, {"C:\\Game"}, kIsDir);
  undo.Add(T::DeleteTree, {"C:\\Game\\Bin"}, kIsDir);
  undo.Add(T::DeleteFile, {"C:\\Game\\Bin\\b3.exe", "", "", ""}, kNotifyFile);
  // Deleting the .hlp also deletes the .GID and .FTS files beside it, whatever the case of their
  // names, so C:\Game ends up empty.
  undo.Add(T::DeleteFile, {"C:\\Game\\b3help.hlp", "", "", ""}, 0);
  EXPECT_TRUE(undo.Process(UndoMode::Uninstall)) << (undo.Failures().empty() ? "" : undo.Failures()[0].what);
  EXPECT_FALSE(Files().PathExists("C:\\Game"));
  // kNotifyFile sends a delete notification and marks C:\Game\Bin as changed.
  EXPECT_TRUE(Notified("notify delete C:\\Game\\Bin\\b3.exe"));
  // Its folder is gone, so it gets no "contents changed" notification.
  EXPECT_FALSE(Notified("notify updatedir C:\\Game\\Bin"));
}

TEST_F(UndoProcess, ProcessingGoesOnAfterAFailureAndReportsIt) {
  ScriptedApp app;
  Put("C:\\Game\\readonly.dat");
  Put("C:\\Game\\plain.dat");
  // This file system refuses to delete a read-only file, which is what makes that record fail.
  ASSERT_TRUE(Files().SetFileAttributes("C:\\Game\\readonly.dat", kFileAttributeReadOnly));
  TUndoChanges undo(Sys());
  undo.Add(T::DeleteFile, {"C:\\Game\\plain.dat", "", "", ""}, 0);
  // readonly.dat is newest, so it is undone first and fails; plain.dat is still undone after it.
  undo.Add(T::DeleteFile, {"C:\\Game\\readonly.dat", "", "", ""}, 0);
  size_t progressCalls = 0;
  // Called once per record, after the record, with done counting up from 1 and total fixed at the
  // starting count; failed records count too.
  undo.onProgress = [&](size_t done, size_t total) {
    ++progressCalls;
    EXPECT_EQ(total, 2u);
    EXPECT_EQ(done, progressCalls);
  };
  EXPECT_FALSE(undo.Process(UndoMode::Uninstall));
  EXPECT_FALSE(Files().FileExists("C:\\Game\\plain.dat"));
  ASSERT_EQ(undo.Failures().size(), 1u);
  EXPECT_EQ(undo.Failures()[0].what, "C:\\Game\\readonly.dat");
  EXPECT_EQ(progressCalls, 2u);
  EXPECT_EQ(undo.Count(), 0u);
}

TEST_F(UndoProcess, SharedCountsGoDownAndTheLastOneAsks) {
  const std::string many = "C:\\WINDOWS\\SYSTEM\\MANY.DLL";
  const std::string last = "C:\\WINDOWS\\SYSTEM\\LAST.DLL";
  const std::string kept = "C:\\WINDOWS\\SYSTEM\\KEPT.DLL";
  for (const auto& f : {many, last, kept}) Put(f);
  // MANY goes from 3 to 2, so DecrementSharedCount reports false and the file stays without a
  // question. LAST and KEPT go from 1 to 0, their values are removed, and each one asks.
  SetSharedCount(many, 3);
  SetSharedCount(last, 1);
  SetSharedCount(kept, 1);
  // Newest first: KEPT (answered No), then LAST (Yes), then MANY (no question).
  ScriptedApp app("msgbox no\nmsgbox yes\n");
  TUndoChanges undo(Sys());
  undo.Add(T::DeleteFile, {many, "", "", ""}, kShared);
  undo.Add(T::DeleteFile, {last, "", "", ""}, kShared);
  undo.Add(T::DeleteFile, {kept, "", "", ""}, kShared);
  EXPECT_TRUE(undo.Process(UndoMode::Uninstall));
  // Both scripted answers were used, so both questions were asked.
  EXPECT_TRUE(app.ScriptUsed());
  EXPECT_EQ(SharedCount(many), 2u);
  EXPECT_TRUE(Files().FileExists(many));
  EXPECT_FALSE(Files().FileExists(last));
  // The count is gone whether the answer was Yes or No, because it is decremented before the
  // question.
  EXPECT_FALSE(SharedCount(last));
  EXPECT_TRUE(Files().FileExists(kept));
  EXPECT_FALSE(SharedCount(kept));
  const std::string transcript = app.Transcript();
  EXPECT_NE(transcript.find("caption=\"Remove Shared File?\" kind=confirmation buttons=yes,no"),
            std::string::npos)
      << transcript;
  // The transcript escapes backslashes, so each backslash of the path appears doubled there.
  EXPECT_NE(transcript.find("C:\\\\WINDOWS\\\\SYSTEM\\\\LAST.DLL"), std::string::npos);
}

TEST_F(UndoProcess, RollbackOfSharedFilesAsksNothing) {
  const std::string existed = "C:\\WINDOWS\\SYSTEM\\OLD.DLL";
  const std::string fresh = "C:\\WINDOWS\\SYSTEM\\NEW.DLL";
  const std::string uncounted = "C:\\WINDOWS\\SYSTEM\\FREE.DLL";
  for (const auto& f : {existed, fresh, uncounted}) Put(f);
  SetSharedCount(existed, 2);
  SetSharedCount(fresh, 1);
  ScriptedApp app;  // no answers: a question would stop the test
  TUndoChanges undo(Sys());
  // In rollback nothing is asked. OLD existed, so its count drops from 2 to 1 and it stays. NEW
  // reaches zero and is deleted at once. FREE has no count, so DecrementSharedCount reports false
  // and FREE stays.
  undo.Add(T::DeleteFile, {existed, "", "", ""}, kShared | kExisted);
  undo.Add(T::DeleteFile, {fresh, "", "", ""}, kShared);
  undo.Add(T::DeleteFile, {uncounted, "", "", ""}, kShared);
  EXPECT_TRUE(undo.Process(UndoMode::Rollback));
  EXPECT_EQ(SharedCount(existed), 1u);
  EXPECT_TRUE(Files().FileExists(existed));
  EXPECT_FALSE(Files().FileExists(fresh));
  EXPECT_FALSE(SharedCount(fresh));
  // A file without a count is not at zero: it stays.
  EXPECT_TRUE(Files().FileExists(uncounted));
}

TEST_F(UndoProcess, SharedCountsKeepTheirType) {
  ScriptedApp app;
  Registry& reg = Sys().registry();
  // Three counts: one stored as text, one as two bytes of binary, and one as text that is no
  // number.
  ASSERT_EQ(reg.WriteString(kHkeyLocalMachine, kSharedDllsKey, "C:\\S.DLL", "5"), 0);
  const uint8_t two[2] = {3, 0};
  ASSERT_EQ(reg.WriteBinary(kHkeyLocalMachine, kSharedDllsKey, "C:\\B.DLL", two), 0);
  ASSERT_EQ(reg.WriteString(kHkeyLocalMachine, kSharedDllsKey, "C:\\X.DLL", "many"), 0);
  // false means the count did not reach zero: "5" becomes "4" and the binary 3 becomes 2.
  EXPECT_FALSE(DecrementSharedCount(Sys(), "C:\\S.DLL"));
  EXPECT_FALSE(DecrementSharedCount(Sys(), "C:\\B.DLL"));
  // A count that cannot be read counts as 2.
  EXPECT_FALSE(DecrementSharedCount(Sys(), "C:\\X.DLL"));
  std::string text;
  EXPECT_TRUE(reg.QueryString(kHkeyLocalMachine, kSharedDllsKey, "C:\\S.DLL", &text));
  EXPECT_EQ(text, "4");
  uint32_t type = 0;
  std::vector<uint8_t> data;
  RegKey key;
  ASSERT_EQ(reg.OpenKey(kHkeyLocalMachine, kSharedDllsKey, kKeyRead, &key), 0);
  ASSERT_EQ(reg.QueryValue(key, "C:\\B.DLL", &type, &data), 0);
  EXPECT_EQ(type, kRegBinary);
  // The binary count comes back as four little-endian bytes, not the two it was written with.
  EXPECT_EQ(data, (std::vector<uint8_t>{2, 0, 0, 0}));
  // The unreadable count was taken as 2, is now 1 and reads as a DWORD, so the next decrement
  // reaches zero and returns true. A path that has no count at all returns false.
  EXPECT_EQ(SharedCount("C:\\X.DLL"), 1u);
  EXPECT_TRUE(DecrementSharedCount(Sys(), "C:\\X.DLL"));
  EXPECT_FALSE(DecrementSharedCount(Sys(), "C:\\NONE.DLL"));

  // The install's increase: an existing file without a count starts at 2.
  IncrementSharedCount(Sys(), "C:\\E.DLL", true);
  // A file that does not exist yet starts at 1. An existing count goes up by one in its own text
  // type, so "4" becomes "5" again.
  IncrementSharedCount(Sys(), "C:\\N.DLL", false);
  IncrementSharedCount(Sys(), "C:\\S.DLL", false);
  EXPECT_EQ(SharedCount("C:\\E.DLL"), 2u);
  EXPECT_EQ(SharedCount("C:\\N.DLL"), 1u);
  EXPECT_TRUE(reg.QueryString(kHkeyLocalMachine, kSharedDllsKey, "C:\\S.DLL", &text));
  EXPECT_EQ(text, "5");
}

TEST_F(UndoProcess, RegistryRecordsDoWhatTheirTypesSay) {
  ScriptedApp app;
  Registry& reg = Sys().registry();
  ASSERT_EQ(reg.WriteString(kHkeyCurrentUser, "Software\\Acme\\Game\\Settings", "Size", "big"), 0);
  ASSERT_EQ(reg.WriteString(kHkeyCurrentUser, "Software\\Acme\\Tools", "Path", "C:\\Tools"), 0);
  ASSERT_EQ(reg.WriteString(kHkeyCurrentUser, "Software\\Acme\\Tools", "", "default"), 0);
  ASSERT_EQ(reg.WriteString(kHkeyCurrentUser, "Software\\Acme\\Tools", "Keep", "kept"), 0);
  ASSERT_EQ(reg.WriteString(kHkeyCurrentUser, "Software\\Acme\\Shared", "Owner", "someone"), 0);
  ASSERT_EQ(reg.WriteString(kHkeyCurrentUser, "Software\\Acme\\Clear", "Name", "Fred"), 0);
  ASSERT_EQ(reg.CreateKey(kHkeyCurrentUser, "Software\\Acme\\Empty", kKeyAllAccess, nullptr), 0);
  TUndoChanges undo(Sys());
  // Newest first: Never is missing and counts as done; Empty holds nothing and is deleted; Shared
  // still holds a value and stays; Clear's value becomes an empty string. Of Tools' values only
  // Path and the default one go, and the missing value counts as done. Game goes together with its
  // Settings subkey in one DeleteKey on this profile.
  undo.Add(T::DeleteRegKey, {"Software\\Acme\\Game"}, kHkcu);
  undo.Add(T::DeleteRegValue, {"Software\\Acme\\Tools", "Path"}, kHkcu);
  // An empty name means the default value. It is found by listing the key's values for one without
  // a name.
  undo.Add(T::DeleteRegValue, {"Software\\Acme\\Tools", ""}, kHkcu);
  undo.Add(T::DeleteRegValue, {"Software\\Acme\\Tools", "Missing"}, kHkcu);
  undo.Add(T::ClearRegValue, {"Software\\Acme\\Clear", "Name"}, kHkcu);
  undo.Add(T::DeleteRegKeyIfEmpty, {"Software\\Acme\\Shared"}, kHkcu);
  undo.Add(T::DeleteRegKeyIfEmpty, {"Software\\Acme\\Empty"}, kHkcu);
  undo.Add(T::DeleteRegKey, {"Software\\Acme\\Never"}, kHkcu);
  EXPECT_TRUE(undo.Process(UndoMode::Uninstall));
  EXPECT_FALSE(reg.KeyExists(kHkeyCurrentUser, "Software\\Acme\\Game"));
  EXPECT_FALSE(reg.ValueExists(kHkeyCurrentUser, "Software\\Acme\\Tools", "Path"));
  EXPECT_FALSE(reg.ValueExists(kHkeyCurrentUser, "Software\\Acme\\Tools", ""));
  EXPECT_TRUE(reg.ValueExists(kHkeyCurrentUser, "Software\\Acme\\Tools", "Keep"));
  std::string text = "?";
  EXPECT_TRUE(reg.QueryString(kHkeyCurrentUser, "Software\\Acme\\Clear", "Name", &text));
  EXPECT_EQ(text, "");
  EXPECT_TRUE(reg.KeyExists(kHkeyCurrentUser, "Software\\Acme\\Shared"));
  EXPECT_FALSE(reg.KeyExists(kHkeyCurrentUser, "Software\\Acme\\Empty"));
}

TEST_F(UndoProcess, ARootKeyIsNeverDeleted) {
  ScriptedApp app;
  TUndoChanges undo(Sys());
  // An empty subkey names the root key itself. The record fails without touching the registry, so
  // Process returns false.
  undo.Add(T::DeleteRegKey, {""}, kHklm);
  EXPECT_FALSE(undo.Process(UndoMode::Uninstall));
  EXPECT_TRUE(Sys().registry().KeyExists(kHkeyLocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion"));
}

TEST_F(UndoProcessNT, KeysWithSubkeysAreDeletedDepthFirstOnNT) {
  ScriptedApp app;
  Registry& reg = Sys().registry();
  // Game has subkeys two levels deep. On NT each subkey is deleted before its parent, and the
  // parent Acme stays.
  ASSERT_EQ(reg.WriteString(kHkeyLocalMachine, "Software\\Acme\\Game\\A\\B", "x", "1"), 0);
  ASSERT_EQ(reg.WriteString(kHkeyLocalMachine, "Software\\Acme\\Game\\C", "y", "2"), 0);
  TUndoChanges undo(Sys());
  undo.Add(T::DeleteRegKey, {"Software\\Acme\\Game"}, kHklm);
  EXPECT_TRUE(undo.Process(UndoMode::Uninstall));
  EXPECT_FALSE(reg.KeyExists(kHkeyLocalMachine, "Software\\Acme\\Game"));
  EXPECT_TRUE(reg.KeyExists(kHkeyLocalMachine, "Software\\Acme"));
}

TEST_F(UndoProcess, IniRecordsDoWhatTheirTypesSay) {
  ScriptedApp app;
  IniFiles& ini = Sys().ini();
  ASSERT_TRUE(ini.WritePrivateProfileString("Options", "Sound", "on", "GAME.INI"));
  ASSERT_TRUE(ini.WritePrivateProfileString("Options", "Music", "off", "GAME.INI"));
  ASSERT_TRUE(ini.WritePrivateProfileString("Players", "One", "Fred", "GAME.INI"));
  ASSERT_TRUE(ini.WritePrivateProfileString("Scores", "Best", "10", "GAME.INI"));
  ASSERT_TRUE(ini.WritePrivateProfileString("Bogwaddle", "Path", "C:\\Game", ""));
  TUndoChanges undo(Sys());
  // As the install adds them for one entry: the section records, then the entry's.
  undo.Add(T::DeleteIniSection, {"GAME.INI", "Options"}, kOnlyIfEmpty);  // Music is still there
  undo.Add(T::DeleteIniEntry, {"GAME.INI", "Options", "Sound"}, 0);
  // Without kOnlyIfEmpty the whole section goes, entries included.
  undo.Add(T::DeleteIniSection, {"GAME.INI", "Scores"}, 0);
  undo.Add(T::DeleteIniSection, {"", "Bogwaddle"}, kOnlyIfEmpty);  // WIN.INI
  // Undone newest first, each entry goes before its section record runs, so the kOnlyIfEmpty check
  // sees the section after its entry has left. The WIN.INI section is then empty and goes; Options
  // still holds Music and stays.
  undo.Add(T::DeleteIniEntry, {"", "Bogwaddle", "Path"}, 0);
  EXPECT_TRUE(undo.Process(UndoMode::Uninstall));
  EXPECT_FALSE(ini.KeyExists("Options", "Sound", "GAME.INI"));
  EXPECT_TRUE(ini.KeyExists("Options", "Music", "GAME.INI"));
  EXPECT_FALSE(ini.SectionExists("Scores", "GAME.INI"));
  // Players had no record and is left alone.
  EXPECT_TRUE(ini.SectionExists("Players", "GAME.INI"));
  EXPECT_FALSE(ini.SectionExists("Bogwaddle", ""));
}

TEST_F(UndoProcess, ProgramManagerItemsAndEmptyGroups) {
  ScriptedApp app;
  ProgramManager& pm = Sys().progman();
  // The first group holds only this program's two items; Games also holds another program's item.
  ASSERT_EQ(pm.Execute("[CreateGroup(\"Bogwaddle\")][AddItem(C:\\GAME\\B3.EXE,\"Bogwaddle III\")]"
                       "[AddItem(C:\\GAME\\UNINS000.EXE,\"Uninstall\")]"),
            kDdeNoError);
  ASSERT_EQ(pm.Execute("[CreateGroup(\"Games\")][AddItem(C:\\GAME\\B3.EXE,\"Bogwaddle III\")]"
                       "[AddItem(C:\\OTHER\\SOL.EXE,\"Solitaire\")]"),
            kDdeNoError);
  TUndoChanges undo(Sys());
  // Each group record is added before its items, so it runs after them and asks Program Manager
  // for the group's item count. The first group is left at 0 items and is deleted; Games still
  // holds Solitaire and stays.
  undo.Add(T::DeleteGroupItem, {"Bogwaddle", ""}, 0);
  undo.Add(T::DeleteGroupItem, {"Bogwaddle", "Bogwaddle III"}, 0);
  undo.Add(T::DeleteGroupItem, {"Bogwaddle", "Uninstall"}, 0);
  undo.Add(T::DeleteGroupItem, {"Games", ""}, 0);
  undo.Add(T::DeleteGroupItem, {"Games", "Bogwaddle III"}, 0);
  undo.Add(T::DeleteGroupItem, {"Games", "Not There"}, 0);  // errors are ignored
  EXPECT_TRUE(undo.Process(UndoMode::Uninstall));
  EXPECT_FALSE(pm.FindGroup("Bogwaddle"));
  const auto games = pm.FindGroup("Games");
  ASSERT_TRUE(games);
  ASSERT_EQ(games->items.size(), 1u);
  EXPECT_EQ(games->items[0].name, "Solitaire");
}

TEST_F(UndoProcess, ProgramManagerMissingIsNoFailure) {
  PlatformProfile profile;
  NamedProfile("nt351", &profile);
  // Without Program Manager, the DDE connection fails on the first group record, the run does not
  // try again, and every group record counts as done. This test builds its own TestRoot from the
  // NT 3.51 profile and leaves the fixture's root unused.
  profile.programManager = false;
  TestRoot root(profile);
  ScriptedApp app;
  TUndoChanges undo(root.sys());
  undo.Add(T::DeleteGroupItem, {"Bogwaddle", "Bogwaddle III"}, 0);
  EXPECT_TRUE(undo.Process(UndoMode::Uninstall));
}

TEST_F(UndoProcess, FontsAreUnregistered) {
  ScriptedApp app;
  const std::string font = "C:\\WINDOWS\\FONTS\\B3FONT.TTF";
  Put(font, std::string("\x00\x01\x00\x00rest of the font", 20));
  ASSERT_TRUE(Sys().fonts().RegisterFont("Bogwaddle Sans (TrueType)", "B3FONT.TTF"));
  TUndoChanges undo(Sys());
  // The third string is the font's registry value name, which UnregisterFont removes; the fourth
  // goes to RemoveFontResource.
  undo.Add(T::DeleteFile, {font, "", "Bogwaddle Sans (TrueType)", "B3FONT.TTF"}, kFontFile);
  EXPECT_TRUE(undo.Process(UndoMode::Uninstall));
  EXPECT_FALSE(Files().FileExists(font));
  EXPECT_FALSE(Sys().registry().ValueExists(
      kHkeyLocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Fonts", "Bogwaddle Sans (TrueType)"));
}

TEST_F(UndoProcess, ProgramsRunOnlyAtUninstall) {
  const std::string script = "C:\\Game\\cleanup.sh";
  Put(script, "#!/bin/sh\necho ran >> ran.txt\n");
  ASSERT_TRUE(Files().CreateDirectory("C:\\Work"));
  // In rollback, RunProgram records count as done without running, so Process succeeds and nothing
  // is written. In uninstall the script runs in C:\Work, and only the missing program fails.
  for (const UndoMode mode : {UndoMode::Rollback, UndoMode::Uninstall}) {
    ScriptedApp app;
    TUndoChanges undo(Sys());
    // Written at install time, so the program file is executable once it is closed.
    const auto bytes = Files().ReadWholeFile(script);
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(Files().WriteFileAtomically(script, *bytes));
    // Newest first, the missing program with kNoWait runs before the script, and its failure does
    // not stop the script.
    undo.Add(T::RunProgram, {script, "", "C:\\Work"}, 0);
    undo.Add(T::RunProgram, {"C:\\Game\\missing.exe", "", ""}, kNoWait);
    EXPECT_EQ(undo.Process(mode), mode == UndoMode::Rollback);
    EXPECT_EQ(Files().FileExists("C:\\Work\\ran.txt"), mode == UndoMode::Uninstall);
    if (mode == UndoMode::Uninstall) {
      ASSERT_EQ(undo.Failures().size(), 1u);
      // The failure text names the program and then gives the system's error message.
      EXPECT_NE(undo.Failures()[0].what.find("missing.exe (it could not be run"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace setup
