#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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

// Folders reached before by resolving Windows paths, so that a path is not looked up one
// folder at a time again for every file placed in it. A known folder is named by a drive's
// host folder and the Windows names on the way (in any case, or short aliases); it was
// reached through folders only, none of them a link. It stays known while the folders on
// the way are watched (as for the indexes above) and none of the names it passes through
// is made, deleted or renamed, by this process or any other, and none of those folders is
// itself moved or deleted; any such change forgets every known folder.
struct KnownFolder {
  std::filesystem::path host;
  std::string windows;  // the Windows path in its stored case
  size_t depth = 0;     // how many of the names it covers (0: none is known)
};

// What is known of the Windows names `parts` below the drive's host folder `root`: the
// deepest known folder among the whole path and the one that holds the last name, and,
// when that is the holder and its index can tell, whether the last name is there without
// looking at the disk.
struct KnownLookup {
  KnownFolder folder;
  bool lastAnswered = false;            // the holder's index answered for the last name:
  std::optional<std::string> lastName;  // its host name, or nothing when it is not there
};
KnownLookup FindKnownFolder(const std::filesystem::path& root, const std::vector<std::string>& parts);

// The steps of a look-up one folder at a time that make folders known. WatchBeforeLookup
// comes before a name of folder `dir` is looked up on the disk, so that no change after
// that look-up goes unseen. RememberKnownFolder then records the folder found: `hostName`
// in `parent`, asked for as `requested` (a Windows name in any case, or a short alias),
// `depth` names below the drive's host folder, under the key that KnownFolderKey gives for
// the names asked for, with `windowsPath` its Windows path in the stored case.
void WatchBeforeLookup(const std::filesystem::path& dir);
std::string KnownFolderKey(const std::filesystem::path& root, const std::vector<std::string>& parts,
                           size_t count);
void RememberKnownFolder(const std::filesystem::path& parent, const std::string& key,
                         const std::string& requested, const std::string& hostName, size_t depth,
                         const std::string& windowsPath);

}  // namespace setup
