/*
 * Writes and reads the text form of a shell link. FormatShellLink emits the signature line and
 * seven Key=Value lines with CR LF breaks. ParseShellLink needs the signature first, then takes
 * Key=Value lines in any order. A field holding a line break is refused on writing, because on
 * reading the break would split its line.
 */
#include "setup/system/shell_link.h"

#include <charconv>

#include "setup/base/ansi_text.h"

namespace setup {

namespace {

constexpr std::string_view kSignature = "[Shell Link]";

bool ParseInt(std::string_view text, int* out) {
  if (text.empty()) return false;
  // from_chars takes a leading minus but no plus sign or spaces, and fails on values out of range;
  // the end check rejects trailing text, as in 3x.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<std::string> FormatShellLink(const ShellLink& link) {
  for (const std::string* s :
       {&link.target, &link.arguments, &link.workingDirectory, &link.iconLocation, &link.description})
    if (s->find_first_of("\r\n") != std::string::npos) return std::nullopt;
  std::string out(kSignature);
  out += "\r\n";
  out += "Target=" + link.target + "\r\n";
  out += "Arguments=" + link.arguments + "\r\n";
  out += "WorkingDirectory=" + link.workingDirectory + "\r\n";
  out += "IconLocation=" + link.iconLocation + "\r\n";
  out += "IconIndex=" + std::to_string(link.iconIndex) + "\r\n";
  out += "ShowCommand=" + std::to_string(link.showCommand) + "\r\n";
  out += "Description=" + link.description + "\r\n";
  return out;
}

std::optional<ShellLink> ParseShellLink(std::string_view bytes) {
  ShellLink link;
  bool first = true;
  for (const std::string_view line : SplitLines(bytes)) {
    if (first) {
      // The first line must be exactly the signature.
      if (line != kSignature) return std::nullopt;
      first = false;
      continue;
    }
    // Blank lines are skipped; a key that appears again overwrites the earlier value.
    if (line.empty()) continue;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = line.substr(0, eq);
    const std::string_view value = line.substr(eq + 1);
    if (key == "Target") {
      link.target = value;
    } else if (key == "Arguments") {
      link.arguments = value;
    } else if (key == "WorkingDirectory") {
      link.workingDirectory = value;
    } else if (key == "IconLocation") {
      link.iconLocation = value;
    } else if (key == "Description") {
      link.description = value;
    } else if (key == "IconIndex") {
      if (!ParseInt(value, &link.iconIndex)) return std::nullopt;
    } else if (key == "ShowCommand") {
      if (!ParseInt(value, &link.showCommand)) return std::nullopt;
    }
  }
  // With no line at all, the signature was never seen and the input is refused.
  if (first) return std::nullopt;
  return link;
}

}  // namespace setup
