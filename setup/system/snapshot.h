#pragma once

#include <cstdint>
#include <string>

namespace setup {

class System;

// A text picture of a system for comparing before and after (an install and its
// uninstall, a rollback): one line per folder ("D C:\WINDOWS") and file ("F C:\x.txt
// 12 ---A 1f2e3d4c5b6a7980": size, attributes R H S A, FNV-1a hash of the contents) on
// every ready fixed drive, in name order, then the whole registry (Registry::Dump of
// HKEY_LOCAL_MACHINE and HKEY_USERS). Strings stay Windows-1252.
std::string SnapshotSystem(System& system);

// The file part alone, below one folder.
std::string SnapshotFolder(System& system, const std::string& folder, bool hashes = true);

// The attribute letters of a snapshot line ("R-SA"): R H S A where the bit is set, '-'
// where it is not.
std::string AttributeLetters(uint32_t attributes);

}  // namespace setup
