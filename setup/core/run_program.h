#pragma once

#include <cstdint>
#include <string>

namespace setup {

class System;

// Starts a program of the emulated system: the command line is the file name (in double
// quotes when it holds a space and is not quoted yet), a space and the parameters; the
// working directory is the one given or, when empty, the program's own. With `wait` the
// window messages keep being processed until the program ends. False with the system
// error code when it cannot be started.
bool RunProgram(System& system, const std::string& fileName, const std::string& parameters,
                const std::string& workingDir, bool wait, uint32_t* error);

// The folder part of a Windows path, without the trailing backslash unless it is a root
// ("C:\A\b.exe" -> "C:\A", "C:\b.exe" -> "C:\").
std::string ExtractDir(const std::string& path);

}  // namespace setup
