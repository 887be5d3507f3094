/*
 * Turns the emulated system's Windows paths into full Windows paths and host paths, and host paths
 * back into Windows ones. GetFullPathName works on text only: it picks the drive or UNC prefix,
 * starts from the process's or a drive's current directory where needed, and applies ".", ".." and
 * trailing-character trimming. Resolve builds on it: it finds the drive, walks each component
 * among the host entries using known folders, and refuses symbolic links that lead out of the
 * drive's folder. The name calls and SetCurrentDirectory go through Resolve, and current_ and
 * driveCurrent_ hold the directories that relative paths start from.
 */
#include "setup/system/paths.h"

#include <sys/stat.h>

#include <cstring>

#include "setup/base/ansi_text.h"
#include "setup/base/win_path.h"
#include "setup/system/folder_index.h"
#include "setup/system/host_dir.h"
#include "setup/system/short_names.h"
#include "setup/system/system.h"
#include "setup/system/win_errors.h"

namespace setup {

namespace {

bool IsDriveLetter(char c) {
  const char u = AnsiUpperChar(c);
  return u >= 'A' && u <= 'Z';
}

bool ValidComponent(const std::string& c) {
  for (char ch : c) {
    const auto b = static_cast<unsigned char>(ch);
    // Backslashes never reach this check because components are already split. Control characters
    // and the reserved characters are refused.
    if (b < 32 || std::strchr("<>:\"|?*", ch)) return false;
  }
  return true;
}

// Windows drops trailing spaces and dots of a name.
std::string StripTrailing(const std::string& c) {
  size_t n = c.size();
  while (n > 0 && (c[n - 1] == ' ' || c[n - 1] == '.')) --n;
  return c.substr(0, n);
}

// Splits a full path into its prefix ("C:" or "\\server\share") and components.
void SplitFull(const std::string& full, std::string* prefix, std::vector<std::string>* parts) {
  // Example: \\srv\share\a\b gives the prefix \\srv\share and the parts {a, b}. A missing server
  // or share leaves that piece empty.
  if (full.size() >= 2 && full[0] == '\\' && full[1] == '\\') {
    const std::vector<std::string> all = SplitPathComponents(full);
    *prefix = "\\\\" + (all.size() > 0 ? all[0] : "") + "\\" + (all.size() > 1 ? all[1] : "");
    parts->assign(all.size() > 2 ? all.begin() + 2 : all.end(), all.end());
  } else {
    *prefix = full.substr(0, 2);
    *parts = SplitPathComponents(full.substr(2));
  }
}

// Compares whole components, so a folder "c2" is not inside a sibling "c". Every component of
// outer must match inner in turn.
bool IsInside(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // a trailing separator
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> Paths::GetFullPathName(const std::string& input) const {
  std::string path = input;
  for (char& c : path)
    if (c == '/') c = '\\';
  if (Trim(path).empty()) {
    SetLastError(kErrorInvalidName);
    return std::nullopt;
  }
  std::string prefix;
  std::vector<std::string> parts;
  std::vector<std::string> rest;
  // A UNC path needs at least a server and a share.
  if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
    std::vector<std::string> all = SplitPathComponents(path);
    if (all.size() < 2) {
      SetLastError(kErrorBadNetPath);
      return std::nullopt;
    }
    prefix = "\\\\" + all[0] + "\\" + all[1];
    rest.assign(all.begin() + 2, all.end());
  } else if (path.size() >= 2 && path[1] == ':' && IsDriveLetter(path[0])) {
    const char drive = AnsiUpperChar(path[0]);
    prefix = std::string(1, drive) + ":";
    // This covers "X:" alone or "X:rel". For example, "D:sub" with D's current directory
    // "D:\GAMES" becomes "D:\GAMES\sub".
    if (path.size() < 3 || path[2] != '\\') {
      // "X:rel" is taken from drive X's current directory.
      SplitFull(DriveCurrentDirectory(drive), &prefix, &parts);
    }
    rest = SplitPathComponents(path.substr(2));
  } else if (path[0] == '\\') {
    std::vector<std::string> ignored;
    SplitFull(current_, &prefix, &ignored);
    rest = SplitPathComponents(path);
  } else {
    // Example: "..\TEMP" from "C:\WINDOWS" gives "C:\TEMP".
    SplitFull(current_, &prefix, &parts);
    rest = SplitPathComponents(path);
  }
  for (const std::string& raw : rest) {
    if (raw == ".") continue;
    if (raw == "..") {
      if (!parts.empty()) parts.pop_back();  // never above the drive's root
      continue;
    }
    const std::string c = StripTrailing(raw);
    // Names made only of spaces and dots are dropped.
    if (c.empty()) continue;
    parts.push_back(c);
  }
  std::string full = prefix;
  for (const std::string& p : parts) full += "\\" + p;
  // The root keeps its backslash, so "C:" alone becomes "C:\".
  if (parts.empty()) full += "\\";
  return full;
}

bool Paths::Resolve(const std::string& path, ResolvedPath* out) const {
  const std::optional<std::string> full = GetFullPathName(path);
  if (!full) return false;
  std::string prefix;
  std::vector<std::string> parts;
  SplitFull(*full, &prefix, &parts);
  for (const std::string& p : parts) {
    if (!ValidComponent(p)) {
      SetLastError(kErrorInvalidName);
      return false;
    }
  }
  const DriveInfo* drive = nullptr;
  if (prefix.size() == 2 && prefix[1] == ':') {
    drive = system_.drives().Find(prefix[0]);
    if (!drive) {
      SetLastError(kErrorPathNotFound);
      return false;
    }
  } else {
    // A UNC prefix must match a network drive's connection text. When several match, the last one
    // in the list is used.
    for (const DriveInfo& d : system_.drives().List())
      if (d.kind == DriveKind::kNetwork && SameText(d.connection, prefix))
        drive = system_.drives().Find(d.letter);
    if (!drive) {
      SetLastError(kErrorBadNetPath);
      return false;
    }
  }
  if (!drive->ready) {
    SetLastError(kErrorNotReady);
    return false;
  }

  ResolvedPath r;
  r.drive = drive->letter;
  r.windowsPath = prefix;
  r.hostPath = drive->hostPath;
  // The folders on the way were mostly resolved before (every file placed in a folder goes
  // through it): the walk starts below the deepest of them that is still known.
  const KnownLookup known = FindKnownFolder(drive->hostPath, parts);
  struct stat st {};
  bool exists = true;
  // A known folder is taken as existing without a new stat, and only the parts below it are looked
  // up.
  if (known.folder.depth > 0) {
    r.hostPath = known.folder.host;
    r.windowsPath = known.folder.windows;
  } else {
    // Otherwise the walk starts at the drive's folder, which must be a directory for anything
    // below it to exist.
    exists = ::stat(r.hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  r.parentExists = exists;
  r.isDirectory = exists;
  std::filesystem::path deepest = r.hostPath;  // the deepest part known to exist
  bool throughLink = false;                    // a part below the drive's folder is a symbolic link
  for (size_t i = known.folder.depth; i < parts.size(); ++i) {
    // After the loop, parentExists tells whether the folder holding the last part exists.
    r.parentExists = exists;
    std::string hostName = AnsiToUtf8(parts[i]);
    std::string winName = parts[i];
    const std::filesystem::path parent = r.hostPath;
    if (exists) {
      std::optional<std::string> found;
      if (known.lastAnswered) {
        // The holder's index knows the last name: only a name that is there is looked at.
        found = known.lastName;
        // The index's answer is checked with lstat, and a name gone since then counts as missing.
        if (found && ::lstat((parent / *found).c_str(), &st) != 0) found.reset();
      } else {
        if (!throughLink) WatchBeforeLookup(parent);
        found = FindHostEntry(parent, parts[i], &st);
      }
      // The stored spelling replaces the requested one in both paths, so the result carries the
      // names as they are on the host.
      if (found) {
        hostName = *found;
        winName = Utf8ToAnsi(*found);
      } else {
        // From here on the remaining parts are appended as given, without lookups.
        exists = false;
      }
    }
    r.hostPath /= hostName;
    r.windowsPath += "\\" + winName;
    r.isDirectory = false;
    if (exists) {
      deepest = r.hostPath;
      // A link is followed with stat to learn its target's type. A dangling link leaves st zeroed,
      // so it counts as no directory.
      const bool link = S_ISLNK(st.st_mode);
      if (link) {
        throughLink = true;
        if (::stat(r.hostPath.c_str(), &st) != 0) st = {};
      }
      r.isDirectory = S_ISDIR(st.st_mode);
      // Folders are remembered only when no link lies on the way, keyed by the drive's folder and
      // the first i + 1 parts.
      if (r.isDirectory && !throughLink) {
        RememberKnownFolder(parent, KnownFolderKey(drive->hostPath, parts, i + 1), parts[i], hostName, i + 1,
                            r.windowsPath);
      }
      // A part in the middle must be a folder.
      if (i + 1 < parts.size() && !r.isDirectory) exists = false;
    }
  }
  if (parts.empty()) r.windowsPath += "\\";
  r.exists = exists;

  // A symbolic link must not lead out of the drive's folder. Without one on the way, the
  // path stays inside by construction (".." never climbs above the drive).
  if (throughLink) {
    std::error_code ec;
    // Compares the deepest existing part with the drive's folder after links are resolved in both.
    const auto real = std::filesystem::canonical(deepest, ec);
    const auto realRoot = std::filesystem::canonical(drive->hostPath, ec);
    if (!real.empty() && !realRoot.empty() && !IsInside(real, realRoot)) {
      SetLastError(kErrorAccessDenied);
      return false;
    }
  }
  *out = std::move(r);
  return true;
}

std::optional<std::string> Paths::GetShortPathName(const std::string& path) const {
  ResolvedPath r;
  if (!Resolve(path, &r)) return std::nullopt;
  if (!r.exists) {
    // A missing parent means the path is not found; a missing last part means only the file is not
    // found.
    SetLastError(r.parentExists ? kErrorFileNotFound : kErrorPathNotFound);
    return std::nullopt;
  }
  std::string prefix;
  std::vector<std::string> parts;
  SplitFull(r.windowsPath, &prefix, &parts);
  std::filesystem::path host = system_.drives().Find(r.drive)->hostPath;
  std::string out = prefix;
  for (const std::string& part : parts) {
    // Each level lists the host folder and its short aliases. The exact comparison works because
    // Resolve returned the stored spellings.
    const auto names = ListHostDirectory(host);
    if (!names) {
      SetLastError(kErrorPathNotFound);
      return std::nullopt;
    }
    const std::vector<std::string> windows = WindowsNames(*names);
    const std::vector<std::string> aliases = ShortAliases(host, *names, windows);
    std::string alias = part;
    for (size_t i = 0; i < windows.size(); ++i) {
      if (windows[i] == part) {
        alias = aliases[i];
        host /= (*names)[i];
        break;
      }
    }
    out += "\\" + alias;
  }
  if (parts.empty()) out += "\\";
  return out;
}

std::optional<std::string> Paths::GetLongPathName(const std::string& path) const {
  ResolvedPath r;
  if (!Resolve(path, &r)) return std::nullopt;
  if (!r.exists) {
    SetLastError(r.parentExists ? kErrorFileNotFound : kErrorPathNotFound);
    return std::nullopt;
  }
  // Resolve already replaced each part with its stored spelling, so the long name is simply its
  // Windows path.
  return r.windowsPath;
}

std::optional<std::string> Paths::HostToWindows(const std::filesystem::path& host) const {
  std::error_code ec;
  // weakly_canonical resolves what exists and keeps the rest, so a host path that does not exist
  // yet can still be mapped.
  std::filesystem::path abs = std::filesystem::weakly_canonical(std::filesystem::absolute(host), ec);
  if (ec) return std::nullopt;
  // The first drive whose folder contains the path wins.
  for (const DriveInfo& d : system_.drives().List()) {
    const auto root = std::filesystem::weakly_canonical(d.hostPath, ec);
    if (ec || !IsInside(abs, root)) continue;
    std::string out = std::string(1, d.letter) + ":";
    const auto rel = abs.lexically_relative(root);
    for (const auto& part : rel) {
      if (part == ".") continue;
      out += "\\" + Utf8ToAnsi(part.string());
    }
    // A drive's own folder maps to its root, so "D:" becomes "D:\".
    if (out.size() == 2) out += "\\";
    return out;
  }
  return std::nullopt;
}

std::optional<std::string> Paths::MapHostFolder(const std::filesystem::path& host, const std::string& label,
                                                DriveKind kind) {
  // A folder already reachable through a drive gets no new letter.
  if (auto known = HostToWindows(host)) return known;
  // Takes the first free letter from D to Z, and the mapping is not persistent.
  for (char letter = 'D'; letter <= 'Z'; ++letter) {
    if (system_.drives().Find(letter)) continue;
    DriveInfo d;
    d.letter = letter;
    d.kind = kind;
    d.hostPath = host;
    d.label = label;
    d.persistent = false;
    if (!system_.drives().MapDrive(d)) return std::nullopt;
    return std::string(1, letter) + ":\\";
  }
  // Every letter from D to Z is taken.
  SetLastError(kErrorInvalidDrive);
  return std::nullopt;
}

bool Paths::SetCurrentDirectory(const std::string& path) {
  ResolvedPath r;
  if (!Resolve(path, &r)) return false;
  struct stat st {};
  // stat follows links, so a link to a folder can become the current directory.
  if (!r.exists || ::stat(r.hostPath.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    // An existing non-folder is a directory error. Otherwise the error says whether the parent
    // exists.
    SetLastError(r.exists ? kErrorDirectory : (r.parentExists ? kErrorFileNotFound : kErrorPathNotFound));
    return false;
  }
  current_ = r.windowsPath;
  // The path also becomes the current directory of its drive, which "X:rel" paths start from.
  driveCurrent_[r.drive] = r.windowsPath;
  return true;
}

std::string Paths::DriveCurrentDirectory(char drive) const {
  const char up = AnsiUpperChar(drive);
  const auto it = driveCurrent_.find(up);
  if (it != driveCurrent_.end()) return it->second;
  // A drive never made current starts at its root.
  return std::string(1, up) + ":\\";
}

void Paths::ResetCurrentDirectory(const std::string& path) {
  current_ = path;
  // Only drive-letter paths update the per-drive map; a UNC path changes only current_.
  if (path.size() >= 2 && path[1] == ':') driveCurrent_[AnsiUpperChar(path[0])] = path;
}

}  // namespace setup
