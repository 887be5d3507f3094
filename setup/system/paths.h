#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "setup/system/drives.h"

namespace setup {

class System;

// A Windows path resolved onto the host.
struct ResolvedPath {
  std::string windowsPath;         // absolute, existing components in their stored case
  std::filesystem::path hostPath;  // where it lives on the host
  char drive = 0;                  // drive letter, upper case
  bool exists = false;             // the whole path exists
  bool parentExists = false;       // the folder that would hold it exists
  bool isDirectory = false;        // it exists and is a folder (or a link to one)
};

// Windows paths of the emulated system ("C:\Program Files\Game", "D:setup.0",
// "\\SERVER\SHARE\x", "..\x") and where they live on the host. Every operation of the
// layer goes through Resolve, which keeps a path inside its drive's folder:
//  - '/' counts as '\'; "." and ".." are applied to the text, and ".." at a drive's root
//    stays at the root;
//  - components are matched without regard to case, existing names keep their case, and
//    a component may be given by its short 8.3 alias ("PROGRA~1");
//  - trailing spaces and dots of components are dropped, as Windows drops them;
//  - the characters < > : " | ? * and control characters are invalid in names;
//  - a UNC path names a network drive by its connection; other UNC paths are not found;
//  - symbolic links that lead out of the drive's folder are refused (access denied).
class Paths {
 public:
  explicit Paths(System& system) : system_(system) {}

  // GetFullPathName: the absolute, normalised path (nothing is looked up on disk). A
  // relative path is taken from the current directory, "X:rel" from drive X's current
  // directory. Fails for an empty path (kErrorInvalidName).
  std::optional<std::string> GetFullPathName(const std::string& path) const;

  // Resolves a path onto the host. Fails (last error set) for invalid names (123), an
  // unmapped or unready drive (3 path not found, 21 not ready), an unknown UNC share
  // (53), or a link out of the drive (5). A missing path is not a failure: see `exists`.
  bool Resolve(const std::string& path, ResolvedPath* out) const;

  // GetShortPathName / GetLongPathName of an existing path; fail with 2 or 3 otherwise.
  std::optional<std::string> GetShortPathName(const std::string& path) const;
  std::optional<std::string> GetLongPathName(const std::string& path) const;

  // The Windows path of a host path that lies in a drive's folder, or nothing.
  std::optional<std::string> HostToWindows(const std::filesystem::path& host) const;
  // The Windows path of a host folder: through the drive that holds it, or by mapping it
  // as a new drive (the first free letter from D:, for this process only) of the given
  // kind and label. Used for the folder of the setup program (SourceDir).
  std::optional<std::string> MapHostFolder(const std::filesystem::path& host, const std::string& label,
                                           DriveKind kind = DriveKind::kCdRom);

  // The current directory of the emulated process ("C:\WINDOWS" at start) and the
  // current directory of each drive. Setting it fails when the directory does not exist.
  std::string GetCurrentDirectory() const { return current_; }
  bool SetCurrentDirectory(const std::string& path);
  std::string DriveCurrentDirectory(char drive) const;

  void ResetCurrentDirectory(const std::string& path);

 private:
  System& system_;
  std::string current_ = "C:\\";
  std::map<char, std::string> driveCurrent_;
};

}  // namespace setup
