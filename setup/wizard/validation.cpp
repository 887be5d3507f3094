/*
 * Checks the directory and group names typed on the wizard's pages, warning through MsgBox and
 * normalising the text in place. ValidateDirectory goes from the shape of the path through the
 * characters, the drive and the free space to an existing-folder question, and stops at the first
 * failure. ValidateGroup folds backslashes, strips one from each end and checks the characters.
 * The forbidden character sets depend on whether the new shell is in use.
 */
#include "setup/wizard/validation.h"

#include "setup/base/ansi_text.h"
#include "setup/base/format.h"
#include "setup/core/msg_box.h"
#include "setup/system/system.h"
#include "setup/wizard/wizard_texts.h"

namespace setup {

namespace {

// Warnings pass an empty caption; the tests' transcripts show it as "Error".
void Warn(const std::string& text) { MsgBox(text, "", ui::MsgKind::kWarning, ui::MsgButtons::kOk); }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Replaces every `from` by `to`, scanning on after each replacement.
std::string ReplaceEvery(std::string text, const std::string& from, const std::string& to) {
  // The search goes on after the inserted text, so folding "\\" to "\" turns a run of three
  // backslashes into two, not one.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

std::string SpacedCharacters(const std::string& characters) {
  std::string out;
  for (char c : characters) {
    if (!out.empty()) out += ' ';
    out += c;
  }
  return out;
}

bool ValidateDirectory(const SetupContext& context, System& system, std::string& dir) {
  dir = Trim(dir);
  // Two backslashes anywhere are refused, not only at the start, so a doubled separator inside a
  // drive path also gets the UNC message.
  if (dir.find("\\\\") != std::string::npos) {
    Warn(kUncPathMessage);
    return false;
  }
  if (dir.size() <= 3 || dir[1] != ':' || dir[2] != '\\') {
    Warn(kFullPathMessage);
    return false;
  }
  const std::string badChars = context.NewShell ? kBadDirCharsNewShell : kBadDirCharsOldShell;
  // The search starts after "X:\", so the drive's own colon is allowed.
  if (dir.find_first_of(badChars, 3) != std::string::npos) {
    Warn(Format(kBadDirCharsMessage, SpacedCharacters(badChars).c_str()));
    return false;
  }
  const std::string root = dir.substr(0, 3);
  DiskFreeSpace space;
  // The letter itself is checked only here, after the shape check, so "1:\Games" gets the drive
  // message rather than the full-path one.
  if (!IsDriveLetter(dir[0]) || !system.drives().GetDiskFreeSpace(root, &space)) {
    Warn(kBadDriveMessage);
    return false;
  }
  // The trailing backslash is removed only after the checks, and the path has more than three
  // characters, so this never leaves a bare root.
  if (dir.back() == '\\') dir.pop_back();

  // The drive reports its clusters so that the product stays below 2 GB; it is taken in
  // 64 bits all the same, so that no drive can make it wrap.
  const uint64_t freeBytes =
      static_cast<uint64_t>(space.bytesPerSector) * space.sectorsPerCluster * space.freeClusters;
  // Exactly enough free space passes; both sizes are shown in whole KB, truncated.
  if (freeBytes < context.TotalSize) {
    const std::string text = Format(kDiskSpaceMessage, static_cast<int>(context.TotalSize / 1024),
                                    static_cast<int>(freeBytes / 1024));
    // Default button 1 is No in the transcript, so accepting the default keeps the page.
    if (MsgBox(text, kDiskSpaceCaption, ui::MsgKind::kConfirmation, ui::MsgButtons::kYesNo, 1) !=
        ui::ModalResult::kYes)
      return false;
  }
  // The folder is looked up and named in the message as typed, after trimming.
  if (!context.Data.Header.DisableDirExistsWarning() && system.files().DirectoryExists(dir)) {
    return MsgBox(Format(kDirExistsMessage, dir.c_str()), kDirExistsCaption, ui::MsgKind::kConfirmation,
                  ui::MsgButtons::kYesNo) == ui::ModalResult::kYes;
  }
  return true;
}

bool ValidateGroup(const SetupContext& context, bool noIcons, std::string& group) {
  if (noIcons) return true;
  // Folding comes before the ends are stripped, so "\\" alone folds to "\" and then empties,
  // giving the no-group warning.
  group = ReplaceEvery(Trim(group), "\\\\", "\\");
  if (!group.empty() && group.front() == '\\') group.erase(0, 1);
  if (!group.empty() && group.back() == '\\') group.pop_back();
  if (group.empty()) {
    Warn(kNoGroupMessage);
    return false;
  }
  const std::string badChars = context.NewShell ? kBadGroupCharsNewShell : kBadGroupCharsOldShell;
  if (group.find_first_of(badChars) != std::string::npos) {
    Warn(Format(kBadGroupCharsMessage, SpacedCharacters(badChars).c_str()));
    return false;
  }
  return true;
}

}  // namespace setup
