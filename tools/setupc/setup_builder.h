#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/setupc/file_version_reader.h"
#include "tools/setupc/setup_script.h"

namespace setupc {

// Finds the version a host file carries, if any.
using FileVersionReader = std::function<std::optional<ScriptFileVersion>(const std::string& path)>;

struct BuildResult {
  std::vector<std::string> files;  // every file written, SETUP.0 (or the loader file) first
  int disks = 0;
  int64_t headerOffset = 0;  // loader file: the "/SL" offsets
  int64_t dataOffset = 0;
  uint64_t uncompressedBytes = 0;
  uint64_t compressedBytes = 0;
};

// Compresses every file of the script into the disk files (or the loader file), fills
// each file entry's time, version, sizes, checksum and location, and writes SETUP.0.
// Raises ScriptError naming the script line of a file that cannot be read, and
// setup::SetupError when an output file cannot be written.
BuildResult BuildSetup(SetupScript& script, const FileVersionReader& readVersion = ReadFileVersion);

}  // namespace setupc
