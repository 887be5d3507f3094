#include "setup/system/command_line.h"

namespace setup {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

std::vector<std::string> CommandLineToArgv(std::string_view line) {
  std::vector<std::string> args;
  size_t i = 0;
  // The program name: no backslash rules, a quote runs to the next quote.
  std::string program;
  if (i < line.size() && line[i] == '"') {
    ++i;
    while (i < line.size() && line[i] != '"') program += line[i++];
    if (i < line.size()) ++i;
  } else {
    while (i < line.size() && !IsBlank(line[i])) program += line[i++];
  }
  args.push_back(program);

  while (i < line.size() && IsBlank(line[i])) ++i;
  while (i < line.size()) {
    std::string arg;
    bool inQuotes = false;
    while (i < line.size() && (inQuotes || !IsBlank(line[i]))) {
      if (line[i] == '\\') {
        size_t backslashes = 0;
        while (i < line.size() && line[i] == '\\') {
          ++backslashes;
          ++i;
        }
        if (i < line.size() && line[i] == '"') {
          arg.append(backslashes / 2, '\\');
          if (backslashes % 2 == 1) {
            arg += '"';  // an escaped quote
            ++i;
          }
          // An even count leaves the quote to the quote rules below.
        } else {
          arg.append(backslashes, '\\');
        }
        continue;
      }
      if (line[i] == '"') {
        // Count the run of quotes; the opening quote (if any) counts as one.
        size_t count = inQuotes ? 1 : 0;
        while (i < line.size() && line[i] == '"') {
          ++count;
          ++i;
          if (count == 3) {
            arg += '"';
            count = 0;
          }
        }
        inQuotes = count == 1;
        continue;
      }
      arg += line[i++];
    }
    args.push_back(std::move(arg));
    while (i < line.size() && IsBlank(line[i])) ++i;
  }
  return args;
}

std::string QuoteArgument(std::string_view arg) {
  if (!arg.empty() && arg.find_first_of(" \t\"") == std::string_view::npos) return std::string(arg);
  std::string out = "\"";
  size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      out.append(backslashes * 2 + 1, '\\');
      out += '"';
    } else {
      out.append(backslashes, '\\');
      out += c;
    }
    backslashes = 0;
  }
  out.append(backslashes * 2, '\\');
  out += '"';
  return out;
}

}  // namespace setup
