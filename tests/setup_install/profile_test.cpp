// The same product under Windows 95 (a file in use replaced through WININIT.INI) and
// Windows NT 3.51 (Program Manager groups, renames at restart through the registry).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "setup/system/system.h"
#include "setup/undo/undo_log.h"
#include "tests/setup_install/install_harness.h"
#include "tests/setup_install/product_fixture.h"
#include "tests/setup_install/root_snapshot.h"

namespace setup::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLockedFileEntry = R"toml(
[[files]]
source = "src/QLOCK.DLL"
dest = '{sys}\QLOCK.DLL'
restart_replace = true
)toml";

// Holds a lock on a host file, as a program that has it open does.
class FileLock {
 public:
  explicit FileLock(const fs::path& path) : fd_(::open(path.c_str(), O_RDONLY)) {
    if (fd_ >= 0) ::flock(fd_, LOCK_SH);
  }
  ~FileLock() { Release(); }
  void Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

class Profiles : public ProductTest {
 protected:
  // Installs the product with QLOCK.DLL in use; returns the root.
  fs::path InstallWithLockedFile(const std::string& profile, const std::string& systemDir) {
    WriteHostFile(dir_ / "src" / "QLOCK.DLL", "lock library, release 2\n");
    Compile(Script("", kLockedFileEntry));
    const fs::path root = MakeRoot(profile);
    const fs::path locked = HostPath(root, systemDir) / "QLOCK.DLL";
    WriteHostFile(locked, "lock library, release 1\n");
    before_ = TakeSnapshot(root);
    FileLock lock(locked);
    const InstallRunResult run = RunSetupInProcess(setupDir_, root, {});
    EXPECT_EQ(run.exitCode, 0) << run.transcript;
    // The file in use keeps its old contents until the restart.
    EXPECT_EQ(ReadHostFile(locked), "lock library, release 1\n");
    lock.Release();
    return root;
  }

  // The restart of the emulated system, then the uninstall: only what the rules leave
  // behind may differ.
  void RestartAndUninstall(const fs::path& root, const std::string& systemDir,
                           const std::function<bool(const std::string&)>& residue) {
    {
      std::string error;
      std::unique_ptr<System> system = System::Open(root, &error);
      ASSERT_TRUE(system) << error;
      std::vector<std::string> report;
      EXPECT_TRUE(system->restart().CarryOut(&report));
      EXPECT_EQ(ReadHostFile(HostPath(root, systemDir + "\\QLOCK.DLL")), "lock library, release 2\n");
    }
    UninstallInProcess(root, std::string(kAppDir) + "\\unins000.dat");
    EXPECT_EQ(DiffSnapshots(before_, TakeSnapshot(root), residue), "");
  }

  RootSnapshot before_;
};

TEST_F(Profiles, Windows95ReplacesAFileInUseThroughWininit) {
  const fs::path root = InstallWithLockedFile("win95", "C:\\WINDOWS\\SYSTEM");
  {
    std::string error;
    std::unique_ptr<System> system = System::Open(root, &error);
    ASSERT_TRUE(system) << error;
    const std::string wininit = ReadHostFile(HostPath(root, "C:\\WINDOWS\\WININIT.INI"));
    EXPECT_EQ(wininit.rfind("[rename]\r\nC:\\WINDOWS\\SYSTEM\\QLOCK.DLL=C:\\WINDOWS\\SYSTEM\\QS-", 0), 0u)
        << wininit;
    // The undo record names the waiting temporary file, which a rollback would delete
    // instead of the file in use.
    const auto bytes = system->files().ReadWholeFile(std::string(kAppDir) + "\\unins000.dat");
    ASSERT_TRUE(bytes);
    UndoLogContents log;
    std::string reason;
    ASSERT_EQ(ParseUndoLog(*bytes, &log, &reason), UndoLogStatus::Ok) << reason;
    const auto record = std::find_if(log.Records.begin(), log.Records.end(), [](const UndoRecord& r) {
      return r.String(0) == "C:\\WINDOWS\\SYSTEM\\QLOCK.DLL";
    });
    ASSERT_NE(record, log.Records.end());
    EXPECT_EQ(record->RecordFlags, undo_flags::kExisted);
    EXPECT_TRUE(system->files().FileExists(record->String(1))) << record->String(1);
  }
  RestartAndUninstall(root, "C:\\WINDOWS\\SYSTEM", [](const std::string& key) {
    return key.find("QCOMMON.DLL") != std::string::npos ||  // still counted by another product
           key.find("QLOCK.DLL") != std::string::npos ||    // replaced, so uninstalled with the product
           key.find("WININIT.BAK") != std::string::npos;    // what the restart keeps of WININIT.INI
  });
}

TEST_F(Profiles, NT351UsesProgramManagerAndRegistryRenames) {
  const fs::path root = InstallWithLockedFile("nt351", "C:\\WINNT\\SYSTEM32");
  {
    std::string error;
    std::unique_ptr<System> system = System::Open(root, &error);
    ASSERT_TRUE(system) << error;
    std::vector<std::string> renames;
    EXPECT_TRUE(system->registry().QueryMultiString(kHkeyLocalMachine,
                                                    "SYSTEM\\CurrentControlSet\\Control\\Session Manager",
                                                    "PendingFileRenameOperations", &renames));
    ASSERT_EQ(renames.size(), 2u);
    EXPECT_EQ(renames[1], "!\\??\\C:\\WINNT\\SYSTEM32\\QLOCK.DLL");
    // The group and its items, the uninstall icon among them (there is no Add/Remove
    // Programs on NT 3.51).
    const auto group = system->progman().FindGroup("Quiet Test");
    ASSERT_TRUE(group);
    std::vector<std::string> items;
    for (const ProgmanItem& item : group->items) items.push_back(item.name + " = " + item.commandLine);
    EXPECT_EQ(items, (std::vector<std::string>{
                         "Quiet Test = C:\\Program Files\\Quiet Test\\GAME.EXE",
                         "Read Me = C:\\Program Files\\Quiet Test\\README.TXT",
                         "Uninstall Quiet Test = C:\\Program Files\\Quiet Test\\unins000.exe",
                     }));
    EXPECT_FALSE(system->registry().KeyExists(
        kHkeyLocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quiet Test 1.0_qs1"));
  }
  RestartAndUninstall(root, "C:\\WINNT\\SYSTEM32", [](const std::string& key) {
    return key.find("QCOMMON.DLL") != std::string::npos || key.find("QLOCK.DLL") != std::string::npos ||
           key.find("QSHARED.DLL") !=
               std::string::npos ||  // shared files are never counted without the new shell
           key == "reg [HKEY_USERS\\.DEFAULT\\Software]";  // made on the way to the product's key
  });
}

}  // namespace
}  // namespace setup::testing
