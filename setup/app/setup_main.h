#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "setup/steps/steps.h"
#include "setup/ui/backend.h"

namespace setup {

// The host's own options of the setup program; every other argument belongs to the
// Windows command line ("/SL", "/DIR=", "/GROUP=").
struct HostOptions {
  std::string root;              // --root DIR: the system root (else QSETUP_ROOT, else the default)
  std::string profile;           // --profile NAME: the platform of a root made on first use
  bool headless = false;         // --headless: no window; the script answers everything
  std::string script;            // --script FILE (implies --headless)
  std::string transcript;        // --transcript FILE
  std::optional<uint32_t> seed;  // --seed N: the random start of temporary names
  std::string screenshot;        // --screenshot FILE: save a picture once the windows show, then end
  bool help = false;             // --help
  bool version = false;          // --version
  std::vector<std::string> windowsArgs;
};

// Splits the host arguments (argv without the program). False with a reason on a bad option.
bool ParseHostOptions(const std::vector<std::string>& args, HostOptions* options, std::string* error);

// The backend the options ask for: the script backend with --headless or --script, else
// the window. Null with a reason. (The uninstall program starts the same way.)
std::unique_ptr<ui::Backend> CreateBackend(const HostOptions& options, std::string* error);

// The whole program: host options, the system root, start-up under the outermost handler,
// the main window and its message loop, the exit cleanup and the restart. Returns the exit code.
int SetupMain(int argc, char** argv, const StepEntryPoints& steps);

}  // namespace setup
