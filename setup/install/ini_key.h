#pragma once

#include <string>

namespace setup {

class IniFiles;

// Whether a key is in an INI file's section: it is read twice with the defaults "x1234x"
// and "x5678x" (into 8 characters); it exists unless both reads give back their default.
bool IniKeyExists(IniFiles& ini, const std::string& section, const std::string& key, const std::string& file);

}  // namespace setup
