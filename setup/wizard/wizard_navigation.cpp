// Page set-up and the wizard's buttons.
#include "setup/steps/main_form.h"
#include "setup/ui/application.h"
#include "setup/wizard/validation.h"
#include "setup/wizard/wizard_form.h"
#include "setup/wizard/wizard_pages.h"
#include "setup/wizard/wizard_texts.h"

namespace setup {

// A page outside 0..kWizardPageCount-1 is ignored and changes nothing. The buttons are set before
// the focus so that focus can land on a button that has just become visible. In the tests, Record
// writes each page's number and caption to the transcript.
void TWizardForm::SetCurPage(int page) {
  if (page < 0 || page >= kWizardPageCount) return;
  curPage_ = page;
  const PageNotebooks books = NotebooksOfPage(page);
  notebook1_->SetPageIndex(books.outer);
  // A negative inner index means the page lies directly on Notebook1, so Notebook2 is left as it
  // is.
  if (books.inner >= 0) notebook2_->SetPageIndex(books.inner);
  SetCaption(kPageCaptions[page]);
  App().Record().Page(page, kPageCaptions[page]);
  SetButtons(page);
  clickLabel_->SetCaption(
      page == kWelcomePage || page == kReadyPage || page == kFinishedPage ? "" : kClickNextText);
  SetFocusForPage(page);
}

void TWizardForm::SetButtons(int page) {
  auto* back = FindAs<ui::Button>("BackButton");
  auto* next = FindAs<ui::Button>("NextButton");
  auto* cancel = FindAs<ui::Button>("CancelButton");
  bool backVisible = page != kWelcomePage && page != kInfoAfterPage && page != kFinishedPage;
  // The finished page shows Back only when there is an information-after text, so the user can go
  // back to it.
  if (page == kFinishedPage && !context_.Data.InfoAfterText.empty()) backVisible = true;
  back->SetVisible(backVisible);
  // This relies on the page numbering: every page after Ready (information after, finished) has no
  // Cancel.
  cancel->SetVisible(page <= kReadyPage);
  if (page == kLicensePage) {
    next->SetCaption(kYesCaption);
    cancel->SetCaption(kNoCaption);
  } else {
    cancel->SetCaption(kCancelCaption);
    next->SetCaption(page == kReadyPage      ? kInstallCaption
                     : page == kFinishedPage ? kFinishCaption
                                             : kNextCaption);
  }
}

void TWizardForm::SetFocusForPage(int page) {
  switch (page) {
    case kLicensePage: licenseMemo_->SetFocus(); break;
    case kInfoBeforePage: infoBeforeMemo_->SetFocus(); break;
    case kSelectDirPage: dirEdit_->SetFocus(); break;
    case kSelectProgramGroupPage:
      if (noIconsCheck_->Checked())
        noIconsCheck_->SetFocus();
      else
        groupEdit_->SetFocus();
      break;
    case kInfoAfterPage: infoAfterMemo_->SetFocus(); break;
    case kFinishedPage:
      if (showReadmeCheck_->Visible())
        showReadmeCheck_->SetFocus();
      else if (yesRadio_->Visible() && yesRadio_->Checked())
        yesRadio_->SetFocus();
      else if (noRadio_->Visible() && noRadio_->Checked())
        noRadio_->SetFocus();
      else
        FindAs<ui::Button>("NextButton")->SetFocus();
      break;
    default: FindAs<ui::Button>("NextButton")->SetFocus(); break;
  }
}

bool TWizardForm::ValidateDirPage() {
  std::string dir = dirEdit_->Text();
  const bool valid = ValidateDirectory(context_, system_, dir);
  if (dir != dirEdit_->Text()) dirEdit_->SetText(dir);
  return valid;
}

bool TWizardForm::ValidateGroupPage() {
  std::string group = groupEdit_->Text();
  const bool valid = ValidateGroup(context_, noIconsCheck_->Checked(), group);
  if (group != groupEdit_->Text()) groupEdit_->SetText(group);
  return valid;
}

void TWizardForm::NextButtonClick() {
  if (curPage_ == kSelectDirPage && !ValidateDirPage()) return;
  if (curPage_ == kSelectProgramGroupPage && !ValidateGroupPage()) return;
  // Both Install on Ready and Finish on the last page hand control to mainForm_.PostStep. A page
  // that fails validation above returns before this point and stays where it is.
  if (curPage_ == kReadyPage || curPage_ == kFinishedPage) {
    // The wizard steps aside without asking anything; the main window moves on.
    SetClosedByProgram(true);
    Hide();
    mainForm_.PostStep();
    return;
  }
  SetCurPage(NextPage(context_, curPage_));
}

void TWizardForm::BackButtonClick() {
  if (curPage_ > kWelcomePage) SetCurPage(PreviousPage(context_, curPage_));
}

void TWizardForm::CancelButtonClick() { Close(); }

// closing_ makes a second close request, arriving while mainForm_.Close runs, agree at once
// without asking again. Leave clears the flag on every way out of the function, including an
// exception.
bool TWizardForm::CloseQuery() {
  // The main window decides (before the install it asks the exit question).
  if (closing_) return true;
  closing_ = true;
  struct Leave {
    bool& flag;
    ~Leave() { flag = false; }
  } leave{closing_};
  return mainForm_.Close();
}

}  // namespace setup
