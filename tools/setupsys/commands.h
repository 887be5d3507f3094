#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace setup {

// Runs the setupsys tool with its arguments (without the program name); writes what it
// prints to `out` and messages to `err`; returns the exit code (0 done, 1 failed, 2 bad
// usage).
int RunSetupsys(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace setup
