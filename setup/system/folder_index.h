#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace setup {

// The entry of host folder `dir` whose Windows name is `component` without regard to case,
// or whose short alias it is: its host name, or nothing. The cost does not grow with the
// folder: each folder looked into gets an index of its names in capitals, made by one
// pass over it and kept current by the kernel's notices of its changes (inotify), so a
// name that this process or any other creates, renames or deletes is seen by the next
// lookup. The short aliases of a folder are worked out at its first lookup of a name with
// a tilde, and again after it changed. Where no notices can be had (the host's limit of
// watches is reached), the folder is read at every lookup.
std::optional<std::string> FindFolderEntry(const std::filesystem::path& dir, const std::string& component);

}  // namespace setup
