/*
 * Checks the wizard as the main window builds it. The Wizard fixture reads the platform and system
 * directories of a fresh TestRoot and fills a fixed header, size and icons flag. It then creates
 * and shows a TMainForm, then a TWizardForm on the same ScriptedApp, so that the first-show code
 * runs. The tests cover the first-show defaults, how the directory and group pages keep their
 * controls in step, each page's caption, buttons, click label and focus, the texts for each
 * Windows version, and Next, Back, Cancel and close. ScriptedApp answers message boxes from its
 * script and records pages and message boxes in a transcript that the tests compare word for word.
 */
#include "setup/wizard/wizard_form.h"

#include <gtest/gtest.h>

#include "setup/app/startup.h"
#include "setup/controls/test_scripted_app.h"
#include "setup/steps/main_form.h"
#include "setup/system/test_root.h"
#include "setup/wizard/wizard_pages.h"

namespace setup {
namespace {

// A wizard over a fresh system root, made the way the main window makes it at step 1.
class Wizard {
 public:
  // The profile chooses the TestRoot's platform. The script lists the answers for message boxes in
  // order.
  explicit Wizard(const std::string& profile = "win95", const std::string& script = "")
      : app_(script), root_(profile) {
    // The platform and directories are read here, before Show, and first show uses them to turn
    // {pf}\Bogwaddle\III into C:\Program Files\Bogwaddle\III.
    ReadPlatform(context, root_.sys());
    FindSystemDirectories(context, root_.sys());
    SetupHeader& h = context.Data.Header;
    h.AppName = "Bogwaddle III";
    h.AppVerName = "Bogwaddle III 1.0";
    h.DefaultDirName = "{pf}\\Bogwaddle\\III";
    h.DefaultGroupName = "Bogwaddle III";
    // This is an assignment, so only kCreateAppDir is set. Tests add further flags with |=, and
    // one test sets the field to 0 to remove the application directory.
    h.Options1 = SetupHeader::kCreateAppDir;
    // This size gives the "1.6 MB" that the disk space label test expects.
    context.TotalSize = 1572865;
    context.HasIcons = true;
  }
  // The wizard is destroyed first because it holds a reference to the main form.
  ~Wizard() {
    wizard_.reset();
    main_.reset();
  }
  // Makes the wizard and shows it (its first show).
  TWizardForm& Show() {
    // The main form is created and shown before the wizard, as at step 1. The wizard takes
    // root_.sys() directly, so context.Sys does not need to be set.
    main_ = std::make_unique<TMainForm>(app_.App(), context, StepEntryPoints{});
    main_->Show();
    wizard_ = std::make_unique<TWizardForm>(app_.App(), *main_, context, root_.sys());
    wizard_->Show();
    return *wizard_;
  }
  TWizardForm& W() { return *wizard_; }
  TMainForm& Main() { return *main_; }
  System& Sys() { return root_.sys(); }
  TestRoot& Root() { return root_; }
  std::string Transcript() { return app_.Transcript(); }
  bool ScriptUsed() { return app_.ScriptUsed(); }
  // The result of FindAs is dereferenced without a check, so the name must belong to one of the
  // wizard's buttons.
  ui::Button& Button(const char* name) { return *wizard_->FindAs<ui::Button>(name); }
  // This returns an empty name when the wizard has no active control.
  std::string Focused() {
    ui::Control* c = wizard_->ActiveControl();
    return c ? c->Name() : "";
  }

  // The context is public so that tests can change it before Show. A change made after Show
  // reaches only code that reads the context later, such as SetButtons.
  SetupContext context;

 private:
  ScriptedApp app_;
  TestRoot root_;
  std::unique_ptr<TMainForm> main_;
  std::unique_ptr<TWizardForm> wizard_;
};

// Drive D is mapped to a folder inside the test root, with the given subfolder created inside it.
// The ASSERT can end only this helper, not the test that called it.
void MapDriveD(TestRoot& root, const std::string& folder) {
  DriveInfo d;
  d.letter = 'D';
  d.hostPath = root.Dir() / "drive_d";
  d.label = "GAMES";
  std::filesystem::create_directories(d.hostPath / folder);
  ASSERT_TRUE(root.sys().drives().MapDrive(d));
}

// C:\Program Files exists but Bogwaddle does not, so the list stops at the deepest folder that
// exists. NoIconsCheck is hidden without kAllowNoIcons, and the first show records exactly one
// page.
TEST(WizardFirstShow, TheDefaultDirectoryAndItsDeepestExistingFolder) {
  Wizard w;
  TWizardForm& f = w.Show();
  EXPECT_EQ(f.DirEdit().Text(), "C:\\Program Files\\Bogwaddle\\III");
  EXPECT_EQ(f.DirList().Directory(), "C:\\Program Files");
  EXPECT_EQ(f.DriveList().Drive(), 'C');
  EXPECT_EQ(f.GroupEdit().Text(), "Bogwaddle III");
  EXPECT_FALSE(f.NoIconsCheck().Visible());
  EXPECT_EQ(f.CurPage(), kWelcomePage);
  EXPECT_EQ(f.Caption(), "Welcome");
  EXPECT_EQ(w.Transcript(), "page 0 \"Welcome\"\n");

  // With the first folder there, the list goes one deeper; a second show changes nothing.
  Wizard deeper;
  ASSERT_TRUE(deeper.Sys().files().CreateDirectory("C:\\Program Files\\Bogwaddle"));
  deeper.context.Data.Header.Options1 |= SetupHeader::kAllowNoIcons;
  TWizardForm& g = deeper.Show();
  EXPECT_EQ(g.DirList().Directory(), "C:\\Program Files\\Bogwaddle");
  EXPECT_TRUE(g.NoIconsCheck().Visible());
  // The changed directory and the single transcript line that survive a hide and a second show
  // prove that the first-show set-up runs only once.
  g.DirEdit().SetText("C:\\Elsewhere");
  g.Hide();
  g.Show();
  EXPECT_EQ(g.DirEdit().Text(), "C:\\Elsewhere");
  EXPECT_EQ(deeper.Transcript(), "page 0 \"Welcome\"\n");
}

// /DIR and /GROUP take the place of the defaults. Since D:\Apps\Bog does not exist, the list stops
// at D:\Apps on drive D.
TEST(WizardFirstShow, DirAndGroupFromTheCommandLineUnlessTheirPagesAreDisabled) {
  {
    Wizard w;
    MapDriveD(w.Root(), "Apps");
    w.context.CmdDir = "D:\\Apps\\Bog";
    w.context.CmdGroup = "Fishing";
    TWizardForm& f = w.Show();
    EXPECT_EQ(f.DirEdit().Text(), "D:\\Apps\\Bog");
    EXPECT_EQ(f.DirList().Directory(), "D:\\Apps");
    EXPECT_EQ(f.DriveList().Drive(), 'D');
    EXPECT_EQ(f.GroupEdit().Text(), "Fishing");
  }
  {
    Wizard w;
    w.context.CmdDir = "D:\\Apps\\Bog";
    w.context.CmdGroup = "Fishing";
    // With both pages disabled, the command-line values are ignored, even though drive D is not
    // mapped in this case.
    w.context.Data.Header.Options1 |= SetupHeader::kDisableDirPage | SetupHeader::kDisableProgramGroupPage;
    TWizardForm& f = w.Show();
    EXPECT_EQ(f.DirEdit().Text(), "C:\\Program Files\\Bogwaddle\\III");
    EXPECT_EQ(f.GroupEdit().Text(), "Bogwaddle III");
  }
  {
    // Without an application directory the Windows directory stands in, /DIR= or not.
    Wizard w;
    w.context.CmdDir = "D:\\Apps\\Bog";
    // Clearing Options1 removes kCreateAppDir, so C:\WINDOWS is used whether or not /DIR was
    // given.
    w.context.Data.Header.Options1 = 0;
    EXPECT_EQ(w.Show().DirEdit().Text(), "C:\\WINDOWS");
  }
}

// DirEdit is always the list's folder plus the last part of the default directory ("III"). At a
// root only one backslash separates them, and a change of drive restarts at that drive's root.
TEST(WizardDirectoryPage, TheListAndTheDriveBoxFillTheDirectoryBox) {
  Wizard w;
  MapDriveD(w.Root(), "Games");
  TWizardForm& f = w.Show();
  f.DirList().SetDirectory("C:\\WINDOWS");
  EXPECT_EQ(f.DirEdit().Text(), "C:\\WINDOWS\\III");
  f.DirList().SetDirectory("C:\\");
  EXPECT_EQ(f.DirEdit().Text(), "C:\\III");  // a root keeps one backslash
  std::string error;
  ASSERT_TRUE(f.DriveList().SetScriptValue("d", &error)) << error;
  EXPECT_EQ(f.DirList().Directory(), "D:\\");
  EXPECT_EQ(f.DirEdit().Text(), "D:\\III");
  ASSERT_TRUE(f.DirList().ScriptDoubleClick("games", &error)) << error;
  EXPECT_EQ(f.DirEdit().Text(), "D:\\Games\\III");
}

// Typing in the group box selects the list item that matches regardless of case ("GAMES" selects
// Games). A partial name ("Gam") clears the selection, and a click in the list copies the item
// into the box. Ticking NoIconsCheck disables and greys both and clears the selection, and a
// second tick restores them.
TEST(WizardGroupPage, TheBoxAndTheListFollowEachOtherAndNoIconsDisablesBoth) {
  Wizard w;
  w.context.Data.Header.Options1 |= SetupHeader::kAllowNoIcons;
  const std::string programs = "C:\\WINDOWS\\Start Menu\\Programs";
  ASSERT_TRUE(w.Sys().files().DirectoryExists(programs));
  ASSERT_TRUE(w.Sys().files().CreateDirectory(programs + "\\Fishing"));
  ASSERT_TRUE(w.Sys().files().CreateDirectory(programs + "\\Games"));
  TWizardForm& f = w.Show();
  ui::ListBox& list = f.GroupList();
  ASSERT_GE(list.IndexOf("Fishing"), 0);
  EXPECT_EQ(list.ItemIndex(), -1);
  f.GroupEdit().SetText("GAMES");
  EXPECT_EQ(list.ItemIndex(), list.IndexOf("Games"));
  f.GroupEdit().SetText("Gam");
  EXPECT_EQ(list.ItemIndex(), -1);
  list.UserSelect(list.IndexOf("Fishing"));
  EXPECT_EQ(f.GroupEdit().Text(), "Fishing");
  EXPECT_EQ(list.ItemIndex(), list.IndexOf("Fishing"));

  f.NoIconsCheck().Click();
  EXPECT_FALSE(f.GroupEdit().Enabled());
  EXPECT_FALSE(list.Enabled());
  EXPECT_EQ(list.ItemIndex(), -1);
  EXPECT_EQ(f.GroupEdit().Color(), ui::kButtonFace);
  f.NoIconsCheck().Click();
  EXPECT_TRUE(f.GroupEdit().Enabled());
  EXPECT_TRUE(list.Enabled());
  EXPECT_EQ(list.Color(), ui::kWindowColor);
}

// The table is indexed by logical page number. Calling SetCurPage directly bypasses the skipping
// that NextPage does, so every page is reached even though the texts are set.
TEST(WizardPageSetUp, CaptionsButtonsClickLabelAndFocusOfEachPage) {
  Wizard w;
  w.context.Data.LicenseText = "Terms";
  w.context.Data.InfoBeforeText = "Before";
  w.context.Data.InfoAfterText = "After";
  w.context.Data.Header.Options1 |= SetupHeader::kAllowNoIcons;
  TWizardForm& f = w.Show();
  struct Case {
    const char* caption;
    bool back, cancel;
    const char* next;
    const char* cancelCaption;
    bool clickText;
    const char* focus;
  } cases[] = {
      {"Welcome", false, true, "&Next >", "Cancel", false, "NextButton"},
      {"License Agreement", true, true, "&Yes", "&No", true, "LicenseMemo"},
      {"Information", true, true, "&Next >", "Cancel", true, "InfoBeforeMemo"},
      {"Select Destination Directory", true, true, "&Next >", "Cancel", true, "DirEdit"},
      {"Select Program Group", true, true, "&Next >", "Cancel", true, "GroupEdit"},
      {"Ready to Install", true, true, "&Install", "Cancel", false, "NextButton"},
      {"Information", false, false, "&Next >", "Cancel", true, "InfoAfterMemo"},
      {"Setup Completed", true, false, "&Finish", "Cancel", false, "NextButton"},
  };
  for (int page = 0; page < kWizardPageCount; ++page) {
    SCOPED_TRACE(page);
    const Case& c = cases[page];
    f.SetCurPage(page);
    EXPECT_EQ(f.Caption(), c.caption);
    EXPECT_EQ(w.Button("BackButton").Visible(), c.back);
    EXPECT_EQ(w.Button("BackButton").Caption(), "< &Back");
    EXPECT_EQ(w.Button("CancelButton").Visible(), c.cancel);
    EXPECT_EQ(w.Button("NextButton").Caption(), c.next);
    EXPECT_EQ(w.Button("CancelButton").Caption(), c.cancelCaption);
    EXPECT_EQ(f.ClickLabel().Caption(),
              c.clickText ? "Click Next to continue, or Cancel to exit Setup." : "");
    EXPECT_EQ(w.Focused(), c.focus);
    const PageNotebooks books = NotebooksOfPage(page);
    EXPECT_EQ(f.Notebook1().PageIndex(), books.outer);
    if (books.inner >= 0) {
      EXPECT_EQ(f.Notebook2().PageIndex(), books.inner);
    }
  }
  // The group page focuses the "no icons" box when it is ticked.
  f.NoIconsCheck().SetChecked(true);
  f.SetCurPage(kSelectProgramGroupPage);
  EXPECT_EQ(w.Focused(), "NoIconsCheck");
  // The finished page: no Back without an information-after text; the readme box or the
  // selected restart button takes the focus.
  w.context.Data.InfoAfterText.clear();
  f.SetCurPage(kFinishedPage);
  EXPECT_FALSE(w.Button("BackButton").Visible());
  // The focus order on the finished page: the readme box if visible, then Yes if visible and
  // checked, then No if visible and checked, and otherwise Next.
  f.ShowReadmeCheck().SetVisible(true);
  f.SetCurPage(kFinishedPage);
  EXPECT_EQ(w.Focused(), "ShowReadmeCheck");
  f.ShowReadmeCheck().SetVisible(false);
  f.YesRadio().SetVisible(true);
  f.NoRadio().SetVisible(true);
  f.NoRadio().SetChecked(true);
  f.SetCurPage(kFinishedPage);
  EXPECT_EQ(w.Focused(), "NoRadio");
  f.YesRadio().SetChecked(true);
  f.SetCurPage(kFinishedPage);
  EXPECT_EQ(w.Focused(), "YesRadio");
}

TEST(WizardTexts, TagsAndTheWordsOfEachWindowsVersion) {
  Wizard w95("win95");
  TWizardForm& f = w95.Show();
  auto caption = [&f](const char* name) { return f.Find(name)->Caption(); };
  EXPECT_EQ(caption("SelectFolderLabel"),
            "Select the folder you would like Setup to install Bogwaddle III to:");
  EXPECT_EQ(caption("IconsLabel"), "Setup will add the program's icons to the following Start Menu group.");
  EXPECT_EQ(caption("DiskSpaceLabel"), "The program requires at least 1.6 MB of disk space.");
  EXPECT_EQ(caption("LicenseLabel2"),
            "Do you accept all the terms of the preceding License Agreement? If you choose No, Setup will "
            "close. To "
            "install Bogwaddle III, you must accept this agreement.");
  EXPECT_EQ(
      caption("WelcomeBox"),
      "Welcome to the Bogwaddle III setup program. This will install Bogwaddle III 1.0 on your "
      "computer.\r\n\r\n"
      "It is strongly recommended that you close all other applications you have running before continuing. "
      "This will help prevent any conflicts during the installation process.\r\n\r\nClick Next to continue, "
      "or Cancel to exit Setup.");
  EXPECT_EQ(caption("ReadyLabel"),
            "Setup is now ready to begin installing Bogwaddle III on your computer.\r\n\r\nClick Install to "
            "continue "
            "with the installation, or click Back if you want to review or change any settings.");
  EXPECT_EQ(
      caption("FinishedLabel"),
      "Setup has finished installing Bogwaddle III on your computer. The application may be launched by "
      "selecting the installed icons.\r\n\r\nClick Finish to exit Setup.");
  EXPECT_EQ(caption("NoIconsCheck"), "Don't create any icons");
  EXPECT_EQ(caption("YesRadio"), "&Yes, restart the computer now");
  EXPECT_EQ(caption("NoRadio"), "&No, I will restart the computer later");
  EXPECT_EQ(caption("ShowReadmeCheck"), "Yes, I would like to view the README file");
  EXPECT_TRUE(f.ShowReadmeCheck().Checked());
  EXPECT_TRUE(f.YesRadio().Checked());

  // Under nt351, with HasIcons false, the finished text loses its icons sentence and the ready
  // text loses its advice about Back.
  Wizard nt("nt351");
  nt.context.HasIcons = false;
  nt.context.Data.Header.Options1 |= SetupHeader::kDisableDirPage;
  TWizardForm& g = nt.Show();
  EXPECT_EQ(g.Find("SelectFolderLabel")->Caption(),
            "Select the directory you would like Setup to install Bogwaddle III to:");
  EXPECT_EQ(g.Find("IconsLabel")->Caption(),
            "Setup will add the program's icons to the following Program Manager group.");
  EXPECT_EQ(g.ReadyLabel().Caption(),
            "Setup is now ready to begin installing Bogwaddle III on your computer.\r\n\r\nClick Install to "
            "continue "
            "with the installation.");
  EXPECT_EQ(
      g.FinishedLabel().Caption(),
      "Setup has finished installing Bogwaddle III on your computer.\r\n\r\nClick Finish to exit Setup.");
}

TEST(WizardButtons, NextValidatesBackSkipsAndInstallHandsOverToTheMainWindow) {
  // The one "ok" answers the single full-path warning that this run raises.
  Wizard w("win95", "msgbox ok\n");
  TWizardForm& f = w.Show();
  // With no licence or information texts, Next on the welcome page skips straight to the directory
  // page.
  w.Button("NextButton").Click();
  EXPECT_EQ(f.CurPage(), kSelectDirPage);  // no licence or information texts
  f.DirEdit().SetText("  C:\\  ");
  w.Button("NextButton").Click();
  EXPECT_EQ(f.CurPage(), kSelectDirPage);  // "full path" warning, answered
  EXPECT_EQ(f.DirEdit().Text(), "C:\\");   // trimmed and written back
  // A trailing backslash is removed and the path is accepted.
  f.DirEdit().SetText("C:\\Games\\Bog\\");
  w.Button("NextButton").Click();
  EXPECT_EQ(f.DirEdit().Text(), "C:\\Games\\Bog");
  EXPECT_EQ(f.CurPage(), kSelectProgramGroupPage);
  // The literal is \\Games\\, and validation strips the backslashes to leave "Games".
  f.GroupEdit().SetText("\\\\Games\\\\");
  w.Button("NextButton").Click();
  EXPECT_EQ(f.GroupEdit().Text(), "Games");
  EXPECT_EQ(f.CurPage(), kReadyPage);
  // Back skips the same empty pages: Ready goes to the group page, then the directory page, then
  // Welcome.
  w.Button("BackButton").Click();
  w.Button("BackButton").Click();
  EXPECT_EQ(f.CurPage(), kSelectDirPage);
  w.Button("BackButton").Click();
  EXPECT_EQ(f.CurPage(), kWelcomePage);
  f.SetCurPage(kReadyPage);
  // Install on the Ready page hides the wizard and marks it as closed by the program. Restoring
  // the application afterwards does not show it again.
  w.Button("NextButton").Click();
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(f.ClosedByProgram());
  // Minimising and restoring the application does not bring it back.
  w.Main().App().Minimize();
  w.Main().App().Restore();
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(w.ScriptUsed());
  EXPECT_EQ(w.Transcript(),
            "page 0 \"Welcome\"\npage 3 \"Select Destination Directory\"\n"
            "msgbox \"You must enter a full path with drive letter; for example:\\r\\nC:\\\\APP\" "
            "caption=\"Error\" "
            "kind=warning buttons=ok -> ok\n"
            "page 4 \"Select Program Group\"\npage 5 \"Ready to Install\"\npage 4 \"Select Program Group\"\n"
            "page 3 \"Select Destination Directory\"\npage 0 \"Welcome\"\npage 5 \"Ready to Install\"\n");
}

// The script answers "no", "no", then "yes". The first Cancel and the close box are refused by the
// main window, and the second Cancel is accepted, which hides both windows. The count of three
// "Exit Setup" boxes shows that each attempt asks exactly once.
TEST(WizardButtons, CancelAndTheCloseBoxAskTheMainWindow) {
  Wizard w("win95", "msgbox no\nmsgbox no\nmsgbox yes\n");
  TWizardForm& f = w.Show();
  w.Button("CancelButton").Click();
  EXPECT_TRUE(f.Visible());
  EXPECT_TRUE(f.Close() == false);
  EXPECT_TRUE(f.Visible());
  w.Button("CancelButton").Click();
  EXPECT_FALSE(f.Visible());
  EXPECT_FALSE(w.Main().Visible());
  const std::string t = w.Transcript();
  size_t questions = 0;
  // Each search starts one past the previous match, so every occurrence is counted once.
  for (size_t at = t.find("caption=\"Exit Setup\""); at != std::string::npos;
       at = t.find("caption=\"Exit Setup\"", at + 1))
    ++questions;
  EXPECT_EQ(questions, 3u);
}

}  // namespace
}  // namespace setup
