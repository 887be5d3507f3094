#pragma once

#include <memory>
#include <optional>
#include <string>

#include "setup/controls/directory_list_box.h"
#include "setup/controls/drive_combo_box.h"
#include "setup/core/setup_context.h"
#include "setup/steps/steps.h"
#include "setup/ui/controls.h"
#include "setup/wizard/name_tags.h"

namespace setup {

class System;
class TMainForm;

// The wizard: one form with eight logical pages (welcome, licence, information,
// destination directory, program group, ready, information after, finished). The main
// window makes it at step 1 and shows it; Install hides it and moves the main window on;
// at step 3 the main window shows it again on the information-after or finished page.
// The main window reads DirEdit, GroupEdit, NoIconsCheck, YesRadio and ShowReadmeCheck.
class TWizardForm : public TWizardWindow {
 public:
  // Client size and the buttons' row.
  static constexpr int kClientWidth = 409;
  static constexpr int kClientHeight = 289;

  TWizardForm(ui::Application& app, TMainForm& mainForm, SetupContext& context, System& system);
  ~TWizardForm() override;

  // Shows a logical page: notebooks, caption, buttons, click label and focus.
  void SetCurPage(int page) override;
  int CurPage() const { return curPage_; }

  // What the buttons do.
  void NextButtonClick();
  void BackButtonClick();
  void CancelButtonClick();

  // The tags of the wizard's texts, and a text with them filled in.
  const NameTagValues& TagValues() const { return tags_; }
  std::string ReplaceNameTags(std::string_view text) const;

  // Controls by their names.
  ui::Notebook& Notebook1() { return *notebook1_; }
  ui::Notebook& Notebook2() { return *notebook2_; }
  ui::Edit& DirEdit() { return *dirEdit_; }
  TNewDirectoryListBox& DirList() { return *dirList_; }
  TNewDriveComboBox& DriveList() { return *driveList_; }
  ui::Edit& GroupEdit() { return *groupEdit_; }
  ui::ListBox& GroupList() { return *groupList_; }
  ui::CheckBox& NoIconsCheck() { return *noIconsCheck_; }
  ui::Label& ReadyLabel() { return *readyLabel_; }
  ui::Label& FinishedLabel() { return *finishedLabel_; }
  ui::Label& ClickLabel() { return *clickLabel_; }
  ui::CheckBox& ShowReadmeCheck() { return *showReadmeCheck_; }
  ui::RadioButton& YesRadio() { return *yesRadio_; }
  ui::RadioButton& NoRadio() { return *noRadio_; }

 private:
  // wizard_form.cpp: the controls and their texts.
  void CreateFramePage(ui::Panel& page);
  void CreateInnerPages();
  ui::Memo* CreateInfoPage(ui::Panel& page, const std::string& prefix, const std::string& iconName,
                           const std::string& text);
  void CreateButtons();
  void SetTexts();

  // wizard_first_show.cpp: the first show and the events of the pages' controls.
  void FormShow();
  void PointDirListAt(const std::string& dir);
  bool TryDirListAt(const std::string& dir);
  void FillGroupList();
  void DirListChange();
  void GroupEditChange();
  void GroupListClick();
  void NoIconsCheckClick();

  // wizard_navigation.cpp
  void SetButtons(int page);
  void SetFocusForPage(int page);
  bool ValidateDirPage();
  bool ValidateGroupPage();
  bool CloseQuery();

  TMainForm& mainForm_;
  SetupContext& context_;
  System& system_;
  NameTagValues tags_;

  int curPage_ = 0;
  bool closing_ = false;
  bool shownOnce_ = false;
  // GroupEdit and GroupList update each other without setting each other off.
  bool syncingGroup_ = false;

  ui::Notebook* notebook1_ = nullptr;
  ui::Notebook* notebook2_ = nullptr;
  ui::PaintBox* picturePaintBox_ = nullptr;
  ui::Label* clickLabel_ = nullptr;
  ui::PaintBox* welcomeBox_ = nullptr;
  ui::Label* selectFolderLabel_ = nullptr;
  ui::Edit* dirEdit_ = nullptr;
  TNewDirectoryListBox* dirList_ = nullptr;
  TNewDriveComboBox* driveList_ = nullptr;
  ui::Label* diskSpaceLabel_ = nullptr;
  ui::Label* iconsLabel_ = nullptr;
  ui::Edit* groupEdit_ = nullptr;
  ui::ListBox* groupList_ = nullptr;
  ui::CheckBox* noIconsCheck_ = nullptr;
  ui::Label* readyLabel_ = nullptr;
  ui::Label* finishedLabel_ = nullptr;
  ui::CheckBox* showReadmeCheck_ = nullptr;
  ui::RadioButton* yesRadio_ = nullptr;
  ui::RadioButton* noRadio_ = nullptr;
  ui::Memo* licenseMemo_ = nullptr;
  ui::Memo* infoBeforeMemo_ = nullptr;
  ui::Memo* infoAfterMemo_ = nullptr;
  ui::Button* backButton_ = nullptr;
  ui::Button* nextButton_ = nullptr;
  ui::Button* cancelButton_ = nullptr;
};

// Step 1 of the main window: the wizard on page 0, over the process's system.
std::unique_ptr<TWizardWindow> CreateWizardForm(SetupContext& context, TMainForm& mainForm);

}  // namespace setup
