// End-to-end runs of `unins` in script mode: an installed program with its uninstall log
// in a temporary system root, removed by the uninstall program beside the log.
#include <gtest/gtest.h>

#include <filesystem>

#include "setup/system/system.h"
#include "setup/undo/shared_count.h"
#include "setup/undo/undo_changes.h"
#include "tests/setup_support/host_support.h"
#include "tests/setup_support/system_root.h"

namespace setup {
namespace {

namespace fs = std::filesystem;
using namespace undo_flags;
using T = UndoRecordType;
using namespace setup::testing;

// The program's folder: the install creates it, and the first record of the log removes its tree.
constexpr const char* kAppDir = "C:\\Program Files\\Bogwaddle";
constexpr const char* kSharedDll = "C:\\WINDOWS\\SYSTEM\\B3SHARED.DLL";
// The Add/Remove Programs entry the install writes under HKEY_LOCAL_MACHINE; a full uninstall must
// delete it.
constexpr const char* kUninstallKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Bogwaddle III_qs1";

// Each test gets a new system root made with the win95 setting under its temporary folder. Install
// builds the installed state, PlaceUninstaller writes the log and program, and RunUnins runs the
// real program, then reopens the root so the checks see what it left.
class UninsRun : public TempFolderTest {
 protected:
  UninsRun() : TempFolderTest("unins-e2e") {}
  void SetUp() override {
    TempFolderTest::SetUp();
    system_ = CreateRoot(Root(), "win95");
    ASSERT_TRUE(system_);
  }
  void TearDown() override {
    // The system is closed before the base class tears down the temporary folder it lives in.
    system_.reset();
    TempFolderTest::TearDown();
  }

  fs::path Root() const { return dir_ / "root"; }
  // Maps a Windows path inside the root to its host file; a path that does not resolve fails the
  // test.
  fs::path Host(const std::string& windowsPath) {
    ResolvedPath r;
    EXPECT_TRUE(system_->paths().Resolve(windowsPath, &r));
    return r.hostPath;
  }
  void Put(const std::string& path, const std::string& contents) {
    ASSERT_TRUE(system_->files().WriteFileAtomically(
        path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(contents.data()), contents.size())));
  }

  // What an install of the game leaves: its folder and files, a shared library counted
  // once, an INI entry, registry keys, the Add/Remove Programs entry and a Start menu
  // link; and the undo list it would have saved.
  TUndoChanges Install() {
    FileSystem& files = system_->files();
    Registry& reg = system_->registry();
    // The name given here is the one the uninstall's messages show, as the expected texts bear
    // out.
    TUndoChanges undo(*system_, "Bogwaddle III", true);
    undo.AppDir = kAppDir;
    EXPECT_TRUE(files.CreateDirectory(kAppDir));
    undo.Add(T::DeleteTree, {kAppDir}, kIsDir);
    EXPECT_TRUE(files.CreateDirectory(std::string(kAppDir) + "\\Data"));
    undo.Add(T::DeleteTree, {std::string(kAppDir) + "\\Data"}, kIsDir);
    // Logged before the Saves folder exists: the uninstall-delete flag removes whatever is there
    // at uninstall time, here the save made at the end.
    undo.Add(T::DeleteTree, {std::string(kAppDir) + "\\Saves"}, kUninstallDeleteFilesAndOrDirs);
    EXPECT_EQ(reg.WriteString(kHkeyLocalMachine, kUninstallKey, "DisplayName", "Bogwaddle III"), 0);
    // For registry records the flags argument carries the root key.
    undo.Add(T::DeleteRegKey, {kUninstallKey}, static_cast<int32_t>(kHkeyLocalMachine));
    // Each installed file is written, then logged as a DeleteFile record with three empty extra
    // parameters.
    for (const char* name : {"\\B3.EXE", "\\Data\\w0.b3", "\\Data\\w1.b3"}) {
      Put(std::string(kAppDir) + name, "installed");
      undo.Add(T::DeleteFile, {std::string(kAppDir) + name, "", "", ""}, 0);
    }
    // Written and counted once in the shared DLL list, so the uninstall asks whether to remove it
    // and drops its value from kSharedDllsKey.
    Put(kSharedDll, "shared");
    IncrementSharedCount(*system_, kSharedDll, false);
    undo.Add(T::DeleteFile, {kSharedDll, "", "", ""}, kShared);
    const std::string group = "C:\\WINDOWS\\Start Menu\\Programs\\Bogwaddle III";
    EXPECT_TRUE(files.CreateDirectory(group));
    undo.Add(T::DeleteTree, {group}, kIsDir | kNotifyDir);
    Put(group + "\\Bogwaddle III.lnk", "[Shell Link]\r\nTarget=C:\\Program Files\\Bogwaddle\\B3.EXE\r\n");
    undo.Add(T::DeleteFile, {group + "\\Bogwaddle III.lnk", "", "", ""}, kNotifyFile);
    // No .pif is ever written, yet the first test expects plain success, so a logged file that is
    // already gone is not reported.
    undo.Add(T::DeleteFile, {group + "\\Bogwaddle III.pif", "", "", ""}, kNotifyFile);
    // The first test expects the section gone although its only-if-empty record precedes the
    // entry's, so the uninstall has removed the entry by the time it checks the section.
    EXPECT_TRUE(system_->ini().WritePrivateProfileString("Bogwaddle", "Path", kAppDir, ""));
    undo.Add(T::DeleteIniSection, {"", "Bogwaddle"}, kOnlyIfEmpty);
    undo.Add(T::DeleteIniEntry, {"", "Bogwaddle", "Path"}, 0);
    EXPECT_EQ(reg.WriteString(kHkeyCurrentUser, "Software\\Quorvel\\Bogwaddle III\\Options", "Sound", "on"),
              0);
    // Software\Quorvel holds only the game's key, so once that key is deleted the if-empty record
    // removes it too, as the first test checks.
    undo.Add(T::DeleteRegKeyIfEmpty, {"Software\\Quorvel"}, static_cast<int32_t>(kHkeyCurrentUser));
    undo.Add(T::DeleteRegKey, {"Software\\Quorvel\\Bogwaddle III"}, static_cast<int32_t>(kHkeyCurrentUser));
    // The game's own saves, made after the install, go with the uninstall-delete entry.
    EXPECT_TRUE(files.CreateDirectory(std::string(kAppDir) + "\\Saves"));
    Put(std::string(kAppDir) + "\\Saves\\fred.c3", "a character");
    return undo;
  }

  // Puts the uninstall program and its log into the program's folder.
  void PlaceUninstaller(const TUndoChanges& undo, const std::string& programName = "unins000.exe") {
    // The log is always unins000.dat whatever the program is called, so a program named unins000
    // without extension must still find it.
    undo.SaveToFile(std::string(kAppDir) + "\\unins000.dat");
    const fs::path program = Host(std::string(kAppDir) + "\\" + programName);
    // UNINS_PROGRAM is the built program's host path; the copy sits beside the log inside the
    // root, which AProgramOutsideTheRootSaysSo shows is required.
    fs::copy_file(UNINS_PROGRAM, program, fs::copy_options::overwrite_existing);
    program_ = program;
  }

  // Runs the uninstall program with a script; the system is closed meanwhile.
  int RunUnins(const std::string& script) {
    // Closing the system first leaves the root to the uninstall process alone; the reopened system
    // then sees what it changed.
    system_.reset();
    const int code =
        RunScripted(program_.string(), Root(), script, dir_ / "script.txt", dir_ / "transcript.txt");
    std::string error;
    system_ = System::Open(Root(), &error);
    EXPECT_TRUE(system_) << error;
    transcript_ = ReadHostFile(dir_ / "transcript.txt");
    return code;
  }

  bool Has(const std::string& text) const { return transcript_.find(text) != std::string::npos; }

  fs::path program_;
  std::unique_ptr<System> system_;
  std::string transcript_;
};

TEST_F(UninsRun, RemovesEverythingTheLogNamesAndItself) {
  PlaceUninstaller(Install());
  // Answers: yes to the removal question, yes to removing the shared file, OK to the closing
  // message.
  const int code = RunUnins("msgbox yes\nmsgbox yes\nmsgbox ok\n");
  EXPECT_EQ(code, 0) << transcript_;
  EXPECT_TRUE(
      Has("msgbox \"Are you sure you want to completely remove Bogwaddle III and all of its components?\" "
          "caption=\"Uninstall\" kind=confirmation buttons=yes,no"))
      << transcript_;
  EXPECT_TRUE(Has("caption=\"Remove Shared File?\""));
  EXPECT_TRUE(
      Has("msgbox \"Bogwaddle III was successfully removed from your computer.\" caption=\"Uninstall\" "
          "kind=information"));
  EXPECT_TRUE(Has("exit 0"));
  FileSystem& files = system_->files();
  EXPECT_FALSE(files.PathExists(kAppDir));
  EXPECT_FALSE(fs::exists(program_));
  EXPECT_FALSE(files.PathExists(kSharedDll));
  EXPECT_FALSE(files.PathExists("C:\\WINDOWS\\Start Menu\\Programs\\Bogwaddle III"));
  EXPECT_FALSE(system_->ini().SectionExists("Bogwaddle", ""));
  Registry& reg = system_->registry();
  EXPECT_FALSE(reg.KeyExists(kHkeyLocalMachine, kUninstallKey));
  EXPECT_FALSE(reg.KeyExists(kHkeyCurrentUser, "Software\\Quorvel"));
  EXPECT_FALSE(reg.ValueExists(kHkeyLocalMachine, kSharedDllsKey, kSharedDll));
  // Only what the log names goes: the folder above the program's folder stays.
  EXPECT_TRUE(files.DirectoryExists("C:\\Program Files"));
}

TEST_F(UninsRun, AProgramWithoutExtensionReadsItsLogToo) {
  PlaceUninstaller(Install(), "unins000");
  // The second answer, no, keeps the shared DLL.
  EXPECT_EQ(RunUnins("msgbox yes\nmsgbox no\nmsgbox ok\n"), 0) << transcript_;
  EXPECT_FALSE(system_->files().PathExists(kAppDir));
  // The shared file the user chose to keep stays, without its count.
  EXPECT_TRUE(system_->files().FileExists(kSharedDll));
}

TEST_F(UninsRun, NoChangesNothing) {
  PlaceUninstaller(Install());
  // Declining the first question ends with exit code 2 before anything, the log and the program
  // included, is touched.
  EXPECT_EQ(RunUnins("msgbox no\n"), 2);
  EXPECT_TRUE(system_->files().FileExists(std::string(kAppDir) + "\\B3.EXE"));
  EXPECT_TRUE(system_->files().FileExists(std::string(kAppDir) + "\\unins000.dat"));
  EXPECT_TRUE(fs::exists(program_));
  EXPECT_TRUE(system_->registry().KeyExists(kHkeyLocalMachine, kUninstallKey));
}

TEST_F(UninsRun, ADamagedLogGetsAMessageAndChangesNothing) {
  PlaceUninstaller(Install());
  const fs::path log = Host(std::string(kAppDir) + "\\unins000.dat");
  std::string bytes = ReadHostFile(log);
  // Cutting three bytes leaves the last of the fifteen records Install logged incomplete, hence
  // "record 15 of 15".
  bytes.resize(bytes.size() - 3);
  WriteHostFile(log, bytes);
  // A damaged log shows one error box, exits with 1 and removes nothing.
  EXPECT_EQ(RunUnins("msgbox ok\n"), 1);
  EXPECT_TRUE(
      Has("cannot be used: record 15 of 15 is cut off.\\r\\n\\r\\nUninstall cannot continue. Nothing "
          "was removed.\" caption=\"Uninstall\" kind=error"))
      << transcript_;
  EXPECT_TRUE(system_->files().FileExists(std::string(kAppDir) + "\\B3.EXE"));
  EXPECT_TRUE(fs::exists(log));
  EXPECT_TRUE(fs::exists(program_));
}

TEST_F(UninsRun, AMissingLogIsNamedInOneSentence) {
  PlaceUninstaller(Install());
  fs::remove(Host(std::string(kAppDir) + "\\unins000.dat"));
  EXPECT_EQ(RunUnins("msgbox ok\n"), 1);
  EXPECT_TRUE(
      Has("cannot be used: the file cannot be read: The system cannot find the file specified.\\r\\n\\r\\n"
          "Uninstall cannot continue."))
      << transcript_;
  // The system's error text already ends in a full stop; the message must not add a second one.
  EXPECT_FALSE(Has("specified..")) << transcript_;
  EXPECT_TRUE(system_->files().FileExists(std::string(kAppDir) + "\\B3.EXE"));
}

TEST_F(UninsRun, WhatCannotBeRemovedIsNamed) {
  PlaceUninstaller(Install());
  // A file of the user's own in the program's folder keeps the folder.
  Put(std::string(kAppDir) + "\\notes.txt", "mine");
  // Exit code 1 and a warning instead of the success box, because one element stayed.
  EXPECT_EQ(RunUnins("msgbox yes\nmsgbox yes\nmsgbox ok\n"), 1);
  // The text is as the transcript escapes it: CR LF as \r\n and each backslash of the folder
  // doubled.
  EXPECT_TRUE(
      Has("Bogwaddle III was removed from your computer, but these elements could not be "
          "removed:\\r\\n\\r\\nC:\\\\Program Files\\\\Bogwaddle\\r\\n\\r\\nYou may remove them yourself.\" "
          "caption=\"Uninstall\" kind=warning"))
      << transcript_;
  EXPECT_TRUE(system_->files().FileExists(std::string(kAppDir) + "\\notes.txt"));
  EXPECT_FALSE(system_->files().PathExists(std::string(kAppDir) + "\\unins000.dat"));
  EXPECT_FALSE(fs::exists(program_));
  // Everything else is still removed, the log and the program included.
  EXPECT_FALSE(system_->files().PathExists(std::string(kAppDir) + "\\Data"));
}

TEST_F(UninsRun, AProgramOutsideTheRootSaysSo) {
  PlaceUninstaller(Install());
  // Running the built program where it lies, outside the root, must refuse and leave the install
  // alone.
  program_ = UNINS_PROGRAM;
  EXPECT_EQ(RunUnins("msgbox ok\n"), 1);
  EXPECT_TRUE(Has("Uninstall must be run from the folder where the program was installed")) << transcript_;
  EXPECT_TRUE(system_->files().FileExists(std::string(kAppDir) + "\\B3.EXE"));
}

}  // namespace
}  // namespace setup
