/*
 * Turns the setup program's command line into its switches. TokenizeCommandLine splits a line into
 * parameters with NextParam, and ParseSwitches reads the loader values and the /DIR= and /GROUP=
 * switches from them, converting the loader offsets with StrToInt. JoinCommandLine builds a line
 * from host arguments that the tokenizer reads back, so host argv goes through the same parsing.
 */
#include "setup/app/command_line.h"

#include <cctype>
#include <cstdint>

#include "setup/base/errors.h"
#include "setup/base/format.h"

namespace setup {

namespace {

bool IsSeparator(char c) { return c != 0 && static_cast<unsigned char>(c) <= ' '; }

// Reads one parameter at `pos` (after skipping separators and "" pairs) and moves past it.
std::string NextParam(std::string_view line, size_t& pos) {
  // Separators and "" pairs are skipped in turns until neither is next, so `"" "" /a` starts its
  // parameter at /a.
  for (;;) {
    while (pos < line.size() && IsSeparator(line[pos])) ++pos;
    if (pos + 1 < line.size() && line[pos] == '"' && line[pos + 1] == '"') {
      pos += 2;
      continue;
    }
    break;
  }
  std::string param;
  // Characters past kMaxParamLength are dropped but still consumed, so the rest of an overlong
  // parameter does not become the next one.
  auto append = [&param](char c) {
    if (param.size() < kMaxParamLength) param += c;
  };
  while (pos < line.size() && line[pos] != 0 && !IsSeparator(line[pos])) {
    // A quote opens a run that ends at the next quote or at the end of the line. Both quotes are
    // dropped and the run continues the same parameter, so a"b c"d gives "ab cd".
    if (line[pos] == '"') {
      ++pos;
      while (pos < line.size() && line[pos] != 0 && line[pos] != '"') append(line[pos++]);
      if (pos < line.size() && line[pos] == '"') ++pos;
    } else {
      append(line[pos++]);
    }
  }
  return param;
}

bool StartsWithNoCase(const std::string& s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(s[i])) != std::toupper(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

}  // namespace

std::vector<std::string> TokenizeCommandLine(std::string_view commandLine) {
  // A NUL ends the line, as it ends a C string.
  const size_t nul = commandLine.find('\0');
  if (nul != std::string_view::npos) commandLine = commandLine.substr(0, nul);
  size_t pos = 0;
  NextParam(commandLine, pos);  // the program name
  std::vector<std::string> params;
  for (;;) {
    std::string p = NextParam(commandLine, pos);
    // An empty parameter, as the end of the line yields, ends the list.
    if (p.empty()) break;
    params.push_back(std::move(p));
  }
  return params;
}

std::string JoinCommandLine(std::string_view programName, const std::vector<std::string>& args) {
  auto quoteIfNeeded = [](std::string_view a) {
    // An empty argument becomes "", which the tokenizer skips. An argument with quotes of its own
    // is left as is, so its quotes decide how it splits.
    bool space = a.empty(), quote = false;
    for (char c : a) {
      space = space || IsSeparator(c);
      quote = quote || c == '"';
    }
    return (space && !quote) ? "\"" + std::string(a) + "\"" : std::string(a);
  };
  std::string line = quoteIfNeeded(programName);
  for (const auto& a : args) line += " " + quoteIfNeeded(a);
  return line;
}

int32_t StrToInt(const std::string& text) {
  const auto fail = [&text]() -> int32_t {
    throw SetupError(Format("'%s' is not a valid integer value", text.c_str()));
  };
  // Leading spaces are skipped, and a sign comes before any hex prefix.
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= text.size()) return fail();
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else
      return fail();
    value = value * base + digit;
    // Hexadecimal may give the full 32 bits; decimal must fit a signed integer.
    if (value > (base == 16 ? int64_t{0xFFFFFFFF} : int64_t{0x80000000})) return fail();
  }
  // Hex is reread as 32-bit two's complement: "$FFFFFFFF" is 4294967295 and becomes -1.
  if (base == 16) value = static_cast<int32_t>(static_cast<uint32_t>(value));
  if (negative) value = -value;
  // The loop lets decimal reach 0x80000000 so that "-2147483648" passes; "2147483648" is refused
  // here.
  if (value > INT32_MAX || value < INT32_MIN) return fail();
  return static_cast<int32_t>(value);
}

CommandLineSwitches ParseSwitches(const std::vector<std::string>& params) {
  CommandLineSwitches s;
  size_t first = 0;
  // The first four parameters are taken as loader values only for an exact-case /SL first; the
  // switch scan then starts after them.
  if (params.size() >= 4 && params[0] == "/SL") {
    s.LoaderMode = true;
    s.LoaderFile = params[1];
    s.HeaderOffset = StrToInt(params[2]);
    s.DataOffset = StrToInt(params[3]);
    first = 4;
  }
  for (size_t i = first; i < params.size(); ++i) {
    // A later switch overwrites an earlier one, and an empty value is kept.
    if (StartsWithNoCase(params[i], "/DIR="))
      s.CmdDir = params[i].substr(5);
    else if (StartsWithNoCase(params[i], "/GROUP="))
      s.CmdGroup = params[i].substr(7);
  }
  return s;
}

}  // namespace setup
