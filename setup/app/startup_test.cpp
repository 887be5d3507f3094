// Start-up's system directories, its temporary folder and the exit cleanup, against
// emulated systems in temporary roots.
#include "setup/app/startup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "setup/app/exit_cleanup.h"
#include "setup/base/errors.h"
#include "setup/core/msg_box.h"
#include "setup/system/system.h"
#include "setup/ui/script.h"

namespace setup {
namespace {

namespace fs = std::filesystem;

// Each test gets its own emulated system rooted in a fresh temporary directory, so file and
// registry changes never reach another test.
class SystemFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "setup-startup-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place and creates the directory, which is why it needs the
    // writable buffer of pattern.
    dir_ = ::mkdtemp(pattern.data());
  }
  void TearDown() override {
    // The global message-box application is cleared because app_ is destroyed with the fixture
    // after TearDown.
    SetSetupApplication(nullptr);
    // The system is released before the tree that backs its root is removed.
    system_.reset();
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    fs::remove_all(dir_, ec);
  }

  // Builds a System from a named profile, with adjust able to change the profile first. The new
  // system replaces system_, and the returned reference stays valid until the next Make or reset.
  System& Make(const std::string& name, void (*adjust)(PlatformProfile&) = nullptr) {
    PlatformProfile profile;
    // EXPECT and not ASSERT, since ASSERT needs a void function; a failure is reported and the
    // test goes on.
    EXPECT_TRUE(NamedProfile(name, &profile));
    if (adjust) adjust(profile);
    std::string error;
    system_ = System::Create(dir_ / "root", profile, &error);
    EXPECT_TRUE(system_) << error;
    return *system_;
  }

  // The application for message boxes, with a script of answers.
  void Answers(const std::string& script) {
    std::vector<ui::ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ui::ParseScript(script, &commands, &error)) << error;
    // The script backend supplies the answers to message boxes, and the record goes to
    // transcript.txt, which Transcript reads back.
    app_ = std::make_unique<ui::Application>(std::make_unique<ui::ScriptBackend>(std::move(commands)));
    ASSERT_TRUE(app_->Record().Open((dir_ / "transcript.txt").string(), &error));
    // Installed globally so that message boxes from start-up code reach the scripted answers.
    SetSetupApplication(app_.get());
  }
  std::string Transcript() {
    std::ifstream in(dir_ / "transcript.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Fills the platform fields as the first start-up steps would, without calling ReadPlatform. A
  // version of 0x0400 or above counts as the new shell, and a non-NT system always counts as
  // administrator.
  SetupContext Platform(System& system) {
    SetupContext c;
    c.IsNT = system.IsNT();
    c.WindowsVersion = system.WindowsVersion();
    c.NewShell = c.WindowsVersion >= 0x0400;
    c.IsAdmin = !c.IsNT || system.IsAdmin();
    c.Sys = &system;
    return c;
  }

  fs::path dir_;
  std::unique_ptr<System> system_;
  std::unique_ptr<ui::Application> app_;
};

TEST_F(SystemFixture, Windows95DirectoriesAndFolders) {
  System& sys = Make("win95");
  sys.env().Set("SystemDrive", "E:");  // read only on NT
  SetupContext c = Platform(sys);
  FindSystemDirectories(c, sys);
  EXPECT_EQ(c.WinDir, "C:\\WINDOWS");
  EXPECT_EQ(c.SysDir, "C:\\WINDOWS\\SYSTEM");
  EXPECT_EQ(c.SystemDrive, "C:");
  EXPECT_EQ(c.ProgramFilesDir, "C:\\Program Files");
  EXPECT_EQ(c.CommonFilesDir, "C:\\Program Files\\Common Files");
  // Six shell folders are checked; none may end with a backslash.
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_FALSE(c.UserFolders[i].empty()) << i;
    EXPECT_NE(c.UserFolders[i].back(), '\\');
    EXPECT_EQ(c.CommonFolders[i], c.UserFolders[i]) << i;  // no common folders on Windows 95
  }
  // With the new shell the fonts directory matches user folder 5; without it, the nt351 test shows
  // it falls back to SysDir.
  EXPECT_EQ(c.FontsDir, c.UserFolders[5]);
}

TEST_F(SystemFixture, NtCommonFoldersNeedAdministratorRights) {
  for (const bool admin : {true, false}) {
    SCOPED_TRACE(admin);
    system_.reset();
    // Each pass starts from an empty root: the old system is released and its files are wiped
    // before Make builds the next one.
    fs::remove_all(dir_ / "root");
    System& sys = admin ? Make("nt40") : Make("nt40", [](PlatformProfile& p) { p.isAdmin = false; });
    sys.env().Set("SystemDrive", "E:");
    SetupContext c = Platform(sys);
    FindSystemDirectories(c, sys);
    // On NT the SystemDrive variable is used, unlike the Windows 95 test, where the same E: was
    // ignored.
    EXPECT_EQ(c.SystemDrive, "E:");
    EXPECT_EQ(c.SysDir, "C:\\WINNT\\SYSTEM32");
    // Common folder 2 differs from the user folder only for an administrator; without the rights
    // it falls back to the user folder.
    EXPECT_EQ(c.CommonFolders[2] != c.UserFolders[2], admin) << c.CommonFolders[2];
    EXPECT_EQ(c.CommonFolders[4], c.UserFolders[4]);  // send-to has no common folder
  }
}

TEST_F(SystemFixture, ProgramFilesFromTheRegistryOrTheSystemDrive) {
  System& sys = Make("win98");
  const char* key = "Software\\Microsoft\\Windows\\CurrentVersion";
  ASSERT_EQ(sys.registry().WriteString(kHkeyLocalMachine, key, "ProgramFilesDir", "D:\\Apps", kRegExpandSz),
            0);
  RegKey k;
  ASSERT_EQ(sys.registry().OpenKey(kHkeyLocalMachine, key, kKeyAllAccess, &k), 0);
  // With CommonFilesDir deleted, the value is derived from the registry's program files directory:
  // D:\Apps gives D:\Apps\Common Files.
  ASSERT_EQ(sys.registry().DeleteValue(k, "CommonFilesDir"), 0);
  SetupContext c = Platform(sys);
  FindSystemDirectories(c, sys);
  EXPECT_EQ(c.ProgramFilesDir, "D:\\Apps");
  EXPECT_EQ(c.CommonFilesDir, "D:\\Apps\\Common Files");
}

TEST_F(SystemFixture, WithoutTheNewShellNoFoldersAndFontsInTheSystemFolder) {
  System& sys = Make("nt351");
  SetupContext c = Platform(sys);
  EXPECT_FALSE(c.NewShell);
  FindSystemDirectories(c, sys);
  // Without the new shell no shell folder is filled in, so all six user and six common entries
  // stay empty.
  for (size_t i = 0; i < 6; ++i) EXPECT_TRUE(c.UserFolders[i].empty() && c.CommonFolders[i].empty());
  EXPECT_EQ(c.FontsDir, c.SysDir);
  // Program files falls back to the system drive plus "\Program Files".
  EXPECT_EQ(c.ProgramFilesDir, c.SystemDrive + "\\Program Files");
}

TEST_F(SystemFixture, ASharedSystemFolderIsKeptOnlyWhenWritable) {
  for (const bool writable : {true, false}) {
    SCOPED_TRACE(writable);
    system_.reset();
    fs::remove_all(dir_ / "root");
    System& sys = Make("win95", [](PlatformProfile& p) { p.systemDir = "C:\\SHARED\\SYSTEM"; });
    if (!writable) sys.SetFailAt(1);  // the test file cannot be created
    SetupContext c = Platform(sys);
    FindSystemDirectories(c, sys);
    // A shared system folder is kept only when its probe file can be created; otherwise SysDir
    // falls back to the Windows directory.
    EXPECT_EQ(c.SysDir, writable ? "C:\\SHARED\\SYSTEM" : "C:\\WINDOWS");
    // Failures are switched off again so that FindFiles itself can run.
    sys.SetFailAt(0);
    auto left = sys.files().FindFiles("C:\\SHARED\\SYSTEM\\*.tmp");
    ASSERT_TRUE(left);
    // The probe is a .tmp file, and none may remain in either pass.
    EXPECT_TRUE(left->empty());  // the test file is gone again
  }
}

TEST_F(SystemFixture, TheTemporaryFolderFollowsTmpThenTempThenWindows) {
  System& sys = Make("win95");
  ASSERT_TRUE(sys.files().CreateDirectory("C:\\SCRATCH"));
  struct Case {
    const char* tmp;
    const char* temp;
    const char* parent;
  } cases[] = {
      {"C:\\SCRATCH", "C:\\WINDOWS\\TEMP", "C:\\SCRATCH\\"},
      {"C:\\MISSING", "C:\\scratch\\", "C:\\scratch\\"},
      {"", "C:\\MISSING", "C:\\WINDOWS\\"},
  };
  // TMP wins when it names an existing directory, a missing TMP falls to TEMP, and a missing TEMP
  // falls to the Windows directory. The second case shows that the parent keeps TEMP's own
  // spelling and its single trailing backslash.
  for (const auto& k : cases) {
    SetupContext c = Platform(sys);
    c.WinDir = "C:\\WINDOWS";
    // An empty tmp in the table leaves TMP unset rather than set to an empty string.
    sys.env().Set("TMP", std::string(k.tmp).empty() ? std::nullopt : std::optional<std::string>(k.tmp));
    sys.env().Set("TEMP", std::string(k.temp));
    CreateTempDir(c, sys);
    // The new folder name starts with "qs-" and ends with ".tmp", directly under the chosen
    // parent; the same sys keeps each earlier folder.
    EXPECT_EQ(c.TempDir.rfind(std::string(k.parent) + "qs-", 0), 0u) << c.TempDir;
    EXPECT_EQ(c.TempDir.substr(c.TempDir.size() - 4), ".tmp");
    EXPECT_TRUE(sys.files().DirectoryExists(c.TempDir));
  }
}

TEST_F(SystemFixture, ATemporaryFolderThatCannotBeMadeEndsStartUp) {
  System& sys = Make("win95");
  Answers("msgbox ok\n");
  SetupContext c = Platform(sys);
  c.WinDir = "C:\\WINDOWS";
  // With the first system call failing, the temporary folder is never made, so an error box is
  // shown and SilentAbort follows.
  sys.SetFailAt(1);
  EXPECT_THROW(CreateTempDir(c, sys), SilentAbort);
  const std::string t = Transcript();
  // The transcript escapes quotes and backslashes, so the path appears with doubled backslashes.
  // Only its start and its ".tmp" end are checked, since the test does not fix the middle of the
  // name.
  EXPECT_EQ(t.rfind("msgbox \"Setup was unable to create the directory \\\"C:\\\\WINDOWS\\\\TEMP\\\\qs-", 0),
            0u)
      << t;
  EXPECT_NE(t.find(".tmp\\\"\" caption=\"Error\" kind=error buttons=ok -> ok\n"), std::string::npos) << t;
}

TEST_F(SystemFixture, ExitCleanupRemovesEverythingAndRestarts) {
  System& sys = Make("nt40");
  Answers("");
  SetupContext c = Platform(sys);
  c.WinDir = sys.GetWindowsDirectory();
  CreateTempDir(c, sys);
  const std::string temp = c.TempDir;
  FileSystem& fs = sys.files();
  ASSERT_TRUE(fs.CreateDirectory(temp + "\\sub"));
  // Two files inside the temporary tree, one of them in a subdirectory, and one outside it for
  // DeleteAtExit.
  for (const std::string& f : {temp + "\\a.tmp", temp + "\\sub\\b.dll", std::string("C:\\LATER.TXT")}) {
    auto h = fs.CreateForWriting(f, CreateMode::kCreateNew);
    ASSERT_TRUE(h);
    h->Close();
  }
  // The read-only file checks that cleanup also removes such a file.
  ASSERT_TRUE(fs.SetFileAttributes(temp + "\\sub\\b.dll", kFileAttributeReadOnly));
  ASSERT_TRUE(fs.CreateDirectory("C:\\EMPTY"));
  c.DeleteAtExit = {"C:\\LATER.TXT"};
  c.RemoveDirsAtExit = {"C:\\EMPTY"};
  c.RestartNow = true;
  // Cleanup removes the temporary tree, the DeleteAtExit files and the RemoveDirsAtExit
  // directories, then asks for the restart. The transcript holds only the restart, with no message
  // box.
  ExitCleanup(c, sys, true);
  EXPECT_FALSE(fs.PathExists(temp));
  EXPECT_FALSE(fs.PathExists("C:\\LATER.TXT"));
  EXPECT_FALSE(fs.PathExists("C:\\EMPTY"));
  EXPECT_TRUE(sys.restart().IsRestartRequested());
  EXPECT_EQ(Transcript(), "restart\n");
}

TEST_F(SystemFixture, ARestartThatFailsOnlySaysSo) {
  System& sys = Make("win95", [](PlatformProfile& p) { p.restartAllowed = false; });
  Answers("msgbox ok\n");
  SetupContext c = Platform(sys);
  c.RestartNow = true;
  ExitCleanup(c, sys, true);
  EXPECT_FALSE(sys.restart().IsRestartRequested());
  // A refused restart leaves no request and produces a single warning box.
  EXPECT_EQ(Transcript(),
            "msgbox \"Setup was unable to restart the computer. Please do this manually.\" caption=\"Error\" "
            "kind=warning buttons=ok -> ok\n");
}

}  // namespace
}  // namespace setup
