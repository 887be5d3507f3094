// The install engine end to end, in this process: a product installs as its setup data
// says, and the uninstall log takes it away again.
#include <gtest/gtest.h>

#include <memory>

#include "setup/system/system.h"
#include "setup/undo/undo_log.h"
#include "tests/setup_install/install_harness.h"
#include "tests/setup_install/product_fixture.h"
#include "tests/setup_install/root_snapshot.h"

namespace setup::testing {
namespace {

namespace fs = std::filesystem;

// What stays after the product is gone: the shared file that another product still
// counts keeps the contents this install gave it, and the keys the system keeps its
// shared counts and uninstall entries under.
bool AllowedResidue(const std::string& key) { return key.find("QCOMMON.DLL") != std::string::npos; }

class Install : public ProductTest {};

TEST_F(Install, PlacesWhatTheSetupDataSays) {
  Compile(Script());
  ASSERT_TRUE(fs::exists(setupDir_ / "SETUP.2"));  // BIG.DAT runs on into the second disk
  const fs::path root = MakeRoot("win98");
  const InstallRunResult run = RunSetupInProcess(setupDir_, root, {});
  ASSERT_EQ(run.exitCode, 0) << run.transcript;
  EXPECT_TRUE(run.messageBoxes.empty()) << run.messageBoxes.front();

  std::string error;
  std::unique_ptr<System> system = System::Open(root, &error);
  ASSERT_TRUE(system) << error;
  const std::string app = kAppDir;
  auto read = [&](const std::string& path) { return ReadHostFile(HostPath(root, path)); };

  // Files, the one that spans two disks among them; a script becomes executable.
  EXPECT_EQ(read(app + "\\GAME.EXE"), kGameScript);
  EXPECT_NE(fs::status(HostPath(root, app + "\\GAME.EXE")).permissions() & fs::perms::owner_exec,
            fs::perms::none);
  EXPECT_TRUE(read(app + "\\Data\\BIG.DAT") == ReadHostFile(dir_ / "src" / "BIG.DAT"));
  EXPECT_EQ(read(app + "\\Data\\FISH.DAT"), "perch 12\r\npike 40\r\n");
  EXPECT_EQ(read("C:\\WINDOWS\\SYSTEM\\QCOMMON.DLL"), kCommonDllNew);
  // The run entry ran in its working directory; what is only for the install is gone.
  EXPECT_EQ(read(app + "\\Data\\run.log"), "installed\n");
  EXPECT_FALSE(system->files().PathExists(app + "\\Temp"));

  // Shared counts: a new file counts 1, one that another product counted goes to 2.
  uint32_t count = 0;
  const std::string shared = "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
  EXPECT_TRUE(
      system->registry().QueryDword(kHkeyLocalMachine, shared, "C:\\WINDOWS\\SYSTEM\\QSHARED.DLL", &count));
  EXPECT_EQ(count, 1u);
  EXPECT_TRUE(
      system->registry().QueryDword(kHkeyLocalMachine, shared, "C:\\WINDOWS\\SYSTEM\\QCOMMON.DLL", &count));
  EXPECT_EQ(count, 2u);

  // The font, registered by its file name (it lies in the fonts folder).
  std::string value;
  EXPECT_TRUE(system->registry().QueryString(kHkeyLocalMachine,
                                             "Software\\Microsoft\\Windows\\CurrentVersion\\Fonts",
                                             "Quiet Sans (TrueType)", &value));
  EXPECT_EQ(value, "QFONT.TTF");

  // Icons as shell links in the group folder; Add/Remove Programs has the uninstall entry,
  // so there is no uninstall icon.
  const std::string group = "C:\\WINDOWS\\Start Menu\\Programs\\Quiet Test";
  const auto link = system->shell().LoadShellLink(group + "\\Quiet Test.lnk");
  ASSERT_TRUE(link);
  EXPECT_EQ(link->target, app + "\\GAME.EXE");
  EXPECT_EQ(link->workingDirectory, app);
  EXPECT_EQ(link->description, "Quiet Test");
  EXPECT_TRUE(system->files().FileExists(group + "\\Read Me.lnk"));
  EXPECT_FALSE(system->files().FileExists(group + "\\Uninstall Quiet Test.lnk"));
  const std::string entry = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quiet Test 1.0_qs1";
  EXPECT_TRUE(system->registry().QueryString(kHkeyLocalMachine, entry, "DisplayName", &value));
  EXPECT_EQ(value, "Quiet Test 1.0");
  EXPECT_TRUE(system->registry().QueryString(kHkeyLocalMachine, entry, "UninstallString", &value));
  EXPECT_EQ(value, "\"" + app + "\\unins000.exe\"");

  // INI and registry entries.
  EXPECT_EQ(system->ini().GetProfileString("Quiet Test", "Path", ""), app);
  EXPECT_EQ(system->ini().GetProfileString("Quiet Test", "Version", ""), "1.0");
  EXPECT_TRUE(
      system->registry().QueryString(kHkeyCurrentUser, "Software\\Quiet Soft\\Quiet Test", "Path", &value));
  EXPECT_EQ(value, app);
  EXPECT_TRUE(
      system->registry().QueryDword(kHkeyCurrentUser, "Software\\Quiet Soft\\Quiet Test", "Runs", &count));
  EXPECT_EQ(count, 7u);

  // The uninstall program and its log.
  EXPECT_EQ(read(app + "\\unins000.exe"), "#!/bin/sh\nexit 0\n");
  const auto bytes = system->files().ReadWholeFile(app + "\\unins000.dat");
  ASSERT_TRUE(bytes);
  UndoLogContents log;
  std::string reason;
  ASSERT_EQ(ParseUndoLog(*bytes, &log, &reason), UndoLogStatus::Ok) << reason;
  EXPECT_EQ(log.AppName, "Quiet Test");
  EXPECT_EQ(log.AppDir, app);
  EXPECT_TRUE(log.IsAdmin);
  ASSERT_FALSE(log.Records.empty());
  // Oldest first: the last uninstall-delete entry; newest: the uninstall-run entry.
  EXPECT_EQ(log.Records.front().Type(), UndoRecordType::DeleteTree);
  EXPECT_EQ(log.Records.front().RecordFlags, undo_flags::kUninstallDeleteDirIfEmpty);
  EXPECT_EQ(log.Records.front().String(0), app + "\\Data");
  EXPECT_EQ(log.Records[1].RecordFlags, undo_flags::kUninstallDeleteFiles);
  EXPECT_EQ(log.Records[1].String(0), app + "\\Data\\*.log");
  EXPECT_EQ(log.Records.back().Type(), UndoRecordType::RunProgram);
  EXPECT_EQ(log.Records.back().Strings(3),
            (std::vector<std::string>{app + "\\GAME.EXE", "uninstalling", app + "\\Data"}));

  // The progress window's phases, in order, with the gauge at each.
  EXPECT_EQ(run.transcript,
            "status \"Creating directories...\"\nprogress 0/24267\n"
            "status \"Extracting files...\"\n"
            "status \"Creating program icons...\"\nprogress 20267/24267\n"
            "status \"Creating INI entries...\"\nprogress 22267/24267\n"
            "status \"Creating registry entries...\"\nprogress 23267/24267\n"
            "status \"Saving uninstall information...\"\nprogress 24267/24267\n"
            "exit 0\n");
}

TEST_F(Install, UninstallLeavesTheRootAsItWas) {
  Compile(Script());
  const fs::path root = MakeRoot("win98");
  const RootSnapshot before = TakeSnapshot(root);
  ASSERT_EQ(RunSetupInProcess(setupDir_, root, {}).exitCode, 0);
  EXPECT_NE(DiffSnapshots(before, TakeSnapshot(root)), "");
  // (The application directory cannot go while the uninstall program is in it: that one
  // record fails, and the directory goes at the end.)
  UninstallInProcess(root, std::string(kAppDir) + "\\unins000.dat");
  EXPECT_EQ(DiffSnapshots(before, TakeSnapshot(root), AllowedResidue), "");
}

}  // namespace
}  // namespace setup::testing
