#pragma once

#include <string>

#include "setup/controls/directory_list_box.h"
#include "setup/controls/drive_combo_box.h"
#include "setup/ui/form.h"

namespace setup {

class System;

inline constexpr const char* kNextDiskLocationText = "Please specify the location of the next disk.";

// The browse dialog of the next-disk prompt: a label, a box showing the chosen
// directory, a directory list with its drive box, OK and Cancel. Before Windows 4.0 it
// is "Select Directory"; from 4.0 on it stands in for the shell's folder browser
// ("Browse for Folder"), with the same title text.
class TSelDirForm : public ui::Form {
 public:
  TSelDirForm(ui::Application& app, System& system, bool folderBrowser, ui::Form* owner = nullptr);

  // Starts the list at `dir` (errors ignored: the list stays where it was).
  void StartAt(const std::string& dir);
  std::string Directory() const { return dirList_->Directory(); }

  ui::Label& SelectLabel() { return *selectLabel_; }
  ui::Edit& PathEdit() { return *pathEdit_; }
  TNewDirectoryListBox& DirList() { return *dirList_; }
  TNewDriveComboBox& DriveCombo() { return *driveCombo_; }

 private:
  ui::Label* selectLabel_;
  ui::Edit* pathEdit_;
  TNewDirectoryListBox* dirList_;
  TNewDriveComboBox* driveCombo_;
};

// Browses for the folder of the next disk, starting at `dir`; on OK `dir` becomes the
// chosen folder. Uses the setup program's application.
bool BrowseForDiskFolder(System& system, std::string& dir);

}  // namespace setup
