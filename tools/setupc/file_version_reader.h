#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/setupc/script_values.h"

namespace setupc {

// The version a host file carries (the system layer's version block: trailing, or an
// ELF section), or nothing.
std::optional<ScriptFileVersion> ReadFileVersion(const std::string& path);

// The 16-byte version block that, appended to a file, makes it carry `version`.
std::vector<uint8_t> VersionBlock(const ScriptFileVersion& version);

}  // namespace setupc
