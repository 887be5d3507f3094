#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace setup::testing {

// Everything a user could notice of an emulated system: every file and folder under the
// root with its contents (a hash and the size), its read-only and executable bits and
// its Windows attributes; every registry key and value; INI files and Program Manager
// groups come with the files (they are text files in the root) and are listed readably
// besides. The registry store, the event log and the restart marker are left out (they
// are the layer's bookkeeping, not the system's state).
struct RootSnapshot {
  // "file drive_c/WINDOWS/WIN.INI" -> "size 120 hash 0123abcd... mode r-x attrib 0x20",
  // "dir drive_c/WINDOWS" -> "", "reg [HKEY_USERS\.DEFAULT\Software]" -> "",
  // "reg HKEY_USERS\.DEFAULT\Software\X \"Name\"=REG_SZ:\"v\"" -> "", "progman Games" -> items.
  std::map<std::string, std::string> entries;
};

RootSnapshot TakeSnapshot(const std::filesystem::path& root);

// The differences, one line each ("+ added", "- removed", "~ changed: old -> new"); an
// entry for which `allowed` returns true is not reported. Empty when the two are the same.
std::string DiffSnapshots(const RootSnapshot& before, const RootSnapshot& after,
                          const std::function<bool(const std::string& key)>& allowed = {});

}  // namespace setup::testing
