/*
 * Builds the wizard window's controls once, in the constructor, and gives them their texts. The
 * constructor fills the name tags from the setup header and the total size. It then creates
 * Notebook1 with four pages: the frame page, which holds the picture, the click label, a bevel and
 * Notebook2 with the five inner pages, followed by the licence page and the two information pages.
 * Last come the buttons and then SetTexts. Each Add returns a reference that is kept in a member
 * pointer, so the navigation and first-show code can reach the controls. Event handlers are
 * lambdas that capture this.
 */
#include "setup/wizard/wizard_form.h"

#include "setup/base/errors.h"
#include "setup/base/format.h"
#include "setup/steps/main_form.h"
#include "setup/system/system.h"
#include "setup/wizard/wizard_pages.h"
#include "setup/wizard/wizard_paint.h"
#include "setup/wizard/wizard_texts.h"

namespace setup {

namespace {

// Word wrap is on so that multi-line captions, such as the ready and finished texts, wrap inside
// their fixed bounds.
ui::Label& AddLabel(ui::Control& parent, const std::string& name, ui::Rect bounds) {
  auto& label = parent.Add<ui::Label>(name, bounds);
  label.SetWordWrap(true);
  return label;
}

// The memo is read-only and does not want returns, so Return is not taken as text input while a
// licence or information memo has the focus.
ui::Memo& AddMemo(ui::Control& parent, const std::string& name, ui::Rect bounds, const std::string& text) {
  auto& memo = parent.Add<ui::Memo>(name, bounds);
  memo.SetReadOnly(true);
  memo.SetWantReturns(false);
  memo.SetText(text);
  return memo;
}

// Every licence and information page puts this same 32x32 box at (8,8), and PaintApplicationIcon
// draws it.
ui::PaintBox& AddIcon(ui::Control& parent, const std::string& name) {
  auto& icon = parent.Add<ui::PaintBox>(name, ui::Rect{8, 8, 32, 32});
  icon.onPaint = PaintApplicationIcon;
  return icon;
}

}  // namespace

TWizardForm::TWizardForm(ui::Application& app, TMainForm& mainForm, SetupContext& context, System& system)
    : TWizardWindow(app, "WizardForm", kClientWidth, kClientHeight, &mainForm),
      mainForm_(mainForm),
      context_(context),
      system_(system) {
  // ReplaceNameTags fills every caption from these tags, so they must be set before any text is
  // built.
  tags_.name = context_.Data.Header.AppName;
  tags_.nameVer = context_.Data.Header.AppVerName;
  // The wizard tests set TotalSize to 1572865, and with that the disk space label reads "1.6 MB".
  tags_.mb = RequiredMegabytes(context_.TotalSize);  // computed once and kept

  // Notebook1 is 257 pixels high, which leaves the bottom 32 of the 289-pixel client area for the
  // button row at y 257.
  notebook1_ = &Add<ui::Notebook>("Notebook1", ui::Rect{0, 0, 409, 257});
  // Notebook1's page indices follow the order of these AddPage calls: InnerPage 0, LicensePage 1,
  // InfoBeforePage 2, InfoAfterPage 3. SetCurPage selects pages by the indices it gets from
  // NotebooksOfPage, so reordering these calls changes which page shows.
  CreateFramePage(notebook1_->AddPage("InnerPage"));
  ui::Panel& licensePage = notebook1_->AddPage("LicensePage");
  AddIcon(licensePage, "LicenseIcon");
  AddLabel(licensePage, "LicenseLabel1", ui::Rect{56, 8, 345, 30});
  licenseMemo_ = &AddMemo(licensePage, "LicenseMemo", ui::Rect{8, 48, 393, 153}, context_.Data.LicenseText);
  AddLabel(licensePage, "LicenseLabel2", ui::Rect{8, 208, 393, 39});
  infoBeforeMemo_ = CreateInfoPage(notebook1_->AddPage("InfoBeforePage"), "InfoBefore", "ReadmeBeforeIcon",
                                   context_.Data.InfoBeforeText);
  infoAfterMemo_ = CreateInfoPage(notebook1_->AddPage("InfoAfterPage"), "InfoAfter", "ReadmeAfterIcon",
                                  context_.Data.InfoAfterText);
  // CreateButtons must run before SetTexts, because SetTexts sets the caption through backButton_.
  CreateButtons();
  SetTexts();

  // Both handlers are wired only after every control exists, because FormShow and CloseQuery use
  // the stored control pointers and mainForm_.
  onShow = [this] { FormShow(); };
  onCloseQuery = [this] { return CloseQuery(); };
  // Escape is the Cancel button's key: on the pages after the install, which have none, it
  // does nothing (the information text is read to the end and Setup Completed still shows).
  onKeyDown = [this](ui::Key key) { return key == ui::Key::kEscape && !cancelButton_->Showing(); };
}

TWizardForm::~TWizardForm() = default;

// The setup:: qualification calls the free function that takes the tag values, not this member,
// which would call itself.
std::string TWizardForm::ReplaceNameTags(std::string_view text) const {
  return setup::ReplaceNameTags(text, tags_);
}

// The picture fills the left column (x 8, width 119) and Notebook2 sits to its right from x 128.
// The click label lies under Notebook2, and the bevel at y 248 draws the line above the buttons.
// notebook2_ must be set before CreateInnerPages runs.
void TWizardForm::CreateFramePage(ui::Panel& page) {
  picturePaintBox_ = &page.Add<ui::PaintBox>("PicturePaintBox", ui::Rect{8, 8, 119, 233});
  picturePaintBox_->onPaint = PaintWizardPicture;
  clickLabel_ = &AddLabel(page, "ClickLabel", ui::Rect{136, 228, 265, 13});
  auto& bevel = page.Add<ui::Bevel>("Bevel", ui::Rect{8, 248, 393, 8});
  bevel.SetShape(ui::BevelShape::kTopLine);
  notebook2_ = &page.Add<ui::Notebook>("Notebook2", ui::Rect{128, 0, 281, 225});
  CreateInnerPages();
}

void TWizardForm::CreateInnerPages() {
  ui::Panel& welcome = notebook2_->AddPage("WelcomePage");
  welcomeBox_ = &welcome.Add<ui::PaintBox>("WelcomeBox", ui::Rect{8, 8, 265, 209});
  // The paint handler builds the welcome text again on each paint. The caption set below holds the
  // same text, so Caption() can read it, and the tests compare it.
  welcomeBox_->onPaint = [this](ui::Canvas& canvas) {
    PaintWelcomeText(canvas, ReplaceNameTags(kWelcomeText), welcomeBox_->GetFont());
  };
  welcomeBox_->SetCaption(ReplaceNameTags(kWelcomeText));

  ui::Panel& dirPage = notebook2_->AddPage("SelectDirPage");
  selectFolderLabel_ = &AddLabel(dirPage, "SelectFolderLabel", ui::Rect{8, 8, 265, 29});
  dirEdit_ = &dirPage.Add<ui::Edit>("DirEdit", ui::Rect{16, 40, 249, 21});
  dirEdit_->SetMaxLength(255);
  // The list and the drive box get system_, so they show that system's drives and folders and not
  // the host's.
  dirList_ = &dirPage.Add<TNewDirectoryListBox>("DirList", ui::Rect{16, 64, 249, 105}, system_);
  dirList_->SetItemHeight(15);
  // The tests show the effect: choosing C:\WINDOWS in the list turns DirEdit into C:\WINDOWS\III.
  dirList_->OnChange = [this] { DirListChange(); };
  driveList_ = &dirPage.Add<TNewDriveComboBox>("DriveList", ui::Rect{16, 176, 249, 22}, system_);
  // Once it is linked to the list, picking drive D in the box moves the list to D:\.
  driveList_->SetDirList(dirList_);
  diskSpaceLabel_ = &AddLabel(dirPage, "DiskSpaceLabel", ui::Rect{8, 206, 265, 13});

  ui::Panel& groupPage = notebook2_->AddPage("SelectProgramGroupPage");
  iconsLabel_ = &AddLabel(groupPage, "IconsLabel", ui::Rect{8, 8, 265, 29});
  groupEdit_ = &groupPage.Add<ui::Edit>("GroupEdit", ui::Rect{16, 40, 249, 21});
  groupEdit_->SetMaxLength(63);
  groupEdit_->onChange = [this] { GroupEditChange(); };
  groupList_ = &groupPage.Add<ui::ListBox>("GroupList", ui::Rect{16, 64, 249, 129});
  // The list is sorted, so an item's index is its place in sorted order, not the order in which it
  // was added.
  groupList_->SetSorted(true);
  groupList_->SetItemHeight(13);
  groupList_->onClick = [this] { GroupListClick(); };
  noIconsCheck_ = &groupPage.Add<ui::CheckBox>("NoIconsCheck", ui::Rect{8, 200, 265, 17});
  noIconsCheck_->onClick = [this] { NoIconsCheckClick(); };

  ui::Panel& readyPage = notebook2_->AddPage("ReadyPage");
  readyLabel_ = &AddLabel(readyPage, "ReadyLabel", ui::Rect{8, 8, 265, 209});

  ui::Panel& finishedPage = notebook2_->AddPage("FinishedPage");
  finishedLabel_ = &AddLabel(finishedPage, "FinishedLabel", ui::Rect{8, 8, 265, 52});
  showReadmeCheck_ = &finishedPage.Add<ui::CheckBox>("ShowReadmeCheck", ui::Rect{8, 64, 257, 17});
  // The readme box and the two restart buttons start hidden, with the readme box and Yes ticked.
  // SetFocusForPage chooses among them by whether each is visible and checked.
  showReadmeCheck_->SetChecked(true);
  showReadmeCheck_->SetVisible(false);
  yesRadio_ = &finishedPage.Add<ui::RadioButton>("YesRadio", ui::Rect{8, 64, 265, 17});
  yesRadio_->SetChecked(true);
  yesRadio_->SetVisible(false);
  noRadio_ = &finishedPage.Add<ui::RadioButton>("NoRadio", ui::Rect{8, 88, 265, 17});
  noRadio_->SetVisible(false);
}

// The control names are built from the prefix: "InfoBefore" gives InfoBeforeLabel, InfoBeforeMemo
// and InfoBeforeClickLabel, and SetTexts looks these names up. The memo is returned so that
// SetFocusForPage can focus it.
ui::Memo* TWizardForm::CreateInfoPage(ui::Panel& page, const std::string& prefix, const std::string& iconName,
                                      const std::string& text) {
  AddIcon(page, iconName);
  AddLabel(page, prefix + "Label", ui::Rect{56, 8, 345, 30});
  ui::Memo& memo = AddMemo(page, prefix + "Memo", ui::Rect{8, 48, 393, 177}, text);
  AddLabel(page, prefix + "ClickLabel", ui::Rect{8, 232, 393, 16});
  return &memo;
}

// The buttons sit at fixed offsets from the right edge. With a width of 409, Back is at x 166,
// Next at 241 (directly after Back, since 166+75=241) and Cancel at 326, ten pixels past Next's
// end at 316. Next is the default button and Cancel is the cancel button.
void TWizardForm::CreateButtons() {
  const int w = kClientWidth;
  backButton_ = &Add<ui::Button>("BackButton", ui::Rect{w - 243, 257, 75, 23});
  backButton_->onClick = [this] { BackButtonClick(); };
  nextButton_ = &Add<ui::Button>("NextButton", ui::Rect{w - 168, 257, 75, 23});
  nextButton_->SetDefault(true);
  nextButton_->onClick = [this] { NextButtonClick(); };
  cancelButton_ = &Add<ui::Button>("CancelButton", ui::Rect{w - 83, 257, 75, 23});
  cancelButton_->SetCancel(true);
  cancelButton_->onClick = [this] { CancelButtonClick(); };
}

void TWizardForm::SetTexts() {
  // The tests show the effect: the "win95" profile gets "folder" and "Start Menu", and "nt351"
  // gets "directory" and "Program Manager".
  const bool version4 = context_.WindowsVersion >= 0x0400;
  auto caption = [this](const char* name, const std::string& text) {
    // A name that Find does not return is skipped without any error, so a misspelled name here
    // leaves that control's caption as it was.
    if (ui::Control* c = Find(name)) c->SetCaption(ReplaceNameTags(text));
  };
  caption("LicenseLabel1", kLicenseLabel1Text);
  caption("LicenseLabel2", kLicenseLabel2Text);
  caption("InfoBeforeLabel", kInfoLabelText);
  caption("InfoAfterLabel", kInfoLabelText);
  caption("InfoBeforeClickLabel", kInfoClickLabelText);
  caption("InfoAfterClickLabel", kInfoClickLabelText);
  caption("DiskSpaceLabel", kDiskSpaceText);
  caption("NoIconsCheck", kNoIconsText);

  // When ReadyPageOffersBack is false, the label ends with the short advice, which has no mention
  // of clicking Back.
  const std::string advice = ReadyPageOffersBack(context_) ? kReadyText2Long : kReadyText2Short;
  caption("ReadyLabel", std::string(kReadyText1) + "\r\n\r\n" + advice);
  // The icons sentence appears only when context_.HasIcons is set.
  caption("FinishedLabel", std::string(kFinishedText1) + (context_.HasIcons ? kFinishedIconsText : "") +
                               "\r\n\r\n" + kFinishedText2);
  caption("ShowReadmeCheck", kShowReadmeText);
  caption("YesRadio", kYesRadioText);
  caption("NoRadio", kNoRadioText);
  caption("SelectFolderLabel", Format(kSelectFolderText, version4 ? "folder" : "directory"));
  caption("IconsLabel", Format(kIconsLabelText, version4 ? "Start Menu" : "Program Manager"));
  // The Back caption is set only here, because SetButtons changes only the captions of Next and
  // Cancel.
  backButton_->SetCaption(kBackCaption);
}

// The factory throws when context.Sys is null and takes the application from the main form.
std::unique_ptr<TWizardWindow> CreateWizardForm(SetupContext& context, TMainForm& mainForm) {
  if (!context.Sys) throw SetupError("the wizard has no system to run on");
  return std::make_unique<TWizardForm>(mainForm.App(), mainForm, context, *context.Sys);
}

}  // namespace setup
