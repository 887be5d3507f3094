// The wizard's first show and the events of the directory and group pages' controls.
#include <exception>

#include "setup/base/win_path.h"
#include "setup/core/expand_constants.h"
#include "setup/system/system.h"
#include "setup/wizard/group_list.h"
#include "setup/wizard/wizard_form.h"
#include "setup/wizard/wizard_pages.h"

namespace setup {

void TWizardForm::FormShow() {
  // Only the first show sets the pages up; later shows keep what the user entered.
  if (shownOnce_) return;
  shownOnce_ = true;
  const SetupHeader& header = context_.Data.Header;
  if (header.CreateAppDir()) {
    // The list is pointed at the current drive and then at the system drive; either call may fail
    // quietly, and when both work the second one wins.
    PointDirListAt(ExtractFileDrive(system_.paths().GetCurrentDirectory()) + "\\");
    PointDirListAt(context_.SystemDrive + "\\");
    // The list shows the deepest folder of the default directory that exists.
    const std::string defaultDir = ExpandConstants(context_, header.DefaultDirName);
    std::string dir = defaultDir, previous;
    // Walks up from the default directory until the list accepts a folder. The loop ends below
    // three characters or when ExtractFileDir no longer changes the path, as at a root.
    while (dir.size() >= 3 && dir != previous) {
      if (TryDirListAt(dir)) break;
      previous = dir;
      dir = ExtractFileDir(dir);
    }
    // The box shows the full default name even when only a parent folder exists.
    dirEdit_->SetText(defaultDir);
    if (!context_.CmdDir.empty() && !header.DisableDirPage()) {
      // Pointing at the parent first leaves the list there when CmdDir itself does not exist.
      PointDirListAt(ExtractFileDir(context_.CmdDir));
      PointDirListAt(context_.CmdDir);
      dirEdit_->SetText(context_.CmdDir);
    }
  } else {
    dirEdit_->SetText(context_.WinDir);
  }
  const bool cmdGroup = !context_.CmdGroup.empty() && !header.DisableProgramGroupPage();
  groupEdit_->SetText(cmdGroup ? context_.CmdGroup : header.DefaultGroupName);
  noIconsCheck_->SetVisible(header.AllowNoIcons());
  SetCurPage(kWelcomePage);
  FillGroupList();
}

bool TWizardForm::TryDirListAt(const std::string& dir) {
  try {
    dirList_->SetDirectory(dir);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// A folder the list refuses is simply skipped.
void TWizardForm::PointDirListAt(const std::string& dir) { TryDirListAt(dir); }

void TWizardForm::FillGroupList() {
  ReadProgramGroups(context_, system_, [this](std::string name) { groupList_->AddItem(std::move(name)); });
}

void TWizardForm::DirListChange() {
  driveList_->ShowDrive(dirList_->Drive());
  // The folder chosen, with the last part of the default directory name under it. A
  // root already ends with its backslash.
  dirEdit_->SetText(AddBackslash(dirList_->Directory()) +
                    ExtractFileName(context_.Data.Header.DefaultDirName));
}

void TWizardForm::GroupEditChange() {
  // While a list click writes the edit, this guard stops the list from being searched for that
  // same text again.
  if (syncingGroup_) return;
  groupList_->SetItemIndex(groupList_->IndexOf(groupEdit_->Text()));
}

void TWizardForm::GroupListClick() {
  const int index = groupList_->ItemIndex();
  // A click that selects no item leaves the edit unchanged.
  if (index < 0) return;
  syncingGroup_ = true;
  groupEdit_->SetText(groupList_->ItemText(index));
  syncingGroup_ = false;
}

void TWizardForm::NoIconsCheckClick() {
  const bool noIcons = noIconsCheck_->Checked();
  for (ui::Control* c : {static_cast<ui::Control*>(groupEdit_), static_cast<ui::Control*>(groupList_)}) {
    c->SetEnabled(!noIcons);
    c->SetColor(noIcons ? ui::kButtonFace : ui::kWindowColor);
  }
  // Ticking the box also clears the list's selection; unticking restores no selection.
  if (noIcons) groupList_->SetItemIndex(-1);
}

}  // namespace setup
