#pragma once

#include <string>

namespace setup {

class System;

// Shared files are counted under HKEY_LOCAL_MACHINE
// "Software\Microsoft\Windows\CurrentVersion\SharedDLLs", one value per file named by
// its full path. A count is kept in the type it was found in: a string as decimal text,
// a binary value of 1 to 4 bytes as a little-endian number, or a dword.
inline constexpr const char* kSharedDllsKey = "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

// The install's increase: a missing or unreadable count is 0 (and becomes a dword), a
// negative one 0; a count of 0 becomes 1 when the file existed before this install; then
// 1 is added. Raises SetupError "Error opening registry key:..." when the key cannot be
// opened or created, and "Error writing to registry key:..." when the count cannot be
// written.
void IncrementSharedCount(System& system, const std::string& path, bool alreadyExisted);

// The decrease of rollback and uninstall. Returns true when the count reached zero (the
// value is then deleted); a file without a count is not at zero. A count that cannot be
// read counts as 2. Raises like IncrementSharedCount.
bool DecrementSharedCount(System& system, const std::string& path);

}  // namespace setup
