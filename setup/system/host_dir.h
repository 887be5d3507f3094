#pragma once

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

// The entry of `dir` whose name matches the Windows name `component` without regard to
// case (an exact match first), or whose short alias matches it; the host name, or nothing.
std::optional<std::string> FindHostEntry(const std::filesystem::path& dir, const std::string& component);

}  // namespace setup
