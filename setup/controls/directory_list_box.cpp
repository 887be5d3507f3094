/*
 * A list box that shows a directory as a tree. It has one line per component from the root down to
 * the current directory, then that directory's subdirectories one level deeper, sorted by name.
 * SetDrive and a double click both go through SetDirectory, which changes the system's current
 * directory, reads the result back, fetches the volume's case flags and rebuilds the items with
 * Refill. paths_ and levels_ run parallel to the items, so an item index also indexes its path.
 */
#include "setup/controls/directory_list_box.h"

#include <algorithm>

#include "setup/base/ansi_text.h"
#include "setup/base/errors.h"
#include "setup/base/win_path.h"
#include "setup/controls/pictures.h"
#include "setup/system/system.h"
#include "setup/ui/font.h"

namespace setup {

namespace {

// Pixels per level of the tree, and the list's own inset of its items.
constexpr int kIndentPerLevel = 4;
constexpr int kListInset = 2;

// A name whose characters do not change case, such as digits and symbols, counts as having no
// letters and is left as is.
bool HasLetters(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return AnsiUpperChar(c) != AnsiLowerChar(c); });
}

// "C:\" for "C:\A\B", "\\SERVER\SHARE\" for a network path.
std::string RootOf(const std::string& dir) { return ExtractFileDrive(dir) + "\\"; }

}  // namespace

// On a case-preserving volume, only names written entirely in capitals are lowered: "PROGRAM"
// becomes "program", while "Program" stays. A volume with neither flag has every name lowered.
std::string DirectoryDisplayName(const std::string& name, uint32_t volumeFlags) {
  if (volumeFlags & kFsCaseSensitive) return name;
  if (volumeFlags & kFsCasePreservedNames)
    return HasLetters(name) && AnsiUpperCase(name) == name ? AnsiLowerCase(name) : name;
  return AnsiLowerCase(name);
}

TNewDirectoryListBox::TNewDirectoryListBox(std::string name, ui::Rect bounds, System& system)
    : ui::ListBox(std::move(name), bounds), system_(system) {
  // Items are at least 15 pixels high even with a smaller font.
  SetItemHeight(std::max(ui::Font::Get(GetFont())->Height(), 15));
  onDblClick = [this] { OpenItem(ItemIndex()); };
}

char TNewDirectoryListBox::Drive() const {
  return directory_.size() >= 2 && directory_[1] == ':' ? AnsiUpperChar(directory_[0]) : 0;
}

void TNewDirectoryListBox::SetDirectory(const std::string& dir) {
  if (!system_.paths().SetCurrentDirectory(dir)) throw SetupError(SystemErrorMessage(GetLastError()));
  // The directory is read back so that the stored path is the system's form of it, not the
  // caller's text.
  directory_ = system_.paths().GetCurrentDirectory();
  VolumeInfo volume;
  volumeFlags_ = system_.drives().GetVolumeInformation(RootOf(directory_), &volume) ? volume.flags
                                                                                    : kFsCasePreservedNames;
  Refill();
  if (dirLabel_) dirLabel_->SetCaption(directory_);
  if (OnChange) OnChange();
}

void TNewDirectoryListBox::SetDrive(char letter) {
  SetDirectory(system_.paths().DriveCurrentDirectory(letter));
}

void TNewDirectoryListBox::OpenItem(int index) {
  if (index < 0 || index >= Count()) return;
  SetDirectory(ItemPath(index));
}

void TNewDirectoryListBox::AddLine(const std::string& path, const std::string& text, int level, bool current,
                                   bool open) {
  const auto picture =
      ControlPicture(current ? ControlPictureId::CurrentFolder
                             : (open ? ControlPictureId::OpenFolder : ControlPictureId::ClosedFolder));
  // The current line is about to be added, so its index is the present count.
  if (current) currentIndex_ = Count();
  AddItem(ui::ListItem{text, picture, TransparentColorOf(*picture),
                       kIndentPerLevel * level + kIndentPerLevel - kListInset});
  paths_.push_back(path);
  levels_.push_back(level);
}

void TNewDirectoryListBox::Refill() {
  ClearItems();
  paths_.clear();
  levels_.clear();
  currentIndex_ = -1;
  if (directory_.empty()) return;
  const std::string root = RootOf(directory_);
  const std::vector<std::string> parts =
      SplitPathComponents(directory_.substr(ExtractFileDrive(directory_).size()));
  AddLine(root, DirectoryDisplayName(root, volumeFlags_), 0, parts.empty(), true);
  // "C:\" becomes "C:" so that appending "\A" builds "C:\A" without a doubled backslash.
  std::string path = RemoveBackslash(root);
  for (size_t i = 0; i < parts.size(); ++i) {
    path += "\\" + parts[i];
    AddLine(path, DirectoryDisplayName(parts[i], volumeFlags_), static_cast<int>(i) + 1,
            i + 1 == parts.size(), true);
  }
  const int subLevel = static_cast<int>(parts.size()) + 1;
  // If the listing fails, only the path lines are shown.
  if (const auto entries = system_.files().FindFiles(AddBackslash(directory_) + "*")) {
    std::vector<FindData> dirs;
    for (const FindData& e : *entries)
      if ((e.attributes & kFileAttributeDirectory) && e.name != "." && e.name != "..") dirs.push_back(e);
    // stable_sort keeps names that compare equal without regard to case in their listing order.
    std::stable_sort(dirs.begin(), dirs.end(), [](const FindData& a, const FindData& b) {
      return AnsiCompareText(a.name, b.name) < 0;
    });
    for (const FindData& d : dirs)
      AddLine(AddBackslash(directory_) + d.name, DirectoryDisplayName(d.name, volumeFlags_), subLevel, false,
              false);
  }
  // currentIndex_ was set by AddLine for the last path line.
  SetItemIndex(currentIndex_);
}

}  // namespace setup
