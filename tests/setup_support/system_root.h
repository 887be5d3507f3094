#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "setup/system/system.h"

namespace setup::testing {

// Makes a new system root of a named profile ("win95", "win98", "nt351", "nt40") and
// returns it open; null (with a test failure) when it cannot.
std::unique_ptr<System> CreateRoot(const std::filesystem::path& root, const std::string& profileName);

}  // namespace setup::testing
