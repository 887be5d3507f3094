#pragma once

#include <string>
#include <vector>

#include "setup/ui/controls.h"

namespace setup {

class System;
class TNewDirectoryListBox;

enum class TextCase { Lower, Upper };

// The drive box: the drives of the emulated system in letter order, each with the
// picture of its kind and its text ("a:", "c: system", "x: \\server\share"). Selecting
// a drive makes it the linked directory list's drive.
class TNewDriveComboBox : public ui::ComboBox {
 public:
  TNewDriveComboBox(std::string name, ui::Rect bounds, System& system);

  TextCase GetTextCase() const { return textCase_; }
  void SetTextCase(TextCase c);
  void SetDirList(TNewDirectoryListBox* list) { dirList_ = list; }
  TNewDirectoryListBox* DirList() const { return dirList_; }

  // The selected drive ('C'), or 0 for none.
  char Drive() const { return drive_; }
  // Selects a drive and sets it as the directory list's drive. When the list cannot
  // change to it (no disk in the drive), the box keeps its previous drive, no item is
  // selected, and the error goes on.
  void SetDrive(char letter);
  // Shows a drive as selected without changing the directory list (it follows the list).
  void ShowDrive(char letter);

  // Reads the drives again.
  void Refill();
  // The text of a drive's line.
  std::string DriveText(char letter) const;
  char ItemDrive(int index) const { return letters_[static_cast<size_t>(index)]; }

  void UserSelect(int index) override;
  // Scripts may name a drive by its letter ("d" or "d:") or by its line.
  bool SetScriptValue(const std::string& value, std::string* error) override;

 private:
  int IndexOfDrive(char letter) const;

  System& system_;
  TextCase textCase_ = TextCase::Lower;
  TNewDirectoryListBox* dirList_ = nullptr;
  char drive_ = 0;
  std::vector<char> letters_;
};

}  // namespace setup
