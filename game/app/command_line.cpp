/*
 * Turns argv into a CommandLine: flags set booleans, and options that take a value consume the
 * next argument through the value lambda. The zoom and seed values are checked here, and every
 * failure returns nullopt with a message in `error`. After the loop, a headless run must have a
 * script, and an empty data folder is filled from DefaultDataDir.
 */
#include "game/app/command_line.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace b3 {

const char* UsageText() {
  return "usage: bogwaddle3 [options]\n"
         "  --data-dir DIR          the game's data files (default: the data folder beside the program,\n"
         "                          else ../share/bogwaddle3 from the program's folder)\n"
         "  --seed N                seed of the game's random numbers (default: the time in seconds)\n"
         "  --headless              play without a window, from a script (needs --script)\n"
         "  --script FILE           the script that plays the game; without --headless it is shown in a "
         "window\n"
         "  --transcript FILE       where the run writes its transcript (headless default: standard output)\n"
         "  --window-screenshot PNG write what the window shows once the main menu is up, then end\n"
         "  --record FILE           with the window: record the game as a game script that replays it\n"
         "  --zoom N                the window's zoom, 1-4 (default: the last one, else the largest that "
         "fits)\n"
         "  --help                  this text\n"
         "  --version               the program's version\n";
}

std::filesystem::path DefaultDataDir() {
  std::error_code ec;
  // If /proc/self/exe cannot be read, the relative "data" folder is the answer.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "data";
  const auto beside = exe.parent_path() / "data";
  // An installed game lies in PREFIX/bin with its data in PREFIX/share/bogwaddle3.
  const auto shared = exe.parent_path().parent_path() / "share" / "bogwaddle3";
  // The installed share folder wins only when "data" beside the program is missing and the share
  // folder exists; if neither exists, the beside path is returned anyway.
  if (!std::filesystem::is_directory(beside, ec) && std::filesystem::is_directory(shared, ec)) return shared;
  return beside;
}

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string* error) {
  CommandLine c;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Advances i past the value so the loop does not read it again as an option; when the option
    // is the last argument, it sets the error and returns null.
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        *error = std::string(arg) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      c.help = true;
    } else if (arg == "--version") {
      c.version = true;
    } else if (arg == "--headless") {
      c.headless = true;
    } else if (arg == "--data-dir" || arg == "--script" || arg == "--transcript" ||
               arg == "--window-screenshot" || arg == "--seed" || arg == "--zoom" || arg == "--record") {
      const char* v = value();
      if (!v) return std::nullopt;
      if (arg == "--data-dir") c.dataDir = v;
      if (arg == "--script") c.script = v;
      if (arg == "--transcript") c.transcript = v;
      if (arg == "--window-screenshot") c.windowScreenshot = v;
      if (arg == "--record") c.record = v;
      if (arg == "--zoom") {
        const std::string_view z = v;
        // Exactly one character from '1' to '4', so "04" and "10" are rejected.
        if (z.size() != 1 || z[0] < '1' || z[0] > '4') {
          *error = std::string("--zoom needs a number 1-4, not \"") + v + "\"";
          return std::nullopt;
        }
        c.zoom = z[0] - '0';
      }
      if (arg == "--seed") {
        // strtoull sets errno only on overflow, so errno is cleared first. "12x" fails the end
        // check, "" fails the empty check, and "4294967296" fails the range check.
        errno = 0;
        char* end = nullptr;
        const unsigned long long n = std::strtoull(v, &end, 10);
        if (errno != 0 || *v == '\0' || *end != '\0' || *v == '-' || n > 0xFFFFFFFFull) {
          *error = std::string("--seed needs a number 0-4294967295, not \"") + v + "\"";
          return std::nullopt;
        }
        c.seed = static_cast<uint32_t>(n);
      }
    } else {
      *error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
  }
  // "--headless --help" still prints the help, because help and version skip this check.
  if (c.headless && c.script.empty() && !c.help && !c.version) {
    *error = "--headless needs --script FILE";
    return std::nullopt;
  }
  // Filled only after the loop, so an explicit --data-dir always wins.
  if (c.dataDir.empty()) c.dataDir = DefaultDataDir();
  return c;
}

}  // namespace b3
