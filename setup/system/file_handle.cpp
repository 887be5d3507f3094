/*
 * Gives the emulated system Windows-style file handles over host file descriptors, with flock
 * locks standing in for Windows sharing modes. FileSystem opens files under those locks, and
 * FileHandle reads, writes and seeks, reporting failures through SetLastError with Windows error
 * codes. While a new or emptied file is written in order from its start, the handle keeps its
 * first four bytes in start_, so Close can tell whether the file begins as a script or an ELF
 * program and set the execute bits without reading it back. Any Read or Seek ends that tracking,
 * and Close then reads the start from disk instead. The same file also finds the temporary folder
 * and makes unique temporary file names.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "setup/base/format.h"
#include "setup/base/win_path.h"
#include "setup/system/file_system.h"
#include "setup/system/host_file.h"
#include "setup/system/system.h"

namespace setup {

namespace host_file {

// Asks whether some other open file description holds a record lock that would conflict with a
// write lock over the whole file (l_start and l_len stay zero). A failing fcntl call counts as no
// lock.
bool RecordLockedByOthers(int fd) {
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

// A file that cannot be opened (missing, no permission) counts as not in use. O_NONBLOCK keeps the
// open from waiting, for example on a FIFO. A failed exclusive flock counts only when errno is
// EWOULDBLOCK, meaning another descriptor holds a shared or exclusive flock.
bool HostFileInUse(const std::filesystem::path& host) {
  const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  bool inUse = false;
  // A lock this probe takes ends when it closes the file.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) inUse = errno == EWOULDBLOCK;
  // Record locks (fcntl, lockf) of other processes count too.
  if (!inUse) inUse = RecordLockedByOthers(fd);
  ::close(fd);
  return inUse;
}

namespace {

// A start too short for a test fails it: a 3-byte file can pass as a script but never as ELF.
bool IsProgramStart(std::span<const uint8_t> start) {
  const bool script = start.size() >= 2 && start[0] == '#' && start[1] == '!';
  const bool elf = start.size() >= 4 && std::memcmp(start.data(),
                                                    "\x7F"
                                                    "ELF",
                                                    4) == 0;
  return script || elf;
}

// umask cannot be read without being set, so it is set to 0 and restored at once. Execute bits are
// added for user, group and other, minus those the mask removes. With umask 022, mode 0644 becomes
// 0755; with 027, 0640 becomes 0750. If fstat fails the mode is left alone, and a failing fchmod
// is ignored.
void MakeExecutable(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, (st.st_mode & 07777) | ((S_IXUSR | S_IXGRP | S_IXOTH) & ~mask));
}

}  // namespace

// pread leaves the file position where it was. The descriptor must be readable; an empty file or a
// failed read leaves the mode unchanged.
void MarkExecutableIfProgram(int fd) {
  uint8_t start[4] = {};
  const ssize_t n = ::pread(fd, start, sizeof start, 0);
  if (n > 0 && IsProgramStart(std::span<const uint8_t>(start, static_cast<size_t>(n)))) MakeExecutable(fd);
}

}  // namespace host_file

using namespace host_file;

FileHandle::~FileHandle() { Close(); }

// After a read the position may no longer follow the bytes written so far, so writes stop filling
// start_. EINTR is retried; 0 means end of file.
std::optional<size_t> FileHandle::Read(std::span<uint8_t> buffer) {
  startKnown_ = false;
  for (;;) {
    const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
    if (n >= 0) return static_cast<size_t>(n);
    if (errno == EINTR) continue;
    SetLastError(kErrorReadFault);
    return std::nullopt;
  }
}

// read may return fewer bytes than asked, so the loop goes on until the buffer is full. An end of
// file before that is a read fault, so a file shorter than the buffer fails. An empty buffer
// returns true at once.
bool FileHandle::ReadExact(std::span<uint8_t> buffer) {
  size_t done = 0;
  while (done < buffer.size()) {
    const auto n = Read(buffer.subspan(done));
    if (!n) return false;
    if (*n == 0) {
      SetLastError(kErrorReadFault);
      return false;
    }
    done += *n;
  }
  return true;
}

// Only the bytes that land in the first four positions are copied: writes of 2 and then 3 bytes
// put 2 and then 2 into start_. Short writes are continued and EINTR is retried.
bool FileHandle::Write(std::span<const uint8_t> bytes) {
  if (startKnown_ && startLength_ < sizeof start_) {
    const size_t n = std::min(sizeof start_ - startLength_, bytes.size());
    std::memcpy(start_ + startLength_, bytes.data(), n);
    startLength_ += n;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetLastError(WinErrorFromErrno(errno));
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Even a seek to 0 ends tracking of the start. Any lseek failure is reported as an invalid
// parameter.
bool FileHandle::Seek(uint64_t position) {
  startKnown_ = false;
  if (::lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0) {
    SetLastError(kErrorInvalidParameter);
    return false;
  }
  return true;
}

std::optional<uint64_t> FileHandle::Position() const {
  const off_t p = ::lseek(fd_, 0, SEEK_CUR);
  if (p < 0) return std::nullopt;
  return static_cast<uint64_t>(p);
}

std::optional<uint64_t> FileHandle::Size() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return std::nullopt;
  return static_cast<uint64_t>(st.st_size);
}

// Only stored here. Close applies it after the last write, so later writes cannot change the time
// again.
bool FileHandle::SetLastWriteTime(FileTime time) {
  lastWrite_ = time;
  return true;
}

// Calling Close again does nothing and returns true, because fd_ is set to -1. Execute bits and
// the time are set before the close releases the lock. UTIME_OMIT leaves the access time as it is.
// Handles opened for reading never change the mode.
bool FileHandle::Close() {
  if (fd_ < 0) return true;
  bool ok = true;
  if (writing_ && !startKnown_) {
    MarkExecutableIfProgram(fd_);
  } else if (writing_ && IsProgramStart(std::span<const uint8_t>(start_, startLength_))) {
    MakeExecutable(fd_);
  }
  if (lastWrite_) {
    timespec times[2] = {{0, UTIME_OMIT}, UnixFromFileTime(*lastWrite_)};
    if (::futimens(fd_, times) != 0) ok = false;
  }
  if (::close(fd_) != 0) ok = false;
  fd_ = -1;
  if (!ok) SetLastError(kErrorWriteFault);
  return ok;
}

// The shared lock cannot be taken while a writer holds an exclusive flock, which gives a sharing
// violation. Opening a directory gives access denied, as on Windows.
std::unique_ptr<FileHandle> FileSystem::OpenForReading(const std::string& path) {
  ResolvedPath r;
  if (!ResolveExisting(system_, path, &r)) return nullptr;
  if (r.isDirectory) {
    SetLastError(kErrorAccessDenied);
    return nullptr;
  }
  const int fd = ::open(r.hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetLastError(WinErrorFromErrno(errno));
    return nullptr;
  }
  if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
    ::close(fd);
    SetLastError(kErrorSharingViolation);
    return nullptr;
  }
  return std::unique_ptr<FileHandle>(new FileHandle(fd, false));
}

// O_EXCL also catches a file that appears between the checks and the open, which is reported as
// kErrorFileExists. The 0666 mode is reduced by the umask.
std::unique_ptr<FileHandle> FileSystem::CreateForWriting(const std::string& path, CreateMode mode) {
  ResolvedPath r;
  if (!system_.paths().Resolve(path, &r)) return nullptr;
  if (!r.exists && !r.parentExists) {
    SetLastError(kErrorPathNotFound);
    return nullptr;
  }
  if (r.exists) {
    if (mode == CreateMode::kCreateNew) {
      SetLastError(kErrorFileExists);
      return nullptr;
    }
    if (r.isDirectory || IsReadOnly(r.hostPath)) {
      SetLastError(kErrorAccessDenied);
      return nullptr;
    }
  }
  // Each change to the host in these files comes after system_.BeginChange(), and a false return
  // from it stops the change.
  if (!Writable(system_, r) || !system_.BeginChange()) return nullptr;
  const int flags = O_RDWR | O_CREAT | O_CLOEXEC | (mode == CreateMode::kCreateNew ? O_EXCL : 0);
  const int fd = ::open(r.hostPath.c_str(), flags, 0666);
  if (fd < 0) {
    SetLastError(errno == EEXIST ? kErrorFileExists : WinErrorFromErrno(errno, kErrorPathNotFound));
    return nullptr;
  }
  // Lock before truncating: a file another process holds is left as it is.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || (r.exists && RecordLockedByOthers(fd))) {
    ::close(fd);
    SetLastError(kErrorSharingViolation);
    return nullptr;
  }
  // Only kCreateAlways empties the file. kOpenAlways keeps its contents, and the position starts
  // at 0.
  if (mode == CreateMode::kCreateAlways && ::ftruncate(fd, 0) != 0) {
    SetLastError(WinErrorFromErrno(errno));
    ::close(fd);
    return nullptr;
  }
  auto handle = std::unique_ptr<FileHandle>(new FileHandle(fd, true));
  // A new or emptied file starts with the first bytes written to it (kOpenAlways keeps
  // what another process may have written).
  handle->startKnown_ = mode != CreateMode::kOpenAlways;
  return handle;
}

// limit bounds the allocation: a larger file gives kErrorNotEnoughMemory, while a failed fstat
// gives kErrorReadFault. A zero-length file yields an empty vector. The shared lock ends when the
// handle is destroyed on return.
std::optional<std::vector<uint8_t>> FileSystem::ReadWholeFile(const std::string& path, uint64_t limit) {
  auto file = OpenForReading(path);
  if (!file) return std::nullopt;
  const auto size = file->Size();
  if (!size || *size > limit) {
    SetLastError(size ? kErrorNotEnoughMemory : kErrorReadFault);
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(*size);
  if (!file->ReadExact(bytes)) return std::nullopt;
  return bytes;
}

// A path that does not resolve or is missing or a directory counts as not in use.
bool FileSystem::IsFileInUse(const std::string& path) {
  ResolvedPath r;
  if (!system_.paths().Resolve(path, &r) || !r.exists || r.isDirectory) return false;
  return HostFileInUse(r.hostPath);
}

std::optional<FileVersion> FileSystem::GetFileVersion(const std::string& path) {
  auto file = OpenForReading(path);
  if (!file) return std::nullopt;
  const auto size = file->Size();
  if (!size) return std::nullopt;
  // The descriptor stays open under its shared lock while the version is searched.
  return FindFileVersionOfDescriptor(file->fd_, *size);
}

// TMP is tried before TEMP. A value counts only when it is non-empty and names an existing folder;
// if neither does, the Windows directory is used. The result always ends in a backslash:
// TMP=C:\SCRATCH gives "C:\SCRATCH\".
std::string FileSystem::GetTempPath() {
  for (const char* name : {"TMP", "TEMP"}) {
    const auto value = system_.env().Get(name);
    if (!value || value->empty() || !DirectoryExists(*value)) continue;
    if (auto full = system_.paths().GetFullPathName(*value)) return AddBackslash(*full);
  }
  return AddBackslash(system_.GetWindowsDirectory());
}

// The counter is static, seeded from the process id and shared by every call. It wraps at 16 bits
// and skips 0. Prefix "SETUP" with counter 0x1A2B in C:\TMP gives "C:\TMP\SET1A2B.TMP". The file
// is created empty and closed at once, so it stays in place. Only a kErrorFileExists failure moves
// on to the next number; any other error ends the search.
std::optional<std::string> FileSystem::GetTempFileName(const std::string& dir, const std::string& prefix) {
  static unsigned counter = static_cast<unsigned>(::getpid());
  for (int attempt = 0; attempt < 65536; ++attempt) {
    counter = (counter + 1) & 0xFFFF;
    if (counter == 0) continue;
    const std::string path = AddBackslash(dir) + prefix.substr(0, 3) + Format("%X.TMP", counter);
    if (PathExists(path)) continue;
    auto file = CreateForWriting(path, CreateMode::kCreateNew);
    if (file) return path;
    if (GetLastError() != kErrorFileExists) return std::nullopt;
  }
  SetLastError(kErrorFileExists);
  return std::nullopt;
}

}  // namespace setup
