#include "tools/setupc/file_version_reader.h"

namespace setupc {

std::optional<ScriptFileVersion> ReadFileVersion(const std::string&) { return std::nullopt; }

}  // namespace setupc
