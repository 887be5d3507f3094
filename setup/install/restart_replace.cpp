/*
 * Arranges for a file to be replaced or deleted at the next Windows start. On NT it uses
 * MoveFileEx with a delay until reboot. Otherwise it adds a line to the [rename] section of
 * WININIT.INI. That route reads the whole INI, builds the new text with AddWininitRename, writes
 * it to a fresh .tmp file in the Windows folder, then swaps it in by a delete and a move. Calls go
 * through the System object, and their failures become SystemError with the last error code.
 */
#include "setup/install/restart_replace.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "setup/base/ansi_text.h"
#include "setup/base/format.h"
#include "setup/core/random.h"
#include "setup/core/unique_name.h"
#include "setup/install/install_messages.h"
#include "setup/system/system.h"

namespace setup {

namespace {

// A line such as "  [Tail]" counts as a header, because the check is made after trimming.
bool IsSectionHeader(std::string_view line) {
  const std::string t = Trim(line);
  return !t.empty() && t.front() == '[';
}

[[noreturn]] void ThrowLastError() {
  const uint32_t code = GetLastError();
  throw SystemError(SystemErrorMessage(code), code);
}

std::string ShortPath(System& system, const std::string& path) {
  std::optional<std::string> s = system.paths().GetShortPathName(path);
  if (!s) ThrowLastError();
  return *s;
}

// kCreateNew means an existing file is not overwritten. A failed create, write or close raises
// with the last error.
void WriteNewFile(System& system, const std::string& path, const std::string& text) {
  auto file = system.files().CreateForWriting(path, CreateMode::kCreateNew);
  if (!file) ThrowLastError();
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  if (!file->Write({bytes, text.size()}) || !file->Close()) ThrowLastError();
}

// The Windows 95 way: a line in the [rename] section of WININIT.INI, which the system
// carries out before it starts the next time.
void WininitRename(System& system, const std::string& winDir, const std::string& tempFile,
                   const std::string& destFile) {
  // An empty destination is written as NUL, which deletes the temporary file at the restart. Both
  // paths are short 8.3 forms.
  const std::string line = (destFile.empty() ? std::string("NUL") : ShortPath(system, destFile)) + "=" +
                           ShortPath(system, tempFile);
  const std::string wininit = winDir + "\\WININIT.INI";
  FileSystem& files = system.files();
  // Without a WININIT.INI, a new one holding only the section header and this line is written.
  if (!files.FileExists(wininit)) {
    WriteNewFile(system, wininit, "[rename]\r\n" + line + "\r\n");
    return;
  }
  // The INI layer's cache for this file is flushed before the file is read as raw bytes.
  system.ini().FlushProfileCache(wininit);
  const std::optional<std::vector<uint8_t>> old = files.ReadWholeFile(wininit);
  if (!old) ThrowLastError();
  const std::string newFile = UniqueName(
      winDir, ".tmp", [&](const std::string& p) { return files.PathExists(p); },
      Random().Next(kUniqueNameRange));
  try {
    WriteNewFile(system, newFile, AddWininitRename(std::string(old->begin(), old->end()), line));
    // The catch below removes the new file if the delete or the move fails.
    if (!files.DeleteFile(wininit) || !files.MoveFile(newFile, wininit)) ThrowLastError();
  } catch (...) {
    files.DeleteFile(newFile);
    throw;
  }
}

}  // namespace

// For "[Rename]", "NUL=X", "[Other]", "x=1", the scan stops at index 2. The new line then goes
// after "NUL=X" and the rest follows unchanged.
std::string AddWininitRename(const std::string& oldText, const std::string& line) {
  const std::vector<std::string_view> lines = SplitLines(oldText);
  std::string out;
  bool sawRename = false;
  size_t i = 0;
  for (; i < lines.size(); ++i) {
    // The first section header after the rename section is held back.
    if (sawRename && IsSectionHeader(lines[i])) break;
    out += std::string(lines[i]) + "\r\n";
    if (SameText(Trim(lines[i]), "[rename]")) sawRename = true;
  }
  // With no rename section, its header is added at the end of the text.
  if (!sawRename) out += "[rename]\r\n";
  out += line + "\r\n";
  for (; i < lines.size(); ++i) out += std::string(lines[i]) + "\r\n";
  return out;
}

void RestartReplace(System& system, bool isNT, const std::string& winDir, const std::string& tempFile,
                    const std::string& destFile) {
  // The error message takes the form "MoveFileEx failed; code N", built from kFunctionFailed.
  if (isNT) {
    if (!system.files().MoveFileEx(tempFile, destFile,
                                   kMoveFileReplaceExisting | kMoveFileDelayUntilReboot)) {
      const uint32_t code = GetLastError();
      throw SystemError(Format(kFunctionFailed, "MoveFileEx", static_cast<int>(code)), code);
    }
    return;
  }
  WininitRename(system, winDir, tempFile, destFile);
}

}  // namespace setup
