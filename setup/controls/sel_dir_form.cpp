/*
 * Provides the directory browse dialog for the next-disk prompt, plus a function that runs it
 * modally and reports the choice. The constructor lays out the controls and ties the drive box to
 * the directory list. The list's OnChange then keeps the path box and the drive box in step with
 * it. StartAt falls back to the current directory only when the list has none. BrowseForDiskFolder
 * writes the result back only after OK with a non-empty directory.
 */
#include "setup/controls/sel_dir_form.h"

#include "setup/base/errors.h"
#include "setup/core/msg_box.h"
#include "setup/system/system.h"
#include "setup/ui/application.h"

namespace setup {

TSelDirForm::TSelDirForm(ui::Application& app, System& system, bool folderBrowser, ui::Form* owner)
    : ui::Form(app, "SelDirForm", 265, 245, owner) {
  SetCaption(folderBrowser ? "Browse for Folder" : "Select Directory");
  SetPosition(ui::FormPosition::kCenterScreen);
  selectLabel_ = &Add<ui::Label>("SelectLabel", ui::Rect{8, 8, 249, 16});
  selectLabel_->SetCaption(kNextDiskLocationText);
  selectLabel_->SetWordWrap(true);
  pathEdit_ = &Add<ui::Edit>("PathEdit", ui::Rect{8, 28, 249, 21});
  pathEdit_->SetReadOnly(true);
  dirList_ = &Add<TNewDirectoryListBox>("DirList", ui::Rect{8, 56, TNewDirectoryListBox::kDefaultWidth, 148},
                                        system);
  driveCombo_ = &Add<TNewDriveComboBox>("DriveCombo",
                                        ui::Rect{8, 212, TNewDirectoryListBox::kDefaultWidth, 21}, system);
  // The drive box is tied to the list, so choosing a drive can move the list.
  driveCombo_->SetDirList(dirList_);
  auto& ok = Add<ui::Button>("OKButton", ui::Rect{169, 56, 88, 23});
  ok.SetCaption("OK");
  ok.SetDefault(true);
  ok.SetModalResult(ui::ModalResult::kOk);
  auto& cancel = Add<ui::Button>("CancelButton", ui::Rect{169, 86, 88, 23});
  cancel.SetCaption("Cancel");
  cancel.SetCancel(true);
  cancel.SetModalResult(ui::ModalResult::kCancel);
  // The path box and the drive box follow the list.
  dirList_->OnChange = [this] {
    pathEdit_->SetText(dirList_->Directory());
    driveCombo_->ShowDrive(dirList_->Drive());
  };
}

void TSelDirForm::StartAt(const std::string& dir) {
  try {
    dirList_->SetDirectory(dir);
  } catch (const SetupError&) {
    // The fallback to "." happens only when the list has no directory yet; if that fails too, the
    // list stays empty and BrowseForDiskFolder returns false.
    if (dirList_->Directory().empty()) {
      try {
        dirList_->SetDirectory(".");
      } catch (const SetupError&) {
      }
    }
  }
}

bool BrowseForDiskFolder(System& system, std::string& dir) {
  ui::Application& app = SetupApplication();
  // Windows version 4.0 or later (0x0400) gives the "Browse for Folder" title.
  TSelDirForm form(app, system, system.WindowsVersion() >= 0x0400, app.MainForm());
  form.StartAt(dir);
  if (form.ShowModal() != ui::ModalResult::kOk || form.Directory().empty()) return false;
  dir = form.Directory();
  return true;
}

}  // namespace setup
