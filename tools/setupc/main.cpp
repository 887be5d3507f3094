// setupc, the setup compiler: turns a setup script into SETUP.0 and its disk files (or
// one loader file for "/SL").

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "tools/setupc/setup_builder.h"
#include "tools/setupc/setup_script.h"

namespace {

const char kUsage[] =
    "usage: setupc [options] SCRIPT\n"
    "Builds SETUP.0 and the disk files SETUP.1, SETUP.2, ... from a setup script.\n"
    "\n"
    "  -o, --output DIR     folder for the setup files (default: [output] dir)\n"
    "  --disk-size BYTES    size of each disk file; 0 puts everything on one disk\n"
    "  --loader FILE        write one loader file (header and data) for /SL instead\n"
    "  -D NAME=VALUE        replaces ${NAME} in the script's file paths\n"
    "  -q, --quiet          print nothing but errors\n"
    "  -h, --help           show this text\n";

// Errors in the command line exit with status 2, apart from status 1, which is used for failures
// while reading or building.
[[noreturn]] void Usage(const std::string& error) {
  std::fprintf(stderr, "setupc: %s\n\n%s", error.c_str(), kUsage);
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  std::string scriptPath, outputDir, loaderFile, diskSize;
  bool quiet = false;
  setupc::Defines defines;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument as this option's value and advances i past it; an option given as
    // the last argument exits through Usage.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "-o" || arg == "--output") {
      outputDir = value();
    } else if (arg == "--disk-size") {
      diskSize = value();
    } else if (arg == "--loader") {
      loaderFile = value();
    } else if (arg == "-q" || arg == "--quiet") {
      quiet = true;
    } else if (arg.rfind("-D", 0) == 0) {
      const std::string def = arg.size() > 2 ? arg.substr(2) : value();
      const size_t eq = def.find('=');
      if (eq == std::string::npos || eq == 0) Usage("-D takes NAME=VALUE");
      defines[def.substr(0, eq)] = def.substr(eq + 1);
    } else if (!arg.empty() && arg[0] == '-') {
      Usage("unknown option " + arg);
    } else if (scriptPath.empty()) {
      scriptPath = arg;
    } else {
      Usage("only one script may be given");
    }
  }
  if (scriptPath.empty()) Usage("no script given");

  try {
    setupc::SetupScript script = setupc::ReadSetupScript(scriptPath, defines);
    // Options from the command line override the script's output settings only when they were
    // given.
    if (!outputDir.empty()) script.output.dir = outputDir;
    if (!loaderFile.empty()) script.output.loaderFile = loaderFile;
    if (!diskSize.empty()) {
      char* end = nullptr;
      // The end-pointer check rejects trailing text such as "1k" and text with no digits; the size
      // must then be 0 (one disk) or from 64 to 2147483647.
      const long long size = std::strtoll(diskSize.c_str(), &end, 10);
      if (*end != '\0' || size < 0 || size > 0x7FFFFFFF || (size != 0 && size < 64)) {
        Usage("--disk-size must be 0 or a number of bytes from 64 to 2147483647");
      }
      script.output.diskSize = static_cast<uint64_t>(size);
    }
    const setupc::BuildResult result = setupc::BuildSetup(script);
    if (!quiet) {
      std::printf("%zu files, %llu bytes, compressed to %llu bytes\n", script.data.FileEntries.size(),
                  static_cast<unsigned long long>(result.uncompressedBytes),
                  static_cast<unsigned long long>(result.compressedBytes));
      for (const std::string& f : result.files) std::printf("wrote %s\n", f.c_str());
      // For a loader file, the header and data offsets are printed as the arguments that setup's
      // /SL form is started with.
      if (!script.output.loaderFile.empty()) {
        std::printf("start it with: setup /SL \"%s\" %lld %lld\n", script.output.loaderFile.c_str(),
                    static_cast<long long>(result.headerOffset), static_cast<long long>(result.dataOffset));
      }
    }
  } catch (const std::exception& e) {
    // ScriptError and any other std::exception from reading or building end here, with its
    // message, which for a ScriptError already names the file and line.
    std::fprintf(stderr, "setupc: %s\n", e.what());
    return 1;
  }
  return 0;
}
