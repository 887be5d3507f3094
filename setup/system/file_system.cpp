/*
 * Maps Windows file queries and changes on the emulated system's drives onto host files, with
 * every path going through system_.paths().Resolve. A file's read-only state is its owner write
 * bit, and a leading dot also makes a name hidden. Hidden, system and archive, and read-only for
 * folders, are kept as hex text in the user.qsetup.attrib extended attribute. Changing operations
 * refuse CD-ROM drives through Writable and call system_.BeginChange before touching the host.
 * FindFiles lists a host folder, pairs each host name with its Windows name and short alias, and
 * matches them by Windows wildcard rules.
 */
#include "setup/system/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "setup/base/ansi_text.h"
#include "setup/base/win_path.h"
#include "setup/system/host_dir.h"
#include "setup/system/host_file.h"
#include "setup/system/short_names.h"
#include "setup/system/system.h"

namespace setup {

namespace {

constexpr const char* kAttributeName = "user.qsetup.attrib";
constexpr uint32_t kStoredBits = kFileAttributeHidden | kFileAttributeSystem | kFileAttributeArchive;

// Bits kept in the extended attribute, or nothing when the file has none.
std::optional<uint32_t> StoredAttributes(const std::filesystem::path& host) {
  // Reading at most 15 bytes leaves a terminating 0. A longer value makes getxattr fail, and an
  // empty value or any failure counts as no attribute. strtoul with base 16 accepts the "0x" that
  // SetFileAttributes writes.
  char buffer[16] = {};
  const ssize_t n = ::getxattr(host.c_str(), kAttributeName, buffer, sizeof buffer - 1);
  if (n <= 0) return std::nullopt;
  return static_cast<uint32_t>(std::strtoul(buffer, nullptr, 16)) & (kStoredBits | kFileAttributeReadOnly);
}

// Matches a name against a pattern of * and ?, without regard to case.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // Backtracking match: the last '*' is remembered with the name position it started from. On a
  // mismatch, that star takes one more character and matching resumes after it. "*.TXT" against
  // "a.b.txt": '.' fails at "a" and at "a.b", then matches "a.b.txt". '?' matches any one
  // character, including '.'. Trailing stars match nothing.
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || AnsiUpperChar(pattern[p]) == AnsiUpperChar(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Windows matching: "*.*" matches every name, "NAME.*" also the name without extension.
bool PatternMatches(const std::string& pattern, const std::string& name) {
  // "*" and "*.*" match every name, even one without a dot. "README.*" also matches "README" by
  // retrying without ".*", but only for names that have no dot.
  if (pattern == "*.*" || pattern == "*") return true;
  if (WildcardMatch(pattern, name)) return true;
  if (pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0 &&
      name.find('.') == std::string::npos)
    return WildcardMatch(pattern.substr(0, pattern.size() - 2), name);
  return false;
}

}  // namespace

namespace host_file {

// C:\WINDOWS\NOPE.INI with C:\WINDOWS present gives file not found; C:\NODIR\X.INI gives path not
// found.
uint32_t MissingError(const ResolvedPath& r) {
  return r.parentExists ? kErrorFileNotFound : kErrorPathNotFound;
}

bool ResolveExisting(System& system, const std::string& path, ResolvedPath* out) {
  if (!system.paths().Resolve(path, out)) return false;
  if (!out->exists) {
    SetLastError(MissingError(*out));
    return false;
  }
  return true;
}

// A failed stat counts as writable. stat follows symbolic links.
bool IsReadOnly(const std::filesystem::path& host) {
  struct stat st {};
  if (::stat(host.c_str(), &st) != 0) return false;
  if (S_ISDIR(st.st_mode)) {
    const auto stored = StoredAttributes(host);
    return stored && (*stored & kFileAttributeReadOnly);
  }
  return (st.st_mode & S_IWUSR) == 0;
}

// Only a known drive of kind kCdRom refuses; a drive Find does not know passes.
bool Writable(System& system, const ResolvedPath& r) {
  const DriveInfo* drive = system.drives().Find(r.drive);
  if (drive && drive->kind == DriveKind::kCdRom) {
    SetLastError(kErrorWriteProtect);
    return false;
  }
  return true;
}

}  // namespace host_file

using namespace host_file;

namespace {

// Resolves a path that must exist and reads its host status; false with the last error
// set when either fails.
bool StatExisting(System& system, const std::string& path, ResolvedPath* r, struct stat* st) {
  if (!ResolveExisting(system, path, r)) return false;
  if (::stat(r->hostPath.c_str(), st) != 0) {
    SetLastError(WinErrorFromErrno(errno));
    return false;
  }
  return true;
}

}  // namespace

bool FileSystem::FileExists(const std::string& path) {
  ResolvedPath r;
  return system_.paths().Resolve(path, &r) && r.exists && !r.isDirectory;
}

bool FileSystem::DirectoryExists(const std::string& path) {
  ResolvedPath r;
  return system_.paths().Resolve(path, &r) && r.exists && r.isDirectory;
}

bool FileSystem::PathExists(const std::string& path) {
  ResolvedPath r;
  return system_.paths().Resolve(path, &r) && r.exists;
}

// Without the extended attribute, a file reports archive and a folder nothing. Read-only for
// folders comes from the attribute, and for files from the owner write bit. A folder with no
// attribute and an ordinary name gives only kFileAttributeDirectory. A writable file that stored 0
// gives 0, reported as kFileAttributeNormal.
std::optional<uint32_t> FileSystem::GetFileAttributes(const std::string& path) {
  ResolvedPath r;
  struct stat st {};
  if (!StatExisting(system_, path, &r, &st)) return std::nullopt;
  const bool dir = S_ISDIR(st.st_mode);
  const auto stored = StoredAttributes(r.hostPath);
  uint32_t attributes = stored ? (*stored & kStoredBits) : (dir ? 0 : kFileAttributeArchive);
  if (dir) {
    attributes |= kFileAttributeDirectory;
    if (stored && (*stored & kFileAttributeReadOnly)) attributes |= kFileAttributeReadOnly;
  } else if ((st.st_mode & S_IWUSR) == 0) {
    attributes |= kFileAttributeReadOnly;
  }
  const std::string name = r.hostPath.filename().string();
  if (!name.empty() && name[0] == '.') attributes |= kFileAttributeHidden;
  return attributes == 0 ? kFileAttributeNormal : attributes;
}

// For files, read-only clears every write bit. Clearing read-only on a file without owner write
// adds the write bits the umask allows, while a writable file keeps its mode. chmod runs only when
// the mode changes, and a folder's mode never changes.
bool FileSystem::SetFileAttributes(const std::string& path, uint32_t attributes) {
  ResolvedPath r;
  if (!ResolveExisting(system_, path, &r) || !Writable(system_, r)) return false;
  if (!system_.BeginChange()) return false;
  struct stat st {};
  if (::stat(r.hostPath.c_str(), &st) != 0) {
    SetLastError(WinErrorFromErrno(errno));
    return false;
  }
  const bool dir = S_ISDIR(st.st_mode);
  if (!dir) {
    mode_t mode = st.st_mode & 07777;
    if (attributes & kFileAttributeReadOnly) {
      mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    } else if ((mode & S_IWUSR) == 0) {
      const mode_t mask = ::umask(0);
      ::umask(mask);
      mode |= (S_IWUSR | S_IWGRP | S_IWOTH) & ~mask;
    }
    if (mode != (st.st_mode & 07777) && ::chmod(r.hostPath.c_str(), mode) != 0) {
      SetLastError(WinErrorFromErrno(errno));
      return false;
    }
  }
  uint32_t stored = attributes & kStoredBits;
  if (dir) stored |= attributes & kFileAttributeReadOnly;
  char text[16];
  // At least two upper-case hex digits after "0x", the form StoredAttributes reads back.
  std::snprintf(text, sizeof text, "0x%02X", stored);
  // File systems without user attributes keep only the read-only bit.
  if (::setxattr(r.hostPath.c_str(), kAttributeName, text, std::strlen(text), 0) != 0 && errno != ENOTSUP) {
    SetLastError(WinErrorFromErrno(errno));
    return false;
  }
  return true;
}

std::optional<FileTime> FileSystem::GetLastWriteTime(const std::string& path) {
  ResolvedPath r;
  struct stat st {};
  if (!StatExisting(system_, path, &r, &st)) return std::nullopt;
  return FileTimeFromUnix(st.st_mtim);
}

bool FileSystem::SetLastWriteTime(const std::string& path, FileTime time) {
  ResolvedPath r;
  if (!ResolveExisting(system_, path, &r) || !Writable(system_, r)) return false;
  // A read-only file's time cannot be changed, as on Windows.
  if (IsReadOnly(r.hostPath)) {
    SetLastError(kErrorAccessDenied);
    return false;
  }
  if (!system_.BeginChange()) return false;
  // The access time is kept, and utimensat with flag 0 follows symbolic links.
  timespec times[2] = {{0, UTIME_OMIT}, UnixFromFileTime(time)};
  if (::utimensat(AT_FDCWD, r.hostPath.c_str(), times, 0) != 0) {
    SetLastError(WinErrorFromErrno(errno));
    return false;
  }
  return true;
}

std::optional<uint64_t> FileSystem::GetFileSize(const std::string& path) {
  ResolvedPath r;
  struct stat st {};
  if (!StatExisting(system_, path, &r, &st)) return std::nullopt;
  // Folders report size 0.
  return static_cast<uint64_t>(S_ISDIR(st.st_mode) ? 0 : st.st_size);
}

bool FileSystem::CreateDirectory(const std::string& path) {
  ResolvedPath r;
  if (!system_.paths().Resolve(path, &r)) return false;
  // Any existing path, file or folder, gives kErrorAlreadyExists.
  if (r.exists) {
    SetLastError(kErrorAlreadyExists);
    return false;
  }
  if (!r.parentExists) {
    SetLastError(kErrorPathNotFound);
    return false;
  }
  if (!Writable(system_, r) || !system_.BeginChange()) return false;
  // The 0777 mode is reduced by the umask.
  if (::mkdir(r.hostPath.c_str(), 0777) != 0) {
    SetLastError(WinErrorFromErrno(errno, kErrorPathNotFound));
    return false;
  }
  return true;
}

bool FileSystem::RemoveDirectory(const std::string& path) {
  ResolvedPath r;
  if (!ResolveExisting(system_, path, &r)) return false;
  if (!r.isDirectory) {
    SetLastError(kErrorDirectory);
    return false;
  }
  // The current folder is compared as Windows path text, without regard to case.
  if (SameText(r.windowsPath, system_.paths().GetCurrentDirectory())) {
    SetLastError(kErrorSharingViolation);
    return false;
  }
  if (r.hostPath == system_.drives().Find(r.drive)->hostPath) {
    SetLastError(kErrorAccessDenied);  // a drive's root stays
    return false;
  }
  if (!Writable(system_, r) || !system_.BeginChange()) return false;
  // rmdir fails on a folder that is not empty, and errno gives the error.
  if (::rmdir(r.hostPath.c_str()) != 0) {
    SetLastError(WinErrorFromErrno(errno));
    return false;
  }
  return true;
}

// The full pattern is split at its last part: "C:\WINDOWS\*.INI" gives folder "C:\WINDOWS" and
// mask "*.INI". A missing folder gives kErrorPathNotFound, while no matches gives an empty vector
// rather than nothing.
std::optional<std::vector<FindData>> FileSystem::FindFiles(const std::string& pattern) {
  const auto full = system_.paths().GetFullPathName(pattern);
  if (!full) return std::nullopt;
  const std::string dir = ExtractFileDir(*full);
  const std::string mask = ExtractFileName(*full);
  ResolvedPath r;
  if (!system_.paths().Resolve(dir, &r)) return std::nullopt;
  if (!r.exists || !r.isDirectory) {
    SetLastError(kErrorPathNotFound);
    return std::nullopt;
  }
  const auto names = ListHostDirectory(r.hostPath);
  if (!names) {
    SetLastError(WinErrorFromErrno(errno));
    return std::nullopt;
  }
  // windows and aliases line up index by index with the host names.
  const std::vector<std::string> windows = WindowsNames(*names);
  const std::vector<std::string> aliases = ShortAliases(r.hostPath, *names, windows);
  std::vector<FindData> found;
  const bool root = r.hostPath == system_.drives().Find(r.drive)->hostPath;
  // Only below a drive's root are "." and ".." listed, and only when the mask matches them: "*"
  // does, "*.INI" does not.
  if (!root) {
    for (const char* dots : {".", ".."}) {
      if (!PatternMatches(mask, dots)) continue;
      FindData d;
      d.name = dots;
      d.attributes = kFileAttributeDirectory;
      found.push_back(d);
    }
  }
  for (size_t i = 0; i < names->size(); ++i) {
    // A mask with no wildcard also finds an entry by its short alias, so "PROGRA~1" can find a
    // long name.
    const bool shortMatch = mask.find_first_of("*?") == std::string::npos && SameText(aliases[i], mask);
    if (!PatternMatches(mask, windows[i]) && !shortMatch) continue;
    struct stat st {};
    const std::filesystem::path host = r.hostPath / (*names)[i];
    if (::stat(host.c_str(), &st) != 0) continue;  // a dangling link
    FindData d;
    d.name = windows[i];
    // shortName stays empty when the Windows name is already short.
    d.shortName = IsShortName(windows[i]) ? "" : aliases[i];
    d.size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
    d.lastWriteTime = FileTimeFromUnix(st.st_mtim);
    // A separator is added unless the folder path already ends in one, as a root does. If the
    // query fails, a default by kind is used.
    d.attributes = GetFileAttributes(r.windowsPath + (r.windowsPath.back() == '\\' ? "" : "\\") + windows[i])
                       .value_or(S_ISDIR(st.st_mode) ? kFileAttributeDirectory : kFileAttributeArchive);
    found.push_back(d);
  }
  // Dot entries stay first, and the rest are sorted by AnsiCompareText. The sort is stable, so
  // names that compare equal keep their listing order.
  std::stable_sort(
      found.begin() +
          (root ? 0
                : std::count_if(found.begin(), found.end(),
                                [](const FindData& d) { return d.name == "." || d.name == ".."; })),
      found.end(), [](const FindData& a, const FindData& b) { return AnsiCompareText(a.name, b.name) < 0; });
  return found;
}

}  // namespace setup
