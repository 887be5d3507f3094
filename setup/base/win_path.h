#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace setup {

// Splitting and joining Windows paths as plain strings ("C:\Dir\File.ext",
// "\\server\share\dir"). Nothing here touches the disk; the system layer resolves paths.

bool IsPathDelimiter(char c);  // '\' or '/'

// "C:" for "C:\x" and "C:x", "\\server\share" for a UNC path, else "".
std::string ExtractFileDrive(std::string_view path);
// Everything up to and including the last backslash (or the drive's colon).
std::string ExtractFilePath(std::string_view path);
// The directory without its trailing backslash, except for a root such as "C:\".
std::string ExtractFileDir(std::string_view path);
// The last component: the text after the last backslash or colon.
std::string ExtractFileName(std::string_view path);
// The extension of the last component with its dot (".txt"), or "".
std::string ExtractFileExt(std::string_view path);
// Replaces (or adds) the extension of the last component; `ext` includes its dot.
std::string ChangeFileExt(std::string_view path, std::string_view ext);

// Adds a trailing backslash unless the path is empty or already ends with one (or ':').
std::string AddBackslash(std::string_view path);
// Removes trailing backslashes.
std::string RemoveBackslash(std::string_view path);
// Removes one trailing backslash unless the path is a root ("C:\", "\").
std::string RemoveBackslashUnlessRoot(std::string_view path);

// True for "C:\..." (drive and backslash) and "\\server\share...".
bool IsAbsoluteWindowsPath(std::string_view path);
// The components between backslashes, empty ones skipped ("C:\a\\b\" -> "C:", "a", "b").
std::vector<std::string> SplitPathComponents(std::string_view path);

}  // namespace setup
