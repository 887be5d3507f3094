/*
 * Resolves host paths for the setup files. The file and folder lookups share one search that tries
 * the exact name first and then scans the folder for a case-insensitive match of the right kind,
 * so a renamed copy is still found.
 */
#include "setup/data/host_paths.h"

#include <strings.h>

#include <filesystem>
#include <system_error>

namespace setup {

namespace fs = std::filesystem;

namespace {

// Returns the path of the first entry that matches by name and kind, or an empty string when none
// does; `ec` collects filesystem errors instead of letting them throw.
std::string FindEntry(const std::string& dir, const std::string& name, bool wantFolder) {
  std::error_code ec;
  auto matches = [&](const fs::path& p) {
    return wantFolder ? fs::is_directory(p, ec) : fs::is_regular_file(p, ec);
  };
  // An empty `dir` stands for the current folder, both here and in the scan below.
  const fs::path exact = fs::path(dir.empty() ? "." : dir) / name;
  if (matches(exact)) return exact.string();
  // The scan stops at the first iteration error. Directory order is unspecified, so when two names
  // differ only in case, either one may be returned.
  for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    // strcasecmp ignores only ASCII case, and the kind check keeps a folder from matching a file
    // name and the reverse.
    if (strcasecmp(entry.c_str(), name.c_str()) == 0 && matches(it->path())) return it->path().string();
  }
  return {};
}

}  // namespace

std::string JoinHostPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

std::string FindFileInFolder(const std::string& dir, const std::string& name) {
  return FindEntry(dir, name, false);
}

std::string FindFolderInFolder(const std::string& dir, const std::string& name) {
  return FindEntry(dir, name, true);
}

}  // namespace setup
