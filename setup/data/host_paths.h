#pragma once

#include <string>

namespace setup {

// Joins a host folder and a name with one slash.
std::string JoinHostPath(const std::string& dir, const std::string& name);

// The path of `name` in host folder `dir` when such a file exists, matching the name
// exactly first and then without regard to case (setup files copied from a disc often
// change case); empty when there is none.
std::string FindFileInFolder(const std::string& dir, const std::string& name);

// The same for a sub-folder.
std::string FindFolderInFolder(const std::string& dir, const std::string& name);

}  // namespace setup
