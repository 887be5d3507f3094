/*
 * Fills a combo box with the emulated system's drives, one line per drive with a picture for its
 * kind and a text from its label or network connection. letters_ runs parallel to the items, so an
 * index maps to a drive letter. SetDrive is the way from the box to the linked directory list: it
 * passes the drive on and, if the list refuses it, clears the selection and lets the error
 * through. ShowDrive goes the other way and only moves the selection. Refill rebuilds lines and
 * letters together and selects drive_ again.
 */
#include "setup/controls/drive_combo_box.h"

#include <algorithm>

#include "setup/base/ansi_text.h"
#include "setup/controls/directory_list_box.h"
#include "setup/controls/pictures.h"
#include "setup/system/system.h"
#include "setup/ui/font.h"

namespace setup {

namespace {

// The picture 4 pixels from the left; the list insets its items by 2 itself.
constexpr int kPictureIndent = 2;

ControlPictureId PictureOfKind(DriveKind kind) {
  switch (kind) {
    case DriveKind::kRemovable: return ControlPictureId::Floppy;
    case DriveKind::kNetwork: return ControlPictureId::Network;
    case DriveKind::kCdRom: return ControlPictureId::CdRom;
    case DriveKind::kRamDisk: return ControlPictureId::Ram;
    // Fixed disks and any other kind get the hard-disk picture.
    default: return ControlPictureId::Hard;
  }
}

}  // namespace

TNewDriveComboBox::TNewDriveComboBox(std::string name, ui::Rect bounds, System& system)
    : ui::ComboBox(std::move(name), bounds), system_(system) {
  // At least 16 pixels high so the pictures fit even with a small font.
  SetItemHeight(std::max(ui::Font::Get(GetFont())->Height(), 16));
  Refill();
}

void TNewDriveComboBox::SetTextCase(TextCase c) {
  textCase_ = c;
  Refill();
}

// A removable drive gives just "a:". Other drives give the letter, a space and a name, which may
// be empty (a CD drive without a disk gives "e: ").
std::string TNewDriveComboBox::DriveText(char letter) const {
  const DriveInfo* drive = system_.drives().Find(letter);
  std::string text = std::string(1, letter) + ":";
  const std::string root = text + "\\";
  if (drive && drive->kind != DriveKind::kRemovable) {
    // Volume labels are read quietly: a drive without a disk just has no label.
    std::string name;
    VolumeInfo volume;
    // A failed read leaves the name empty instead of raising.
    if (system_.drives().GetVolumeInformation(root, &volume)) name = volume.label;
    if (drive->kind == DriveKind::kNetwork) {
      std::string connection;
      // The connection replaces the label, e.g. "N: \\FILES\GAMES", shown lowercased by default.
      if (system_.drives().WNetGetConnection(text, &connection)) name = connection;
    }
    text += " " + name;
  }
  return textCase_ == TextCase::Lower ? AnsiLowerCase(text) : AnsiUpperCase(text);
}

void TNewDriveComboBox::Refill() {
  ClearItems();
  letters_.clear();
  // Items and letters_ are appended together, so index i names the same drive in both; a drive_
  // that is no longer listed leaves no line selected.
  for (const DriveInfo& drive : system_.drives().List()) {
    const auto picture = ControlPicture(PictureOfKind(drive.kind));
    AddItem(ui::ListItem{DriveText(drive.letter), picture, TransparentColorOf(*picture), kPictureIndent});
    letters_.push_back(drive.letter);
  }
  SetItemIndex(IndexOfDrive(drive_));
}

int TNewDriveComboBox::IndexOfDrive(char letter) const {
  // The letter is compared in upper case, so "c" finds C.
  const auto it = std::find(letters_.begin(), letters_.end(), AnsiUpperChar(letter));
  return it == letters_.end() ? -1 : static_cast<int>(it - letters_.begin());
}

void TNewDriveComboBox::ShowDrive(char letter) {
  drive_ = AnsiUpperChar(letter);
  SetItemIndex(IndexOfDrive(drive_));
}

void TNewDriveComboBox::SetDrive(char letter) {
  const char wanted = AnsiUpperChar(letter);
  // The line is selected before the list changes. On a throw the selection is cleared and drive_
  // keeps the old drive; with no list linked, the drive is simply taken.
  SetItemIndex(IndexOfDrive(wanted));
  if (dirList_) {
    try {
      dirList_->SetDrive(wanted);
    } catch (...) {
      SetItemIndex(-1);
      throw;
    }
  }
  drive_ = wanted;
}

void TNewDriveComboBox::UserSelect(int index) {
  // An index out of range is ignored. onChange fires only after SetDrive succeeds; a throw skips
  // it.
  if (index < 0 || index >= Count()) return;
  SetDrive(ItemDrive(index));
  if (onChange) onChange();
}

bool TNewDriveComboBox::SetScriptValue(const std::string& value, std::string* error) {
  // "d" or "d:" selects by letter; any other value, or a letter with no drive, goes to the base
  // class.
  if (value.size() == 1 || (value.size() == 2 && value[1] == ':')) {
    const int index = IndexOfDrive(value[0]);
    if (index >= 0) {
      UserSelect(index);
      return true;
    }
  }
  return ui::ComboBox::SetScriptValue(value, error);
}

}  // namespace setup
