/*
 * Bridges host folders and Windows names. It lists a folder's raw entries, converts each name to
 * Windows-1252, and works out short aliases from each entry's creation order and any alias stored
 * on the entry. It also finds an entry by its Windows name, trying the exact name first and then
 * the folder index. ShortAliases expects the host names and Windows names as parallel vectors, in
 * the same order that ListHostDirectory and WindowsNames produce.
 */
#include "setup/system/host_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include "setup/base/ansi_text.h"
#include "setup/system/folder_index.h"
#include "setup/system/short_names.h"

namespace setup {

std::optional<std::vector<std::string>> ListHostDirectory(const std::filesystem::path& dir) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return std::nullopt;
  std::vector<std::string> names;
  // Entries come in readdir order. A read error ends the loop just as the end of the folder does.
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    names.push_back(name);
  }
  ::closedir(d);
  return names;
}

std::vector<std::string> WindowsNames(const std::vector<std::string>& hostNames) {
  std::vector<std::string> out;
  out.reserve(hostNames.size());
  for (const std::string& n : hostNames) out.push_back(Utf8ToAnsi(n));
  return out;
}

std::vector<std::string> ShortAliases(const std::filesystem::path& dir,
                                      const std::vector<std::string>& hostNames,
                                      const std::vector<std::string>& windowsNames) {
  static const char kAttribute[] = "user.qsetup.short";
  std::vector<ShortNameInput> entries(hostNames.size());
  for (size_t i = 0; i < hostNames.size(); ++i) {
    entries[i].name = windowsNames[i];
    // A name that is already short gets no creation order or stored alias; only the name is passed
    // on.
    if (IsShortName(windowsNames[i])) continue;
    const std::filesystem::path path = dir / hostNames[i];
    struct statx sx {};
    // The order key is the birth time in nanoseconds where the file system reports it, and the
    // inode number otherwise. For example, 5 s plus 20 ns gives 5000000020. If statx fails, the
    // order keeps its default.
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_INO, &sx) == 0) {
      entries[i].order = (sx.stx_mask & STATX_BTIME)
                             ? static_cast<int64_t>(sx.stx_btime.tv_sec) * 1000000000 + sx.stx_btime.tv_nsec
                             : static_cast<int64_t>(sx.stx_ino);
    }
    char stored[512];
    // An attribute longer than the buffer makes the call fail, and the entry is treated as having
    // no stored alias.
    const ssize_t n = ::lgetxattr(path.c_str(), kAttribute, stored, sizeof stored);
    if (n > 0) {
      const std::string value(stored, static_cast<size_t>(n));
      const size_t lf = value.find('\n');
      // A stored alias counts only while its recorded host name still equals the entry's name, so
      // a renamed file gets its alias worked out again.
      if (lf != std::string::npos && value.substr(lf + 1) == hostNames[i])
        entries[i].stored = value.substr(0, lf);
    }
  }
  std::vector<std::string> aliases = AssignShortNames(entries);
  for (size_t i = 0; i < hostNames.size(); ++i) {
    // The attribute is written only when the alias changed, and a failed write is ignored.
    if (IsShortName(windowsNames[i]) || entries[i].stored == aliases[i]) continue;
    // Remembered where the file system allows it; elsewhere creation order still holds.
    const std::string value = aliases[i] + "\n" + hostNames[i];
    ::lsetxattr((dir / hostNames[i]).c_str(), kAttribute, value.data(), value.size(), 0);
  }
  return aliases;
}

std::optional<std::string> FindHostEntry(const std::filesystem::path& dir, const std::string& component,
                                         struct stat* st) {
  struct stat own {};
  // The local buffer lets the lstat calls run the same way whether or not the caller asked for the
  // status.
  if (!st) st = &own;
  const std::string exact = AnsiToUtf8(component);
  // An exact hit costs one lstat and never touches the index.
  if (::lstat((dir / exact).c_str(), st) == 0) return exact;
  const std::optional<std::string> found = FindFolderEntry(dir, component);
  // A name the index still lists but that is gone on disk yields nothing, and in that case `st`
  // holds nothing valid.
  if (found && ::lstat((dir / *found).c_str(), st) != 0) return std::nullopt;
  return found;
}

}  // namespace setup
