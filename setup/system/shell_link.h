#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace setup {

// A shell link (".lnk" file) in a readable format of our own: the first line is
// "[Shell Link]", then one "Key=Value" line each, the value taken verbatim to the end of
// its line (CR LF line breaks, Windows-1252):
//   Target=C:\Program Files\Game\GAME.EXE
//   Arguments=/play
//   WorkingDirectory=C:\Program Files\Game
//   IconLocation=C:\Program Files\Game\GAME.EXE
//   IconIndex=0
//   ShowCommand=1            (1 normal, 7 minimised without activation)
//   Description=Game
// Unknown keys are ignored; a missing key is empty (IconIndex 0, ShowCommand 1).
struct ShellLink {
  std::string target;
  std::string arguments;
  std::string workingDirectory;
  std::string iconLocation;
  int iconIndex = 0;
  int showCommand = 1;
  std::string description;
};

constexpr int kShowNormal = 1;
constexpr int kShowMinNoActive = 7;

// The file's bytes; nothing when a field holds a line break (it could not be read back).
std::optional<std::string> FormatShellLink(const ShellLink& link);
// The link of a file's bytes; nothing when the first line is not "[Shell Link]", a line
// is not "Key=Value", or a number is not a number.
std::optional<ShellLink> ParseShellLink(std::string_view bytes);

}  // namespace setup
