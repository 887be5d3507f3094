/*
 * Checks that a system root built from a named platform profile shows that platform's folders,
 * version, registry values, shell folders, environment and drives, and that reopening, damaged
 * roots and snapshots behave as the setup program expects. Each test makes a TestRoot, which
 * creates the root in a fresh temporary folder with System::Create and removes it afterwards. The
 * tests reach each part of the emulated system through System's accessors (files, registry, shell,
 * env, drives, progman). Reopen drops the System and opens the root again, so anything checked
 * after it must have been kept in the root on disk.
 */
#include "setup/system/system.h"

#include <gtest/gtest.h>

#include <fstream>

#include "setup/system/snapshot.h"
#include "setup/system/test_root.h"

namespace setup {
namespace {

TEST(SystemRoot, Windows95LooksLikeWindows95) {
  TestRoot root("win95");
  System& sys = root.sys();
  EXPECT_EQ(sys.GetWindowsDirectory(), "C:\\WINDOWS");
  EXPECT_EQ(sys.GetSystemDirectory(), "C:\\WINDOWS\\SYSTEM");
  EXPECT_EQ(sys.WindowsVersion(), 0x0400);
  EXPECT_FALSE(sys.IsNT());
  EXPECT_TRUE(sys.NewShell());
  EXPECT_TRUE(sys.files().DirectoryExists("C:\\WINDOWS\\SYSTEM"));
  // The path is given in lower case and still found, so folder lookups ignore case.
  EXPECT_TRUE(sys.files().DirectoryExists("c:\\program files\\common files"));
  EXPECT_TRUE(sys.files().FileExists("C:\\WINDOWS\\WIN.INI"));
  std::string pf;
  ASSERT_TRUE(sys.registry().QueryString(kHkeyLocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion",
                                         "ProgramFilesDir", &pf));
  EXPECT_EQ(pf, "C:\\Program Files");
  EXPECT_EQ(sys.shell().GetSpecialFolderPath(kCsidlPrograms).value_or(""),
            "C:\\WINDOWS\\Start Menu\\Programs");
  EXPECT_EQ(sys.shell().GetSpecialFolderPath(kCsidlFonts).value_or(""), "C:\\WINDOWS\\Fonts");
  // The common folders are NT's.
  EXPECT_FALSE(sys.shell().GetSpecialFolderPath(kCsidlCommonPrograms));
  // The name is asked in lower case, so environment names are matched without regard to case.
  EXPECT_EQ(sys.env().GetOrEmpty("tmp"), "C:\\WINDOWS\\TEMP");
  // Get, unlike GetOrEmpty, reports an absent variable as empty, which this profile has for
  // SystemDrive.
  EXPECT_FALSE(sys.env().Get("SystemDrive"));
  // GetTempPath ends with a backslash although the variable does not.
  EXPECT_EQ(sys.files().GetTempPath(), "C:\\WINDOWS\\TEMP\\");
}

TEST(SystemRoot, NT40HasCommonFoldersAndSystemDrive) {
  TestRoot root("nt40");
  System& sys = root.sys();
  EXPECT_EQ(sys.GetWindowsDirectory(), "C:\\WINNT");
  EXPECT_EQ(sys.GetSystemDirectory(), "C:\\WINNT\\SYSTEM32");
  EXPECT_TRUE(sys.IsNT());
  EXPECT_EQ(sys.env().GetOrEmpty("SystemDrive"), "C:");
  const auto common = sys.shell().GetSpecialFolderPath(kCsidlCommonPrograms);
  ASSERT_TRUE(common);
  EXPECT_EQ(*common, "C:\\WINNT\\Profiles\\All Users\\Start Menu\\Programs");
  EXPECT_TRUE(sys.files().DirectoryExists(*common));
  // value_or("?") turns a missing Startup folder into a failed DirectoryExists instead of a check
  // on an empty path.
  EXPECT_TRUE(sys.files().DirectoryExists(sys.shell().GetSpecialFolderPath(kCsidlStartup).value_or("?")));
}

TEST(SystemRoot, NT351HasNoNewShellButProgramManager) {
  TestRoot root("nt351");
  System& sys = root.sys();
  EXPECT_EQ(sys.WindowsVersion(), 0x0333);
  EXPECT_FALSE(sys.NewShell());
  EXPECT_FALSE(sys.shell().GetSpecialFolderPath(kCsidlPrograms));
  std::string pf;
  EXPECT_FALSE(sys.registry().QueryString(kHkeyLocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion",
                                          "ProgramFilesDir", &pf));
  uint32_t error = 0;
  // The GROUPS answer lists the group names, each ended by CR LF.
  const auto groups = sys.progman().Request("GROUPS", &error);
  ASSERT_TRUE(groups);
  EXPECT_EQ(*groups, "Main\r\nAccessories\r\nStartUp\r\n");
}

TEST(SystemRoot, ReopenKeepsProfileAndDrives) {
  PlatformProfile p;
  ASSERT_TRUE(NamedProfile("win98", &p));
  // The profile is changed before the root is created, so the admin flag and the moved system
  // folder are written into it.
  p.isAdmin = true;
  p.systemDir = "D:\\SHARED\\SYSTEM";  // a shared Windows installation
  TestRoot root(p);
  DriveInfo d;
  d.letter = 'n';
  d.kind = DriveKind::kNetwork;
  d.hostPath = root.Dir() / "share";
  d.connection = "\\\\SERVER\\APPS";
  d.label = "APPS";
  // The share's host folder must exist before MapDrive accepts the drive.
  std::filesystem::create_directories(d.hostPath);
  ASSERT_TRUE(root.sys().drives().MapDrive(d));
  // After this, the mapping and profile can only come from what the root stored on disk.
  root.Reopen();
  System& sys = root.sys();
  EXPECT_EQ(sys.WindowsVersion(), 0x040A);
  EXPECT_EQ(sys.GetSystemDirectory(), "D:\\SHARED\\SYSTEM");
  std::string connection;
  // The drive was mapped as 'n' and is asked as "N:", so drive letters are matched without regard
  // to case.
  ASSERT_TRUE(sys.drives().WNetGetConnection("N:", &connection));
  EXPECT_EQ(connection, "\\\\SERVER\\APPS");
  EXPECT_EQ(sys.drives().GetDriveType("n:\\"), DriveKind::kNetwork);
  // A letter that nothing maps reports kNoRootDir.
  EXPECT_EQ(sys.drives().GetDriveType("Q:\\"), DriveKind::kNoRootDir);
}

TEST(SystemRoot, CreateRefusesAnExistingRoot) {
  TestRoot root("win95");
  PlatformProfile p;
  NamedProfile("nt40", &p);
  std::string error;
  // The folder already holds the win95 root, so Create fails with a message saying so.
  EXPECT_FALSE(System::Create(root.Root(), p, &error));
  EXPECT_NE(error.find("already holds a system"), std::string::npos);
}

TEST(SystemRoot, EnvironmentOverridesFromTheHost) {
  ::setenv("QSETUP_ENV_TMP", "C:\\SCRATCH", 1);
  TestRoot root("win95");
  ::unsetenv("QSETUP_ENV_TMP");
  System& sys = root.sys();
  EXPECT_EQ(sys.env().GetOrEmpty("TMP"), "C:\\SCRATCH");
  // TMP names no folder yet, so TEMP is taken.
  EXPECT_EQ(sys.files().GetTempPath(), "C:\\WINDOWS\\TEMP\\");
  ASSERT_TRUE(sys.files().CreateDirectory("C:\\SCRATCH"));
  // Once the TMP folder exists, GetTempPath takes it over TEMP.
  EXPECT_EQ(sys.files().GetTempPath(), "C:\\SCRATCH\\");
  // Known names are expanded; an unknown %NOPE% is left as written.
  EXPECT_EQ(sys.env().ExpandEnvironmentStrings("%windir%\\x;%NOPE%"), "C:\\WINDOWS\\x;%NOPE%");
}

TEST(SystemRoot, VolumesAndFreeSpace) {
  PlatformProfile p;
  NamedProfile("win95", &p);
  TestRoot root(p);
  Drives& drives = root.sys().drives();
  DriveInfo d = *drives.Find('C');
  d.freeBytes = 5ull << 30;  // more than FAT could tell
  d.totalBytes = 8ull << 30;
  ASSERT_TRUE(drives.MapDrive(d));
  DiskFreeSpace space;
  ASSERT_TRUE(drives.GetDiskFreeSpace("C:\\", &space));
  // 5 GiB free is 5368709120 bytes, more than 0x7FFFFFFF, so the cluster figures must report a
  // total capped just below that limit.
  const uint64_t bytes = uint64_t{space.bytesPerSector} * space.sectorsPerCluster * space.freeClusters;
  EXPECT_LE(bytes, 0x7FFFFFFFull);  // fits the 32-bit arithmetic of old callers
  EXPECT_GT(bytes, 0x7FF00000ull);
  uint64_t free = 0, total = 0;
  // The Ex form reports the full 64-bit figure and takes "c:" without a trailing backslash.
  ASSERT_TRUE(drives.GetDiskFreeSpaceEx("c:", &free, &total));
  EXPECT_EQ(free, 5ull << 30);
  VolumeInfo volume;
  ASSERT_TRUE(drives.GetVolumeInformation("C:\\", &volume));
  EXPECT_EQ(volume.label, "WIN95");
  EXPECT_EQ(volume.fileSystem, "FAT");
  EXPECT_EQ(volume.flags, kFsCasePreservedNames);
  // Drive A: is present in the mask but has no volume, so it reports not ready; Q: is not present
  // at all and reports path not found.
  EXPECT_FALSE(drives.GetVolumeInformation("A:\\", &volume));
  EXPECT_EQ(GetLastError(), kErrorNotReady);
  EXPECT_FALSE(drives.GetDiskFreeSpace("Q:\\", &space));
  EXPECT_EQ(GetLastError(), kErrorPathNotFound);
  // Bit 0 is A: and bit 2 is C:, the only two drives of this profile.
  EXPECT_EQ(drives.GetLogicalDrives(), (1u << 0) | (1u << 2));
}

TEST(SystemRoot, DamagedRootsGetAClearMessage) {
  TestRoot root;
  const auto ini = root.Root() / "system.ini";
  std::filesystem::copy_file(ini, root.Dir() / "system.ini.good");
  { std::ofstream(ini, std::ios::trunc) << "[Platform]\nVersion=four\n"; }
  std::string error;
  EXPECT_FALSE(System::Open(root.Root(), &error));
  EXPECT_NE(error.find("Version"), std::string::npos) << error;
  std::filesystem::copy_file(root.Dir() / "system.ini.good", ini,
                             std::filesystem::copy_options::overwrite_existing);
  { std::ofstream(root.Root() / "registry.db", std::ios::trunc) << std::string(4096, 'x'); }
  std::filesystem::remove(root.Root() / "registry.db-wal");
  EXPECT_FALSE(System::Open(root.Root(), &error));
  EXPECT_NE(error.find("cannot open the registry"), std::string::npos) << error;
  // A folder without system.ini is refused before anything else is read.
  EXPECT_FALSE(System::Open(root.Dir() / "nowhere", &error));
  EXPECT_NE(error.find("system.ini is missing"), std::string::npos) << error;
}

TEST(SystemRoot, SnapshotsSeeEveryChange) {
  TestRoot root;
  System& sys = root.sys();
  const std::string before = SnapshotSystem(sys);
  // Snapshots list folders as "D <path>" lines and registry values with their type and quoted
  // data.
  EXPECT_NE(before.find("D C:\\WINDOWS\\SYSTEM\n"), std::string::npos);
  EXPECT_NE(before.find("\"ProgramFilesDir\"=REG_SZ:\"C:\\Program Files\"\n"), std::string::npos);
  const std::string text = "data";
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  ASSERT_TRUE(sys.files().WriteFileAtomically("C:\\WINDOWS\\x.txt", bytes));
  ASSERT_EQ(sys.registry().WriteString(kHkeyCurrentUser, "Software\\X", "v", "1"), 0);
  const std::string during = SnapshotSystem(sys);
  EXPECT_NE(during, before);
  ASSERT_TRUE(sys.files().SetFileAttributes("C:\\WINDOWS\\x.txt", kFileAttributeReadOnly));
  EXPECT_NE(SnapshotSystem(sys), during);
  // The attributes are set back before the delete; the last snapshot must equal the first, so
  // every change has to leave no trace.
  ASSERT_TRUE(sys.files().SetFileAttributes("C:\\WINDOWS\\x.txt", kFileAttributeArchive));
  ASSERT_TRUE(sys.files().DeleteFile("C:\\WINDOWS\\x.txt"));
  ASSERT_EQ(sys.registry().DeleteKey(kHkeyCurrentUser, "Software\\X"), 0);
  EXPECT_EQ(SnapshotSystem(sys), before);
}

}  // namespace
}  // namespace setup
