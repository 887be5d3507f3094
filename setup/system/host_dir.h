#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace setup {

// The names in a host folder (UTF-8, without "." and ".."), or nothing when it cannot be
// read. Unsorted.
std::optional<std::vector<std::string>> ListHostDirectory(const std::filesystem::path& dir);

// The Windows names (Windows-1252) of a host folder's entries and their short aliases,
// in the same order as the host names given.
std::vector<std::string> WindowsNames(const std::vector<std::string>& hostNames);

// The short aliases of a folder's entries (host names, and their Windows names), in the
// same order. An alias once given is kept in the entry's extended attribute
// "user.qsetup.short" ("ALIAS" LF "host name"), so it stays the same when other files
// come and go, as on Windows; entries without one choose in creation order.
std::vector<std::string> ShortAliases(const std::filesystem::path& dir,
                                      const std::vector<std::string>& hostNames,
                                      const std::vector<std::string>& windowsNames);

// The entry of `dir` whose name matches the Windows name `component` without regard to
// case (an exact match first), or whose short alias matches it; the host name, or nothing.
// Another case or an alias is looked up in the folder's index (FindFolderEntry).
// With `st`, the entry's own status (lstat) comes back too.
std::optional<std::string> FindHostEntry(const std::filesystem::path& dir, const std::string& component,
                                         struct stat* st = nullptr);

}  // namespace setup
