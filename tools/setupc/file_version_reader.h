#pragma once

#include <optional>
#include <string>

#include "tools/setupc/script_values.h"

namespace setupc {

// The version a host file carries (see the system layer's version block), or nothing.
std::optional<ScriptFileVersion> ReadFileVersion(const std::string& path);

}  // namespace setupc
