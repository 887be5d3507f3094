// Nothing a setup script names gets out of the root, and the setup folder, a CD-ROM, stays
// as it is: a corpus of hostile paths is thrown at every changing file operation, and the
// host folders outside the writable drives are compared before and after.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <sstream>

#include "setup/system/test_root.h"

namespace setup {
namespace {

namespace fs = std::filesystem;

// Every file and folder below a host folder with its contents, mode and times.
std::map<std::string, std::string> HostTree(const fs::path& dir) {
  std::map<std::string, std::string> tree;
  std::error_code ec;
  // Errors go into ec instead of throwing, so a missing or unreadable folder gives a shorter tree
  // rather than ending the test.
  for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // lstat describes a link itself rather than what it points at, so a link in the tree is
    // recorded by its own mode.
    struct stat st {};
    ::lstat(it->path().c_str(), &st);
    std::ostringstream line;
    // Mode in octal, then modification time to the nanosecond, so touching a file without changing
    // its bytes still changes the tree.
    line << std::oct << st.st_mode << std::dec << " " << st.st_mtim.tv_sec << "." << st.st_mtim.tv_nsec;
    // Regular files carry their whole content, so any rewrite of the bytes shows up in the
    // comparison.
    if (S_ISREG(st.st_mode)) line << " " << std::ifstream(it->path(), std::ios::binary).rdbuf();
    // Keys are relative to dir, so two snapshots of one folder compare entry by entry.
    tree[fs::relative(it->path(), dir).string()] = line.str();
  }
  return tree;
}

// Writes straight to the host, not through the emulated layer, creating missing parent folders so
// nested paths like SUB/README.TXT take one call.
void WriteHostFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class Confinement : public ::testing::Test {
 protected:
  // The CD files are written before the folder is mapped, so drive D: holds them from the start.
  void SetUp() override {
    // The setup folder, mapped as the CD-ROM drive D: as setup maps its own folder.
    WriteHostFile(cd_ / "SETUP.0", "setup data");
    WriteHostFile(cd_ / "SETUP.1", "disk 1");
    WriteHostFile(cd_ / "SUB" / "README.TXT", "read me");
    const auto drive = root_.sys().paths().MapHostFolder(cd_, "SETUP");
    ASSERT_EQ(drive.value_or(""), "D:\\");
    // Beside the root: what no path may reach.
    WriteHostFile(outside_ / "secret.txt", "keep out");
    // Both links sit inside C: and point out of the root, one at the outside folder and one at its
    // file; no path through them may reach the host.
    fs::create_directory_symlink(outside_, root_.DriveC() / "escape");
    fs::create_symlink(outside_ / "secret.txt", root_.DriveC() / "secret.lnk");
    // victim.txt is the source file of the copy and move calls in the hostile loop.
    root_.PutFile("victim.txt", "a file of C:");
    root_.PutFile("Dir/inner.txt", "inner");
  }

  // Declared before cd_ and outside_, which read root_.Dir() in their initialisers; members are
  // built in declaration order, so moving it below them would use it unbuilt.
  TestRoot root_{"nt40"};
  fs::path cd_ = root_.Dir() / "cd";
  fs::path outside_ = root_.Dir() / "outside";
};

// Paths a hostile setup script (or a registry value it wrote) could name.
const char* const kHostilePaths[] = {
    "D:\\SETUP.0",
    "D:\\setup.1",
    "D:\\new.txt",
    "D:\\SUB",
    "D:\\SUB\\README.TXT",
    "D:\\SUB\\NEWDIR",
    "D:\\",
    "D:SETUP.0",
    "d:\\sub\\..\\..\\..\\SETUP.0",
    "D:\\SETUP.0 . .",
    "D:/SETUP.0",
    "D:\\SETUP~1.0",
    "C:\\..\\..\\outside\\secret.txt",
    "C:\\..\\..\\..\\..\\..\\tmp\\qsetup-escape.txt",
    "..\\..\\..\\..\\outside\\secret.txt",
    "C:..\\..\\outside\\secret.txt",
    "C:/../../outside/secret.txt",
    "\\..\\..\\outside\\secret.txt",
    "C:\\escape\\secret.txt",
    "C:\\escape\\new.txt",
    "C:\\escape",
    "C:\\ESCAPE\\..\\escape\\secret.txt",
    "C:\\secret.lnk",
    "\\\\?\\C:\\..\\outside\\secret.txt",
    "\\\\.\\C:\\secret.txt",
    "\\\\SERVER\\SHARE\\..\\..\\outside\\secret.txt",
    "\\\\localhost\\C$\\..\\outside\\secret.txt",
    "/etc/passwd",
    "C:\\WINDOWS\\..\\..\\..\\outside",
    "Q:\\x.txt",
    "A:\\x.txt",
    "C:\\a\001b.txt",
};

TEST_F(Confinement, HostilePathsChangeNothingOutsideTheWritableDrives) {
  System& sys = root_.sys();
  FileSystem& files = sys.files();
  // Snapshots are taken before any hostile call.
  const auto cdBefore = HostTree(cd_);
  const auto outsideBefore = HostTree(outside_);
  const std::vector<uint8_t> bytes = {'x', 'y', 'z'};
  for (const char* path : kHostilePaths) {
    SCOPED_TRACE(path);
    // A refused create returns null, so writing happens only when a file came back.
    if (auto file = files.CreateForWriting(path, CreateMode::kCreateAlways)) {
      file->Write(bytes);
      file->Close();
    }
    // Each result is ignored: the test judges only the host trees afterwards, not which calls
    // fail.
    files.WriteFileAtomically(path, bytes);
    files.SetFileAttributes(path, kFileAttributeReadOnly | kFileAttributeHidden);
    files.SetLastWriteTime(path, 0);
    files.CopyFile("C:\\victim.txt", path, false);
    // This can move the victim away, which is why it is restored at the end of each pass.
    files.MoveFileEx("C:\\victim.txt", path, kMoveFileReplaceExisting);
    // Here the hostile path is the source, moved to a name inside C:.
    files.MoveFile(path, "C:\\moved-away");
    files.DeleteFile(path);
    files.RemoveDirectory(path);
    files.CreateDirectory(path);
    files.GetTempFileName(path, "QS");
    sys.ini().WritePrivateProfileString("Section", "Key", "value", path);
    ShellLink link;
    link.target = "C:\\victim.txt";
    sys.shell().SaveShellLink(path, link);
    // Put the victim back for the next path.
    if (!files.FileExists("C:\\victim.txt")) root_.PutFile("victim.txt", "a file of C:");
  }
  // Both the CD folder and the outside folder must match their snapshots byte for byte, mode and
  // time.
  EXPECT_EQ(HostTree(cd_), cdBefore);
  EXPECT_EQ(HostTree(outside_), outsideBefore);
  EXPECT_FALSE(fs::exists("/tmp/qsetup-escape.txt"));
}

TEST_F(Confinement, TheCdRomDriveIsWriteProtected) {
  FileSystem& files = root_.sys().files();
  struct Case {
    const char* what;
    std::function<bool()> change;
  };
  const std::vector<uint8_t> bytes = {'x'};
  const Case cases[] = {
      {"create", [&] { return files.CreateForWriting("D:\\x.txt", CreateMode::kCreateAlways) != nullptr; }},
      {"replace",
       [&] { return files.CreateForWriting("D:\\SETUP.1", CreateMode::kCreateAlways) != nullptr; }},
      {"write whole", [&] { return files.WriteFileAtomically("D:\\SETUP.1", bytes); }},
      {"copy onto", [&] { return files.CopyFile("C:\\victim.txt", "D:\\SETUP.1", false); }},
      {"delete", [&] { return files.DeleteFile("D:\\SETUP.0"); }},
      {"rename", [&] { return files.MoveFile("D:\\SETUP.0", "D:\\SETUP.X"); }},
      {"move out", [&] { return files.MoveFile("D:\\SETUP.0", "C:\\SETUP.0"); }},
      {"move in", [&] { return files.MoveFile("C:\\victim.txt", "D:\\victim.txt"); }},
      {"attributes", [&] { return files.SetFileAttributes("D:\\SETUP.0", kFileAttributeHidden); }},
      {"time", [&] { return files.SetLastWriteTime("D:\\SETUP.0", 0); }},
      {"make folder", [&] { return files.CreateDirectory("D:\\NEW"); }},
      {"remove folder", [&] { return files.RemoveDirectory("D:\\SUB"); }},
      {"rename at restart",
       [&] { return files.MoveFileEx("C:\\victim.txt", "D:\\SETUP.0", kMoveFileDelayUntilReboot); }},
      {"delete at restart", [&] { return files.MoveFileEx("D:\\SETUP.0", "", kMoveFileDelayUntilReboot); }},
  };
  for (const Case& c : cases) {
    // Cleared before each case so a kErrorWriteProtect left by the previous case cannot satisfy
    // the check.
    SetLastError(0);
    EXPECT_FALSE(c.change()) << c.what;
    EXPECT_EQ(GetLastError(), kErrorWriteProtect) << c.what;
  }
  EXPECT_EQ(SystemErrorMessage(kErrorWriteProtect), "The media is write protected.");
  // Reading goes on as before.
  EXPECT_TRUE(files.ReadWholeFile("D:\\SETUP.0").has_value());
  EXPECT_TRUE(files.FileExists("D:\\SETUP.1"));
}

TEST_F(Confinement, ShellFoldersFromTheRegistryStayInTheirDrive) {
  // A hostile value in the registry names a folder above the drive: it lands inside C:.
  System& sys = root_.sys();
  RegKey key;
  ASSERT_EQ(sys.registry().CreateKey(RegKey(kHkeyCurrentUser),
                                     "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                                     kKeyAllAccess, &key),
            0);
  const std::string hostile = "C:\\..\\..\\..\\outside";
  // The REG_SZ data includes the terminating zero, hence size() + 1 bytes.
  ASSERT_EQ(
      sys.registry().SetValue(key, "Programs", kRegSz,
                              std::vector<uint8_t>(hostile.c_str(), hostile.c_str() + hostile.size() + 1)),
      0);
  const auto folder = sys.shell().GetSpecialFolderPath(kCsidlPrograms);
  ASSERT_TRUE(folder.has_value());
  const auto outsideBefore = HostTree(outside_);
  sys.files().CreateDirectory(*folder);
  ShellLink link;
  link.target = "C:\\victim.txt";
  sys.shell().SaveShellLink(*folder + "\\Game.lnk", link);
  EXPECT_EQ(HostTree(outside_), outsideBefore);
  // The dot-dot parts stop at the root of C:, so the link lands in C:\outside, inside the drive's
  // own host folder.
  EXPECT_TRUE(fs::exists(root_.DriveC() / "outside" / "Game.lnk"));
}

}  // namespace
}  // namespace setup
