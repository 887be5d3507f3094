// Copying, moving and deleting files, and atomic whole-file writes.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "setup/base/ansi_text.h"
#include "setup/base/win_path.h"
#include "setup/system/cut_point.h"
#include "setup/system/file_system.h"
#include "setup/system/host_file.h"
#include "setup/system/journal_entries.h"
#include "setup/system/system.h"

namespace setup {

using namespace host_file;

namespace {

// Key under HKEY_LOCAL_MACHINE whose PendingFileRenameOperations value lists renames and deletions
// to be done at the restart.
constexpr const char* kSessionManager = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";

// Makes the temporary file of an atomic write beside `file`, ".NAME.XXXXXX", after its
// name is in the journal: a run killed before the rename leaves nothing a recovery does
// not know to delete. Returns the open file or -1 (errno set).
int CreateJournaledTemp(System& system, const std::filesystem::path& file, std::string* temp) {
  static uint64_t counter = 0;
  constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  const std::string stem = (file.parent_path() / ("." + file.filename().string() + ".")).string();
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Each attempt mixes the process id, a per-call counter and the clock, so retries give
    // different names. The six base-36 digits are taken lowest first.
    uint64_t bits = (static_cast<uint64_t>(::getpid()) << 32) ^ (++counter * 0x9E3779B97F4A7C15ull) ^
                    static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    *temp = stem;
    for (int i = 0; i < 6; ++i, bits /= 36) *temp += kDigits[bits % 36];
    // The name goes into the journal before the open, on every attempt, even one whose name turns
    // out to be taken. With no journal, no entry is made.
    if (Journal* journal = system.journal()) journal->Append(journal_kind::kTempFile, 0, {*temp}, 0);
    const int fd = ::open(temp->c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // Only a name that is already taken is retried; any other failure returns -1 with errno from
    // open.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Copies the bytes of one host file to another that is created (or replaced) under an
// exclusive lock; keeps the mode and the last-write time.
bool CopyHostFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    SetLastError(WinErrorFromErrno(errno));
    return false;
  }
  struct stat st {};
  ::fstat(in, &st);
  // The file is opened without O_TRUNC and emptied only after the exclusive lock is taken. The
  // mode given here applies only when the file is created.
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, st.st_mode & 0777);
  if (out < 0) {
    SetLastError(WinErrorFromErrno(errno, kErrorPathNotFound));
    ::close(in);
    return false;
  }
  bool ok = ::flock(out, LOCK_EX | LOCK_NB) == 0 && ::ftruncate(out, 0) == 0;
  if (!ok) SetLastError(kErrorSharingViolation);
  // A 64 KiB buffer kept off the stack, one per thread, so copies on different threads never share
  // it.
  static thread_local uint8_t buffer[1 << 16];
  while (ok) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      SetLastError(kErrorReadFault);
      ok = false;
      break;
    }
    // Short writes are continued from where they stopped, and EINTR is retried.
    for (ssize_t done = 0; ok && done < n;) {
      const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) {
        SetLastError(WinErrorFromErrno(errno));
        ok = false;
      } else {
        done += w;
      }
    }
  }
  if (ok) {
    ::fchmod(out, st.st_mode & 07777);
    MarkExecutableIfProgram(out);
    // The last-write time is copied from the source, and the access time is left as it is.
    const timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
    ::futimens(out, times);
  }
  ::close(in);
  // A close failure is reported only when nothing failed earlier, so the first error stays the
  // last error.
  if (::close(out) != 0 && ok) {
    SetLastError(kErrorWriteFault);
    ok = false;
  }
  return ok;
}

// A target that may be replaced: not a folder, not read-only, not in use.
bool CheckReplaceable(const ResolvedPath& target) {
  // A missing target passes, so callers check the parent folder themselves.
  if (!target.exists) return true;
  if (target.isDirectory || IsReadOnly(target.hostPath)) {
    SetLastError(kErrorAccessDenied);
    return false;
  }
  if (HostFileInUse(target.hostPath)) {
    SetLastError(kErrorSharingViolation);
    return false;
  }
  return true;
}

}  // namespace

// Steps: the path must exist, its drive must not be a CD-ROM, and the target must not be a folder,
// read-only or in use. BeginChange comes before the unlink.
bool FileSystem::DeleteFile(const std::string& path) {
  ResolvedPath r;
  if (!ResolveExisting(system_, path, &r) || !Writable(system_, r)) return false;
  if (!CheckReplaceable(r)) return false;
  if (!system_.BeginChange()) return false;
  if (::unlink(r.hostPath.c_str()) != 0) {
    SetLastError(WinErrorFromErrno(errno));
    return false;
  }
  return true;
}

bool FileSystem::CopyFile(const std::string& from, const std::string& to, bool failIfExists) {
  ResolvedPath src, dst;
  if (!ResolveExisting(system_, from, &src)) return false;
  if (src.isDirectory) {
    SetLastError(kErrorAccessDenied);
    return false;
  }
  // A source that is in use may still be copied if only readers hold it. The probe's shared flock
  // fails only against an exclusive flock. Read-only sources skip the probe.
  if (HostFileInUse(src.hostPath) && !IsReadOnly(src.hostPath)) {
    // Readers may share a file; a writer's exclusive lock keeps others out.
    const int fd = ::open(src.hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    const bool shared = fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) == 0;
    if (fd >= 0) ::close(fd);
    if (!shared) {
      SetLastError(kErrorSharingViolation);
      return false;
    }
  }
  if (!system_.paths().Resolve(to, &dst)) return false;
  if (!dst.exists && !dst.parentExists) {
    SetLastError(kErrorPathNotFound);
    return false;
  }
  if (dst.exists && failIfExists) {
    SetLastError(kErrorFileExists);
    return false;
  }
  // Two spellings of one host file would copy the file onto itself.
  if (dst.hostPath == src.hostPath) {
    SetLastError(kErrorSharingViolation);
    return false;
  }
  if (!Writable(system_, dst) || !CheckReplaceable(dst)) return false;
  if (!system_.BeginChange()) return false;
  return CopyHostFile(src.hostPath, dst.hostPath);
}

bool FileSystem::MoveFile(const std::string& from, const std::string& to) {
  return MoveFileEx(from, to, kMoveFileCopyAllowed);
}

bool FileSystem::MoveFileEx(const std::string& from, const std::string& to, uint32_t flags) {
  if (flags & kMoveFileDelayUntilReboot) {
    if (!system_.IsNT()) {
      SetLastError(kErrorCallNotImplemented);
      return false;
    }
    const auto source = system_.paths().GetFullPathName(from);
    if (!source) return false;
    // Nothing on a CD-ROM can be renamed or deleted at the restart either.
    ResolvedPath ends;
    // An end that fails to resolve does not stop the entry; only a CD-ROM drive does.
    if (system_.paths().Resolve(*source, &ends) && !Writable(system_, ends)) return false;
    if (!to.empty() && system_.paths().Resolve(to, &ends) && !Writable(system_, ends)) return false;
    std::string target;
    if (!to.empty()) {
      const auto full = system_.paths().GetFullPathName(to);
      if (!full) return false;
      target = std::string(flags & kMoveFileReplaceExisting ? "!" : "") + "\\??\\" + *full;
    }
    std::vector<std::string> pending;
    std::vector<uint8_t> data;
    uint32_t type = 0;
    RegKey key;
    Registry& reg = system_.registry();
    // A missing value, or one that is not REG_MULTI_SZ, starts an empty list, and the write below
    // replaces it.
    if (reg.OpenKey(kHkeyLocalMachine, kSessionManager, kKeyRead, &key) == 0 &&
        reg.QueryValue(key, "PendingFileRenameOperations", &type, &data) == 0 && type == kRegMultiSz) {
      // Pairs of strings; an empty target is an empty string, so split by hand.
      std::string item;
      for (uint8_t b : data) {
        if (b) {
          item += static_cast<char>(b);
        } else {
          pending.push_back(item);
          item.clear();
        }
      }
      // Drop the list's closing empty string (the pairs are complete without it).
      if (pending.size() % 2 == 1 && pending.back().empty()) pending.pop_back();
    }
    pending.push_back("\\??\\" + *source);
    pending.push_back(target);
    std::vector<uint8_t> out;
    for (const std::string& s : pending) {
      out.insert(out.end(), s.begin(), s.end());
      out.push_back(0);
    }
    // Each string ends in a 0, and one more 0 closes the list.
    out.push_back(0);
    const long rc = reg.CreateKey(kHkeyLocalMachine, kSessionManager, kKeyAllAccess, &key);
    const long rc2 = rc ? rc : reg.SetValue(key, "PendingFileRenameOperations", kRegMultiSz, out);
    if (rc2 != 0) {
      SetLastError(static_cast<uint32_t>(rc2));
      return false;
    }
    return true;
  }

  // Both ends must be off CD-ROM drives. Only files are checked for being in use.
  ResolvedPath src, dst;
  if (!ResolveExisting(system_, from, &src) || !Writable(system_, src)) return false;
  if (!system_.paths().Resolve(to, &dst) || !Writable(system_, dst)) return false;
  const bool isDir = src.isDirectory;
  if (!isDir && HostFileInUse(src.hostPath)) {
    SetLastError(kErrorSharingViolation);
    return false;
  }
  const bool sameFile = dst.exists && dst.hostPath == src.hostPath;  // a change of case only
  if (!sameFile) {
    if (!dst.exists && !dst.parentExists) {
      SetLastError(kErrorPathNotFound);
      return false;
    }
    // A folder never replaces an existing target, even when kMoveFileReplaceExisting is set.
    if (dst.exists && (!(flags & kMoveFileReplaceExisting) || isDir)) {
      SetLastError(kErrorAlreadyExists);
      return false;
    }
    if (!CheckReplaceable(dst)) return false;
  } else {
    // Keep the new spelling: "C:\Dir\file" -> "C:\Dir\FILE".
    dst.hostPath =
        dst.hostPath.parent_path() / AnsiToUtf8(ExtractFileName(*system_.paths().GetFullPathName(to)));
  }
  if (!system_.BeginChange()) return false;
  if (::rename(src.hostPath.c_str(), dst.hostPath.c_str()) == 0) return true;
  if (errno != EXDEV) {
    SetLastError(WinErrorFromErrno(errno));
    return false;
  }
  // rename cannot cross file systems (EXDEV). A file may then be copied and its source deleted,
  // when kMoveFileCopyAllowed is set; MoveFile always sets it. If the unlink fails, the copy stays
  // beside the source.
  if (isDir || !(flags & kMoveFileCopyAllowed)) {
    SetLastError(kErrorNotSameDevice);
    return false;
  }
  if (!CopyHostFile(src.hostPath, dst.hostPath)) return false;
  if (::unlink(src.hostPath.c_str()) != 0) {
    SetLastError(WinErrorFromErrno(errno));
    return false;
  }
  return true;
}

// Steps: checks, BeginChange, a temporary file in the target's folder so the rename stays on one
// file system, the write, the mode, fsync, close, CutPoint, and the rename. Until the rename, the
// target is untouched. After any failure the temporary file is unlinked.
bool FileSystem::WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
  ResolvedPath r;
  if (!system_.paths().Resolve(path, &r)) return false;
  if (!r.exists && !r.parentExists) {
    SetLastError(kErrorPathNotFound);
    return false;
  }
  if (!Writable(system_, r) || !CheckReplaceable(r)) return false;
  if (!system_.BeginChange()) return false;
  std::string temp;
  const int fd = CreateJournaledTemp(system_, r.hostPath, &temp);
  if (fd < 0) {
    SetLastError(WinErrorFromErrno(errno, kErrorPathNotFound));
    return false;
  }
  bool ok = true;
  for (size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetLastError(WinErrorFromErrno(errno));
      ok = false;
    } else {
      done += static_cast<size_t>(n);
    }
  }
  // The 0600 of the temporary file becomes 0666 minus the umask. A replaced file's earlier mode is
  // not carried over.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  if (ok) MarkExecutableIfProgram(fd);
  if (ok && ::fsync(fd) != 0) {
    SetLastError(kErrorWriteFault);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    SetLastError(kErrorWriteFault);
    ok = false;
  }
  // CutPoint runs only once the temporary file is complete on disk, just before the rename.
  if (ok) CutPoint();
  if (ok && ::rename(temp.c_str(), r.hostPath.c_str()) != 0) {
    SetLastError(WinErrorFromErrno(errno));
    ok = false;
  }
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace setup
