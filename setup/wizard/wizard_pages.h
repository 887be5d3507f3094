#pragma once

#include "setup/core/setup_context.h"

namespace setup {

// The wizard's logical pages.
enum WizardPage : int {
  kWelcomePage = 0,
  kLicensePage = 1,
  kInfoBeforePage = 2,
  kSelectDirPage = 3,
  kSelectProgramGroupPage = 4,
  kReadyPage = 5,
  kInfoAfterPage = 6,
  kFinishedPage = 7,
};
inline constexpr int kWizardPageCount = 8;

// The outer notebook's page of a logical page, and the inner notebook's page (-1 when
// the outer page is not the frame that holds the inner notebook).
struct PageNotebooks {
  int outer;
  int inner;
};
PageNotebooks NotebooksOfPage(int page);

// Pages the setup data leaves out: the licence and the information page without their
// texts, the directory page when it is disabled or no application directory is made,
// the group page when it is disabled or there are no icons to offer.
bool ShouldSkipPage(const SetupContext& context, int page);

// The page Next and Back lead to from `page`, past skipped pages.
int NextPage(const SetupContext& context, int page);
int PreviousPage(const SetupContext& context, int page);

// The ready page's advice leaves out "click Back" when there is nothing to review: the
// directory page is disabled and the group page can never show.
bool ReadyPageOffersBack(const SetupContext& context);

}  // namespace setup
