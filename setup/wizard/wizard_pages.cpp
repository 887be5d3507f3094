/*
 * Maps each logical wizard page to its outer and inner notebook pages, and finds where Next and
 * Back lead. NextPage and PreviousPage step one page at a time and keep stepping while
 * ShouldSkipPage says the setup data leaves that page out. They stop at the finished page or the
 * welcome page.
 */
#include "setup/wizard/wizard_pages.h"

namespace setup {

PageNotebooks NotebooksOfPage(int page) {
  switch (page) {
    case kWelcomePage: return {0, 0};
    case kLicensePage: return {1, -1};
    case kInfoBeforePage: return {2, -1};
    case kSelectDirPage: return {0, 1};
    case kSelectProgramGroupPage: return {0, 2};
    case kReadyPage: return {0, 3};
    case kInfoAfterPage: return {3, -1};
    // kFinishedPage and any other number not listed above share outer page 0, inner page 4.
    default: return {0, 4};
  }
}

bool ShouldSkipPage(const SetupContext& context, int page) {
  const SetupHeader& header = context.Data.Header;
  switch (page) {
    case kLicensePage: return context.Data.LicenseText.empty();
    case kInfoBeforePage: return context.Data.InfoBeforeText.empty();
    case kSelectDirPage: return header.DisableDirPage() || !header.CreateAppDir();
    case kSelectProgramGroupPage: return header.DisableProgramGroupPage() || !context.HasIcons;
    default: return false;
  }
}

int NextPage(const SetupContext& context, int page) {
  do {
    ++page;
  } while (page < kFinishedPage && ShouldSkipPage(context, page));
  return page;
}

int PreviousPage(const SetupContext& context, int page) {
  do {
    --page;
  } while (page > kWelcomePage && ShouldSkipPage(context, page));
  return page;
}

bool ReadyPageOffersBack(const SetupContext& context) {
  const SetupHeader& header = context.Data.Header;
  const bool groupPageNever = !context.HasIcons || header.DisableProgramGroupPage();
  return !(header.DisableDirPage() && groupPageNever);
}

}  // namespace setup
