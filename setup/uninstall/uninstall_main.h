#pragma once

namespace setup {

// The whole uninstall program: host options (--root, --headless, --script,
// --transcript, as for setup), the system root, the program's own Windows path, then
// RunUninstall under the outermost handler. Returns the exit code.
int UninstallMain(int argc, char** argv);

}  // namespace setup
