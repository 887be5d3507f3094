#pragma once

#include <filesystem>
#include <string>

#include "setup/system/paths.h"

namespace setup {

class System;

// Internal helpers of the file operations (file_system.cpp, file_ops.cpp, file_handle.cpp).
namespace host_file {

// Resolves a path that must exist: false with 2 (file not found) or 3 (path not found).
bool ResolveExisting(System& system, const std::string& path, ResolvedPath* out);
bool IsReadOnly(const std::filesystem::path& host);
// True when another open file description holds a lock on the file (flock or fcntl).
bool HostFileInUse(const std::filesystem::path& host);
// True when a record lock (fcntl, lockf) of another process covers the open file.
bool RecordLockedByOthers(int fd);
// Sets the executable bits (as the umask allows) when the file starts with "#!" or an
// ELF header.
void MarkExecutableIfProgram(int fd);
// False (kErrorWriteProtect, as for a write-protected medium) when the path lies on a
// CD-ROM drive: nothing there may be written, deleted, renamed or changed.
bool Writable(System& system, const ResolvedPath& r);
// The error for a path that does not exist.
uint32_t MissingError(const ResolvedPath& r);

}  // namespace host_file
}  // namespace setup
