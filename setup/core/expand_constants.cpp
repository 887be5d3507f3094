/*
 * Expands {constant} markers in setup-data strings using the values in a SetupContext.
 * ExpandConstants scans the text left to right and passes each name to ConstantValue.
 * ConstantValue returns the value and whether a backslash right after it should be folded.
 * Shell-folder names are resolved through a table of indexes into UserFolders or CommonFolders. An
 * unknown name, or a folder that has no value, throws SetupError with the C100 text.
 */
#include "setup/core/expand_constants.h"

#include <optional>

#include "setup/base/errors.h"

namespace setup {

namespace {

// The shell-folder constants, searched in this order ("sendto" and "fonts" occur twice
// and always match the user folders).
struct ShellFolderConstant {
  const char* name;
  bool common;
  int index;
};

// The search returns at the first row whose name matches, so the common "sendto" and "fonts" rows
// are never reached.
constexpr ShellFolderConstant kShellFolderConstants[12] = {
    {"userdesktop", false, 0},  {"userstartmenu", false, 1},  {"userprograms", false, 2},
    {"userstartup", false, 3},  {"sendto", false, 4},         {"fonts", false, 5},
    {"commondesktop", true, 0}, {"commonstartmenu", true, 1}, {"commonprograms", true, 2},
    {"commonstartup", true, 3}, {"sendto", true, 4},          {"fonts", true, 5},
};

[[noreturn]] void InternalError() { throw SetupError(kInternalErrorC100); }

// The value of one constant and whether a backslash after it is folded.
std::string ConstantValue(const SetupContext& c, const std::string& name, bool* fold) {
  *fold = true;
  // Indexing name[0] relies on the caller, which never passes an empty name.
  if (name[0] == '%') {
    std::optional<std::string> value = c.GetEnv ? c.GetEnv(name.substr(1)) : std::nullopt;
    return value.value_or("");
  }
  if (name == "\\") {
    *fold = false;
    return "\\";
  }
  if (name == "src") return c.SourceDir;
  if (name == "tmp") return c.TempDir;
  if (name == "app") return c.AppDir;
  if (name == "win") return c.WinDir;
  if (name == "sys") return c.SysDir;
  if (name == "sd") return c.SystemDrive;
  if (name == "pf") return c.ProgramFilesDir;
  if (name == "cf") return c.CommonFilesDir;
  if (name == "groupname") {
    *fold = false;
    return c.GroupName;
  }
  if (name == "group") {
    // {group} is built from the common programs folder (index 2) plus the group name.
    if (c.CommonFolders[2].empty()) InternalError();
    return c.CommonFolders[2] + "\\" + c.GroupName;
  }
  for (const auto& row : kShellFolderConstants) {
    if (name != row.name) continue;
    const std::string& folder =
        (row.common ? c.CommonFolders : c.UserFolders)[static_cast<size_t>(row.index)];
    if (!folder.empty()) return folder;
    // Only {fonts} has a fallback for an empty folder: FontsDir.
    if (name == "fonts") return c.FontsDir;
    InternalError();
  }
  InternalError();
}

}  // namespace

std::string ExpandConstants(const SetupContext& context, std::string_view text) {
  std::string s(text);
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '{') {
      ++i;
      continue;
    }
    // Looks for the next brace of either kind, so a "{" before any "}" is treated as an escape.
    const size_t j = s.find_first_of("{}", i + 1);
    if (j == std::string::npos) break;
    // For "a{{b}c", the second "{" is erased and scanning goes on past the first, which gives
    // "a{b}c".
    if (s[j] == '{') {
      s.erase(j, 1);
      ++i;
      continue;
    }
    const std::string name = s.substr(i + 1, j - i - 1);
    if (name.empty()) {
      // "{}" is left in the text as written, and scanning resumes after its "}".
      i = j + 1;
      continue;
    }
    bool fold = true;
    const std::string value = ConstantValue(context, name, &fold);
    s.replace(i, j - i + 1, value);
    // Scanning jumps past the inserted value, so any braces inside it are never expanded.
    i += value.size();
    // "{src}\SETUP.1" with SourceDir "D:\" inserts "D:\", and the "\" that follows is removed,
    // giving "D:\SETUP.1".
    if (fold && !value.empty() && value.back() == '\\' && i < s.size() && s[i] == '\\') s.erase(i, 1);
  }
  return s;
}

std::string ExpandConstants(std::string_view text) { return ExpandConstants(Context(), text); }

}  // namespace setup
