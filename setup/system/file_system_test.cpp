/*
 * Exercises FileSystem on a TestRoot whose drive C is a host folder, with mixed-case paths
 * throughout to show that names resolve without regard to case. It covers files in use through
 * locks of other processes and of this process's own handles, attributes, folder creation, removal
 * and wildcard finding, copying and moving with last-write times, executable marking on Close,
 * version blocks and temporary names. Most checks pair a refused call with the last error it sets.
 * LockHolder forks a child that takes a host lock and blocks on a pipe, so the lock lasts exactly
 * as long as the object.
 */
#include "setup/system/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "setup/system/test_root.h"

// This test program carries a version of its own, as a program of a product would.
__attribute__((section(".qsversion"), used))
const unsigned char kOwnVersion[16] = {'Q', 'S', 'V', 'E', 'R', 'S', 'N', 0x1A, 1, 0, 3, 0, 7, 0, 0, 0};

namespace setup {
namespace {

// The span points into the string's own buffer, so the string must outlive every use of it.
std::span<const uint8_t> Span(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Another process that holds a lock on a host file until the object goes.
class LockHolder {
 public:
  // recordLock picks an fcntl write lock over an flock shared lock, so both kinds of host lock are
  // tested; the constructor returns only after the child reports through `ready`, so no check runs
  // before the lock is taken.
  LockHolder(const std::filesystem::path& file, bool recordLock) {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    EXPECT_EQ(::pipe(release_), 0);
    pid_ = ::fork();
    // The child opens, locks, signals, then blocks on `release_` until the destructor writes;
    // _exit ends it without running the atexit handlers or static destructors it inherited.
    if (pid_ == 0) {
      const int fd = ::open(file.c_str(), O_RDWR);
      if (recordLock) {
        // Zero-initialised, so l_start and l_len are 0 and the write lock covers the whole file.
        struct flock l {};
        l.l_type = F_WRLCK;
        l.l_whence = SEEK_SET;
        ::fcntl(fd, F_SETLK, &l);
      } else {
        ::flock(fd, LOCK_SH);
      }
      char c = 1;
      (void)!::write(ready[1], &c, 1);
      (void)!::read(release_[0], &c, 1);
      ::_exit(0);
    }
    // Blocks until the child has written its byte; a result other than 1 means the child ended
    // before signalling.
    char c;
    EXPECT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
  }
  // Releases the child and waits for it to exit, so its lock is gone before the next check runs.
  ~LockHolder() {
    char c = 1;
    (void)!::write(release_[1], &c, 1);
    ::waitpid(pid_, nullptr, 0);
    ::close(release_[0]);
    ::close(release_[1]);
  }

 private:
  pid_t pid_ = -1;
  // The parent writes to end 1 and the child reads end 0; both ends stay open in the parent until
  // the destructor.
  int release_[2];
};

TEST(Files, AFileHeldByAnotherProcessIsInUse) {
  // Once with each kind of host lock; a fresh TestRoot each time.
  for (const bool recordLock : {false, true}) {
    TestRoot root;
    FileSystem& fs = root.sys().files();
    root.PutFile("app/locked.dll", "data");
    EXPECT_FALSE(fs.IsFileInUse("C:\\app\\locked.dll"));
    {
      LockHolder holder(root.DriveC() / "app" / "locked.dll", recordLock);
      EXPECT_TRUE(fs.IsFileInUse("C:\\APP\\LOCKED.DLL"));
      // A delete, an overwrite and a replacing move onto the locked file all fail with a sharing
      // violation while the child holds it.
      EXPECT_FALSE(fs.DeleteFile("C:\\app\\locked.dll"));
      EXPECT_EQ(GetLastError(), kErrorSharingViolation);
      EXPECT_FALSE(fs.CreateForWriting("C:\\app\\locked.dll", CreateMode::kCreateAlways));
      EXPECT_EQ(GetLastError(), kErrorSharingViolation);
      root.PutFile("app/new.dll", "new");
      EXPECT_FALSE(fs.MoveFileEx("C:\\app\\new.dll", "C:\\app\\locked.dll", kMoveFileReplaceExisting));
      EXPECT_EQ(GetLastError(), kErrorSharingViolation);
    }
    // The data survived every refused attempt.
    EXPECT_EQ(fs.ReadWholeFile("C:\\app\\locked.dll").value_or(std::vector<uint8_t>{}).size(), 4u);
    // Once the holder's scope ends, the file is no longer in use and can be deleted.
    EXPECT_FALSE(fs.IsFileInUse("C:\\app\\locked.dll"));
    EXPECT_TRUE(fs.DeleteFile("C:\\app\\locked.dll"));
  }
}

TEST(Files, ReadersDenyWritersButShareWithReaders) {
  TestRoot root;
  FileSystem& fs = root.sys().files();
  root.PutFile("SETUP.1", "disk");
  // Two reading handles on the same file coexist, yet either one makes the file in use for a
  // delete.
  auto a = fs.OpenForReading("C:\\setup.1");
  ASSERT_TRUE(a);
  auto b = fs.OpenForReading("C:\\SETUP.1");
  EXPECT_TRUE(b);
  EXPECT_FALSE(fs.DeleteFile("C:\\SETUP.1"));
  a.reset();
  b.reset();
  // With the readers closed, a writer opens; its exclusive lock then refuses a new reader.
  auto w = fs.CreateForWriting("C:\\SETUP.1", CreateMode::kOpenAlways);
  ASSERT_TRUE(w);
  EXPECT_FALSE(fs.OpenForReading("C:\\SETUP.1"));
  EXPECT_EQ(GetLastError(), kErrorSharingViolation);
}

TEST(Files, ReadOnlyAndOtherAttributes) {
  TestRoot root;
  FileSystem& fs = root.sys().files();
  root.PutFile("doc.txt", "text");
  // Read-only maps to the host write bit and hidden to the extended attribute, and both come back
  // from GetFileAttributes.
  ASSERT_TRUE(fs.SetFileAttributes("C:\\doc.txt", kFileAttributeReadOnly | kFileAttributeHidden));
  const auto attrs = fs.GetFileAttributes("C:\\DOC.TXT");
  ASSERT_TRUE(attrs);
  EXPECT_TRUE(*attrs & kFileAttributeReadOnly);
  EXPECT_TRUE(*attrs & kFileAttributeHidden);
  EXPECT_FALSE(*attrs & kFileAttributeDirectory);
  EXPECT_FALSE(fs.DeleteFile("C:\\doc.txt"));
  EXPECT_EQ(GetLastError(), kErrorAccessDenied);
  EXPECT_FALSE(fs.CreateForWriting("C:\\doc.txt", CreateMode::kCreateAlways));
  EXPECT_EQ(GetLastError(), kErrorAccessDenied);
  // Clearing only the read-only bit (hidden stays) is enough for the delete to succeed.
  ASSERT_TRUE(fs.SetFileAttributes("C:\\doc.txt", *attrs & ~kFileAttributeReadOnly));
  EXPECT_TRUE(fs.DeleteFile("C:\\doc.txt"));
  // value_or(0) makes a missing folder fail the comparison; a folder reports the directory bit
  // alone.
  EXPECT_EQ(fs.GetFileAttributes("C:\\WINDOWS").value_or(0), kFileAttributeDirectory);
  // A missing last component gives file not found; a missing parent folder gives path not found.
  EXPECT_FALSE(fs.GetFileAttributes("C:\\nothing"));
  EXPECT_EQ(GetLastError(), kErrorFileNotFound);
  EXPECT_FALSE(fs.GetFileAttributes("C:\\no\\thing"));
  EXPECT_EQ(GetLastError(), kErrorPathNotFound);
}

TEST(Files, FoldersAndFinding) {
  TestRoot root;
  FileSystem& fs = root.sys().files();
  // CreateDirectory makes one level only, so a missing parent fails.
  EXPECT_FALSE(fs.CreateDirectory("C:\\a\\b"));
  EXPECT_EQ(GetLastError(), kErrorPathNotFound);
  ASSERT_TRUE(fs.CreateDirectory("C:\\a"));
  EXPECT_FALSE(fs.CreateDirectory("C:\\A"));
  EXPECT_EQ(GetLastError(), kErrorAlreadyExists);
  ASSERT_TRUE(fs.CreateDirectory("C:\\a\\Sub Dir"));
  root.PutFile("a/unins000.exe", "x");
  root.PutFile("a/unins000.dat", "y");
  root.PutFile("a/unins001", "z");
  root.PutFile("a/Other.TXT", "w");
  auto names = [&](const std::string& pattern) {
    std::vector<std::string> out;
    for (const FindData& d : fs.FindFiles(pattern).value_or(std::vector<FindData>{})) out.push_back(d.name);
    return out;
  };
  // "." and ".." come first, then names sorted without regard to case, so "Other.TXT" precedes
  // "Sub Dir" and "unins000.dat".
  EXPECT_EQ(names("C:\\a\\*"), (std::vector<std::string>{".", "..", "Other.TXT", "Sub Dir", "unins000.dat",
                                                         "unins000.exe", "unins001"}));
  EXPECT_EQ(names("C:\\A\\UNINS000.*"), (std::vector<std::string>{"unins000.dat", "unins000.exe"}));
  // As on Windows, "name.*" also matches a name with no extension.
  EXPECT_EQ(names("C:\\a\\unins001.*"), (std::vector<std::string>{"unins001"}));
  EXPECT_EQ(names("C:\\a\\*.txt"), (std::vector<std::string>{"Other.TXT"}));
  EXPECT_EQ(names("C:\\a\\unins00?.exe"), (std::vector<std::string>{"unins000.exe"}));
  // The short alias finds the folder, but the result carries the stored long name.
  EXPECT_EQ(names("C:\\a\\SUBDIR~1"), (std::vector<std::string>{"Sub Dir"}));
  EXPECT_TRUE(names("C:\\a\\*.zip").empty());
  EXPECT_FALSE(fs.FindFiles("C:\\missing\\*"));
  const auto root_list = fs.FindFiles("C:\\*.*");
  ASSERT_TRUE(root_list);
  // Only a root folder's list lacks "." and "..".
  EXPECT_NE(root_list->front().name, ".");  // a root has no "." and ".."
  EXPECT_FALSE(fs.RemoveDirectory("C:\\a"));
  EXPECT_EQ(GetLastError(), kErrorDirNotEmpty);
  // The current directory cannot be removed, even when named in another case; once it moves
  // elsewhere the same removal succeeds.
  ASSERT_TRUE(root.sys().paths().SetCurrentDirectory("C:\\a\\Sub Dir"));
  EXPECT_FALSE(fs.RemoveDirectory("C:\\a\\sub dir"));
  EXPECT_EQ(GetLastError(), kErrorSharingViolation);
  ASSERT_TRUE(root.sys().paths().SetCurrentDirectory("C:\\WINDOWS"));
  EXPECT_TRUE(fs.RemoveDirectory("C:\\a\\sub dir"));
}

TEST(Files, CopyMoveAndTimes) {
  TestRoot root;
  FileSystem& fs = root.sys().files();
  root.PutFile("src.txt", "source");
  const FileTime t = 125000000000000000ULL;  // 1997
  ASSERT_TRUE(fs.SetLastWriteTime("C:\\src.txt", t));
  EXPECT_EQ(fs.GetLastWriteTime("C:\\SRC.TXT").value_or(0), t);
  // CopyFile keeps the last-write time; a second copy with failIfExists fails with
  // kErrorFileExists, and a MoveFile onto the copy fails with kErrorAlreadyExists.
  ASSERT_TRUE(fs.CopyFile("C:\\src.txt", "C:\\copy.txt", true));
  EXPECT_EQ(fs.GetLastWriteTime("C:\\copy.txt").value_or(0), t);
  EXPECT_FALSE(fs.CopyFile("C:\\src.txt", "C:\\copy.txt", true));
  EXPECT_EQ(GetLastError(), kErrorFileExists);
  EXPECT_FALSE(fs.MoveFile("C:\\src.txt", "C:\\copy.txt"));
  EXPECT_EQ(GetLastError(), kErrorAlreadyExists);
  // Moving a file onto its own name in another case succeeds and renames the host file.
  ASSERT_TRUE(fs.MoveFile("C:\\src.txt", "C:\\SRC.TXT"));  // a change of case
  EXPECT_TRUE(std::filesystem::exists(root.DriveC() / "SRC.TXT"));
  // With kMoveFileReplaceExisting the move overwrites copy.txt; its 6 bytes are those of "source".
  ASSERT_TRUE(fs.MoveFileEx("C:\\SRC.TXT", "C:\\copy.txt", kMoveFileReplaceExisting));
  EXPECT_FALSE(fs.FileExists("C:\\SRC.TXT"));
  EXPECT_EQ(fs.GetFileSize("C:\\copy.txt").value_or(0), 6u);
  EXPECT_EQ(LocalFileTimeToFileTime(FileTimeToLocalFileTime(t)), t);
}

TEST(Files, WrittenProgramsBecomeExecutable) {
  TestRoot root;
  FileSystem& fs = root.sys().files();
  // Two contents start with a known header; "#not a script" starts with '#' but not "#!", and "#"
  // is shorter than the two-byte mark.
  struct Case {
    const char* name;
    std::string contents;
    bool executable;
  } cases[] = {{"C:\\run.sh", "#!/bin/sh\nexit 0\n", true},
               {"C:\\prog",
                std::string("\x7F"
                            "ELF\x02\x01",
                            6),
                true},
               {"C:\\text.txt", "#not a script", false},
               {"C:\\short", "#", false}};
  for (const Case& c : cases) {
    auto f = fs.CreateForWriting(c.name, CreateMode::kCreateNew);
    ASSERT_TRUE(f) << c.name;
    ASSERT_TRUE(f->Write(Span(c.contents)));
    ASSERT_TRUE(f->Close());
    // The host path is resolved so that the owner execute bit can be read with stat.
    ResolvedPath r;
    ASSERT_TRUE(root.sys().paths().Resolve(c.name, &r));
    struct stat st {};
    ASSERT_EQ(::stat(r.hostPath.c_str(), &st), 0);
    EXPECT_EQ((st.st_mode & S_IXUSR) != 0, c.executable) << c.name;
  }
}

TEST(Files, VersionInformation) {
  TestRoot root;
  FileSystem& fs = root.sys().files();
  const FileVersion v{0x00020001, 0x00030004};
  // An MZ header with a block appended: the version is found as the file's last 16 bytes.
  std::vector<uint8_t> bytes = {'M', 'Z', 1, 2, 3};
  const auto block = MakeVersionBlock(v);
  bytes.insert(bytes.end(), block.begin(), block.end());
  ASSERT_TRUE(fs.WriteFileAtomically("C:\\lib.dll", bytes));
  EXPECT_EQ(fs.GetFileVersion("C:\\LIB.DLL"), v);
  ASSERT_TRUE(fs.WriteFileAtomically("C:\\plain.dll", Span("no version here, not at all")));
  EXPECT_FALSE(fs.GetFileVersion("C:\\plain.dll"));
  // Stamping a host file twice keeps one block.
  const auto host = root.DriveC() / "stamped.bin";
  // Stamping twice replaces the trailing block instead of adding one, so the file is the 7 payload
  // bytes plus one block.
  root.PutFile("stamped.bin", "payload");
  ASSERT_TRUE(StampHostFileVersion(host, v));
  ASSERT_TRUE(StampHostFileVersion(host, FileVersion{5, 6}));
  EXPECT_EQ(std::filesystem::file_size(host), 7 + kVersionBlockSize);
  EXPECT_EQ(ReadHostFileVersion(host), (FileVersion{5, 6}));
  // An ELF program's ".qsversion" section.
  std::filesystem::copy_file("/proc/self/exe", root.DriveC() / "self.exe");
  EXPECT_EQ(fs.GetFileVersion("C:\\self.exe"), (FileVersion{0x00030001, 7}));
}

TEST(Files, TemporaryNames) {
  TestRoot root;
  FileSystem& fs = root.sys().files();
  // Two calls in the same folder give different names, each an existing empty file whose path
  // starts with the folder, a backslash and the prefix.
  const auto a = fs.GetTempFileName("C:\\WINDOWS\\TEMP", "qsx");
  const auto b = fs.GetTempFileName("C:\\WINDOWS\\TEMP", "qsx");
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
  EXPECT_TRUE(fs.FileExists(*a));
  EXPECT_EQ(a->rfind("C:\\WINDOWS\\TEMP\\qsx", 0), 0u);
}

}  // namespace
}  // namespace setup
