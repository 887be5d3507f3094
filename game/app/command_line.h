#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace b3 {

// The game's command line.
struct CommandLine {
  std::filesystem::path dataDir;  // default: DefaultDataDir()
  std::optional<uint32_t> seed;   // default: the time in seconds
  bool headless = false;
  std::filesystem::path script;
  std::filesystem::path transcript;
  std::filesystem::path windowScreenshot;  // SDL: write what the window shows at the main menu, then end
  int zoom = 0;
  std::filesystem::path record;  // SDL: record the game as a game script                            //
                                 // SDL: 1..4; 0: the kept one or the largest that fits
  bool help = false;
  bool version = false;
};

// Parses argv; on a mistake returns nothing and sets `error`.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string* error);
const char* UsageText();
// The "data" folder beside the running program (through /proc/self/exe), else the
// installed data folder ../share/bogwaddle3 from the program's folder.
std::filesystem::path DefaultDataDir();

}  // namespace b3
