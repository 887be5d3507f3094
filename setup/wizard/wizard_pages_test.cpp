/*
 * Checks wizard navigation against small contexts built by ContextWith. For each mix of header
 * flags, icons and texts, it checks the pages Next walks through and that Back retraces them in
 * reverse. It also checks the ready page's Back advice and the notebook table for every logical
 * page.
 */
#include "setup/wizard/wizard_pages.h"

#include <gtest/gtest.h>

namespace setup {
namespace {

// Options1 holds exactly the given flag bits. The texts stay empty unless asked for, so their
// pages are skipped by default.
SetupContext ContextWith(uint8_t options1, bool hasIcons, bool license, bool infoBefore) {
  SetupContext c;
  c.Data.Header.Options1 = options1;
  c.HasIcons = hasIcons;
  if (license) c.Data.LicenseText = "Terms";
  if (infoBefore) c.Data.InfoBeforeText = "Before";
  return c;
}

// Most cases include this bit; without it the directory page is skipped, as the "no application
// directory" case shows.
constexpr uint8_t kAppDir = SetupHeader::kCreateAppDir;

TEST(WizardPages, SkippedPagesFollowTheHeaderAndTexts) {
  struct Case {
    const char* what;
    SetupContext context;
    std::vector<int> forward;  // the pages Next walks through from the welcome page
  } cases[] = {
      {"everything", ContextWith(kAppDir, true, true, true), {0, 1, 2, 3, 4, 5}},
      {"no texts", ContextWith(kAppDir, true, false, false), {0, 3, 4, 5}},
      {"licence only", ContextWith(kAppDir, true, true, false), {0, 1, 3, 4, 5}},
      {"no icons", ContextWith(kAppDir, false, false, true), {0, 2, 3, 5}},
      {"group page disabled",
       ContextWith(kAppDir | SetupHeader::kDisableProgramGroupPage, true, false, false),
       {0, 3, 5}},
      {"dir page disabled",
       ContextWith(kAppDir | SetupHeader::kDisableDirPage, true, false, false),
       {0, 4, 5}},
      {"no application directory", ContextWith(0, true, false, false), {0, 4, 5}},
      {"nothing to ask", ContextWith(SetupHeader::kDisableDirPage, false, false, false), {0, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The walk starts at welcome and calls NextPage until it reaches the ready page, so every
    // expected list ends in 5.
    std::vector<int> forward = {0};
    while (forward.back() != kReadyPage) forward.push_back(NextPage(c.context, forward.back()));
    EXPECT_EQ(forward, c.forward);
    // Back walks the same pages in reverse.
    std::vector<int> back = {kReadyPage};
    while (back.back() != kWelcomePage) back.push_back(PreviousPage(c.context, back.back()));
    // The back walk is gathered from ready down to welcome, so it is reversed before it is
    // compared with the forward list.
    EXPECT_EQ(std::vector<int>(back.rbegin(), back.rend()), c.forward);
  }
  // After the install the information-after page leads to the finished page.
  EXPECT_EQ(NextPage(ContextWith(0, false, false, false), kInfoAfterPage), kFinishedPage);
  // PreviousPage from the finished page stops at kInfoAfterPage because ShouldSkipPage never skips
  // that page, whatever the context holds.
  EXPECT_EQ(PreviousPage(ContextWith(0, false, false, false), kFinishedPage), kInfoAfterPage);
}

TEST(WizardPages, TheReadyPageOffersBackUnlessNothingCanBeReviewed) {
  EXPECT_TRUE(ReadyPageOffersBack(ContextWith(kAppDir, true, false, false)));
  EXPECT_TRUE(ReadyPageOffersBack(ContextWith(kAppDir | SetupHeader::kDisableDirPage, true, false, false)));
  EXPECT_TRUE(
      ReadyPageOffersBack(ContextWith(kAppDir | SetupHeader::kDisableProgramGroupPage, false, false, false)));
  // Without icons the group page can never show, and the directory page is disabled, so nothing is
  // left to review.
  EXPECT_FALSE(ReadyPageOffersBack(ContextWith(kAppDir | SetupHeader::kDisableDirPage, false, false, false)));
  EXPECT_FALSE(ReadyPageOffersBack(ContextWith(
      kAppDir | SetupHeader::kDisableDirPage | SetupHeader::kDisableProgramGroupPage, true, true, true)));
}

TEST(WizardPages, NotebookPagesOfEachLogicalPage) {
  const PageNotebooks expected[] = {{0, 0}, {1, -1}, {2, -1}, {0, 1}, {0, 2}, {0, 3}, {3, -1}, {0, 4}};
  // The expected table is indexed by logical page, so it must hold kWizardPageCount entries in
  // enum order.
  for (int page = 0; page < kWizardPageCount; ++page) {
    EXPECT_EQ(NotebooksOfPage(page).outer, expected[page].outer) << page;
    EXPECT_EQ(NotebooksOfPage(page).inner, expected[page].inner) << page;
  }
}

}  // namespace
}  // namespace setup
