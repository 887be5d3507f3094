/*
 * Takes Windows paths apart as plain strings, with both backslash and slash as delimiters. Most
 * splitters find the directory part through LastDelimiter, which also stops at a drive colon, so
 * "C:x.txt" splits into "C:" and "x.txt". The UNC and drive checks decide where a root ends.
 */
#include "setup/base/win_path.h"

#include <cctype>

namespace setup {

bool IsPathDelimiter(char c) { return c == '\\' || c == '/'; }

namespace {

bool HasDriveLetter(std::string_view path) {
  // The unsigned char cast keeps isalpha defined for bytes from 0x80.
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

bool IsUnc(std::string_view path) {
  return path.size() >= 2 && IsPathDelimiter(path[0]) && IsPathDelimiter(path[1]);
}

// Index of the last character that ends the directory part ('\' or the drive's ':').
size_t LastDelimiter(std::string_view path) {
  for (size_t i = path.size(); i > 0; --i) {
    const char c = path[i - 1];
    if (IsPathDelimiter(c) || c == ':') return i - 1;
  }
  return std::string_view::npos;
}

}  // namespace

std::string ExtractFileDrive(std::string_view path) {
  if (HasDriveLetter(path)) return std::string(path.substr(0, 2));
  if (IsUnc(path)) {
    // "\\server\share": up to the backslash after the share name.
    size_t i = 2;
    while (i < path.size() && !IsPathDelimiter(path[i])) ++i;
    // With no share name, as in "\\server", the whole text is taken as the drive.
    if (i >= path.size()) return std::string(path);
    ++i;
    while (i < path.size() && !IsPathDelimiter(path[i])) ++i;
    // The drive ends before the delimiter that follows the share name, or at the end of the text.
    return std::string(path.substr(0, i));
  }
  return {};
}

std::string ExtractFilePath(std::string_view path) {
  const size_t i = LastDelimiter(path);
  return i == std::string_view::npos ? std::string() : std::string(path.substr(0, i + 1));
}

std::string ExtractFileDir(std::string_view path) {
  const size_t i = LastDelimiter(path);
  if (i == std::string_view::npos) return {};
  // Keep the backslash of a root ("C:\", "\") and the colon of a bare drive.
  if (path[i] == ':' || i == 0 || (i == 2 && HasDriveLetter(path))) return std::string(path.substr(0, i + 1));
  return std::string(path.substr(0, i));
}

std::string ExtractFileName(std::string_view path) {
  const size_t i = LastDelimiter(path);
  return std::string(i == std::string_view::npos ? path : path.substr(i + 1));
}

std::string ExtractFileExt(std::string_view path) {
  const size_t start = LastDelimiter(path);
  const size_t from = start == std::string_view::npos ? 0 : start + 1;
  // A dot before the last delimiter belongs to a directory, so "dir.d\file" has no extension.
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || dot < from) return {};
  return std::string(path.substr(dot));
}

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
  const std::string old = ExtractFileExt(path);
  // With no old extension nothing is cut and ext is simply appended.
  return std::string(path.substr(0, path.size() - old.size())) + std::string(ext);
}

std::string AddBackslash(std::string_view path) {
  std::string out(path);
  // "C:" is left alone, since adding a backslash would turn a drive-relative path into the drive's
  // root.
  if (!out.empty() && !IsPathDelimiter(out.back()) && out.back() != ':') out += '\\';
  return out;
}

std::string RemoveBackslash(std::string_view path) {
  size_t n = path.size();
  while (n > 0 && IsPathDelimiter(path[n - 1])) --n;
  return std::string(path.substr(0, n));
}

std::string RemoveBackslashUnlessRoot(std::string_view path) {
  std::string out(path);
  if (out.empty() || !IsPathDelimiter(out.back())) return out;
  // A lone delimiter and "X:\" are roots. Otherwise only one backslash is removed, so "C:\a\\"
  // keeps one.
  if (out.size() == 1 || (out.size() == 3 && HasDriveLetter(out))) return out;
  out.pop_back();
  return out;
}

bool IsAbsoluteWindowsPath(std::string_view path) {
  // "C:/" also counts as absolute; "C:x" does not, since it is relative to the drive's current
  // directory.
  return (path.size() >= 3 && HasDriveLetter(path) && IsPathDelimiter(path[2])) || IsUnc(path);
}

std::vector<std::string> SplitPathComponents(std::string_view path) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < path.size()) {
    size_t j = i;
    while (j < path.size() && !IsPathDelimiter(path[j])) ++j;
    if (j > i) parts.emplace_back(path.substr(i, j - i));
    // i jumps past each delimiter, so runs of delimiters and a trailing one add no empty part.
    i = j + 1;
  }
  return parts;
}

}  // namespace setup
