#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "setup/data/setup_data.h"
#include "tools/setupc/script_values.h"

namespace setupc {

// Where one file entry's contents come from, and what the script says about them.
struct FileSource {
  std::string hostPath;                      // the file on this machine
  std::optional<uint64_t> time;              // local FILETIME given in the script
  std::optional<ScriptFileVersion> version;  // version given in the script
  bool versionFromFile = true;               // look for a version in the file when none is given
  bool stampVersion = false;                 // append the version block to the packed contents
  int64_t line = 0;                          // the script line of the entry
};

struct OutputOptions {
  std::string dir;         // host folder for SETUP.0 and the disk files
  uint64_t diskSize = 0;   // bytes per disk file; 0 = one disk of any size
  std::string loaderFile;  // host path; when set, one loader file is written instead
  int compressionLevel = 6;
};

// A setup script as read: the setup data without the files' sizes, checksums, times
// and locations (the builder fills those from the files), one source per file entry,
// and the output options.
struct SetupScript {
  std::string path;
  setup::SetupData data;
  std::vector<FileSource> sources;
  OutputOptions output;
};

// Names set on the command line with -D NAME=VALUE; "${NAME}" in a host path of the
// script (sources, text files, the output folder) is replaced by VALUE.
using Defines = std::map<std::string, std::string>;

// Reads a setup script. Host paths in it are relative to the script's folder. Raises
// ScriptError naming the script and the line for every fault.
SetupScript ReadSetupScript(const std::string& path, const Defines& defines = {});

}  // namespace setupc
