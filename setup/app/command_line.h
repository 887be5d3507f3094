#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace setup {

// The longest parameter the tokenizer keeps; longer ones are cut.
inline constexpr size_t kMaxParamLength = 4096;

// Splits a command line into its parameters by the setup program's own rules: the
// program name is skipped; characters 1..32 separate parameters, and so does a pair of
// double quotes where a parameter would begin; inside a parameter a double quote starts
// a quoted run up to the next one (or the end), the quotes are removed and spaces in the
// run stay. The list ends before the first empty parameter (ParamCount).
std::vector<std::string> TokenizeCommandLine(std::string_view commandLine);

// Joins host arguments into a command line that TokenizeCommandLine reads back (an
// argument with spaces and no quotes of its own is put in quotes).
std::string JoinCommandLine(std::string_view programName, const std::vector<std::string>& args);

// The switches of the command line.
struct CommandLineSwitches {
  bool LoaderMode = false;
  std::string LoaderFile;
  int32_t HeaderOffset = 0;
  int32_t DataOffset = 0;
  std::string CmdDir;
  std::string CmdGroup;
};

// Reads "/SL" (first parameter, exact case, at least 4 parameters), "/DIR=" and
// "/GROUP=" (any case; the last one given counts). `params` are ParamStr(1..ParamCount).
// A "/SL" offset that is not an integer raises SetupError with the runtime's conversion
// message ("'x' is not a valid integer value").
CommandLineSwitches ParseSwitches(const std::vector<std::string>& params);

// The runtime's string-to-integer conversion (decimal, or hexadecimal after "$" or
// "0x"; an optional sign; no spaces).
int32_t StrToInt(const std::string& text);

}  // namespace setup
