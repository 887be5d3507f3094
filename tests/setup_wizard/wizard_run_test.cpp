// End-to-end runs of `setup` through the wizard in script mode, against temporary system
// roots, with setups compiled by `setupc`.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/setup_support/host_support.h"
#include "tests/setup_support/setup_run_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace setup::testing;

// The exact transcript line of the exit question, up to its answer. Tests append "yes" or "no" and
// the next line to check both the answer and what followed it.
const std::string kExitQuestion =
    "msgbox \"Setup is not complete. If you quit now, the program will not be installed.\\r\\n\\r\\nYou may "
    "run the "
    "Setup program again at another time to complete the installation.\\r\\n\\r\\nExit Setup?\" "
    "caption=\"Exit "
    "Setup\" kind=confirmation buttons=yes,no default=no -> ";

class WizardRun : public SetupRunTest {
 protected:
  WizardRun() : SetupRunTest("setup-wizard") {}
  // Set in this process so that every spawned setup inherits it through RunProgram's copy of the
  // environment.
  void SetUp() override {
    SetupRunTest::SetUp();
    // The README is opened by a viewer that does nothing.
    ::setenv("QSETUP_OPENER", "true", 1);
  }
  // Unset before the base teardown so other tests in the same binary do not inherit the opener.
  void TearDown() override {
    ::unsetenv("QSETUP_OPENER");
    SetupRunTest::TearDown();
  }

  // A setup script: a program, its README and an icon, with `setupKeys` added to [setup].
  std::string Script(const std::string& setupKeys = "") {
    // `setupKeys` is inserted before the first [[files]] table so its keys land in the [setup]
    // table.
    return "[setup]\n"
           "app_name = \"Quiet Test\"\n"
           "app_ver_name = \"Quiet Test 2.0\"\n"
           "default_dir_name = '{pf}\\Quiet Test'\n"
           "default_group_name = \"Quiet Test\"\n"
           "uninstallable = false\n" +
           setupKeys +
           "\n[[files]]\nsource = \"src/GAME.EXE\"\ndest = '{app}\\GAME.EXE'\n"
           "\n[[files]]\nsource = \"src/README.TXT\"\ndest_dir = '{app}'\nis_readme = true\n"
           "\n[[icons]]\nname = '{group}\\Quiet Test'\nfilename = '{app}\\GAME.EXE'\n";
  }

  // Runs the setup on a fresh root with a script; returns the exit code.
  int RunSetup(const std::string& profile, const std::string& script,
               std::vector<std::string> windowsArgs = {}) {
    // Each run starts with no root, and the profile goes last, after any Windows arguments.
    fs::remove_all(dir_ / "root");
    std::vector<std::string> args = std::move(windowsArgs);
    args.insert(args.end(), {"--profile", profile});
    return RunDataSetup(script, args);
  }

  // Reads only the latest run, since the transcript file is rewritten by each run.
  std::vector<std::string> Pages() { return LinesStarting(Transcript(), "page "); }
  fs::path DriveC() { return dir_ / "root" / "drive_c"; }
};

TEST_F(WizardRun, EveryPageInOrderWithBackAndNextThenTheReadme) {
  Compile(Script(
      "license_text = \"You may fish.\"\ninfo_before_text = \"Before.\"\ninfo_after_text = \"After.\"\n"));
  const int code = RunSetup("win95",
                            "click NextButton\n"    // welcome
                            "click NextButton\n"    // licence: Yes
                            "click NextButton\n"    // information
                            "click NextButton\n"    // directory
                            "click BackButton\n"    // back to the directory
                            "click NextButton\n"    // directory again
                            "click NextButton\n"    // group
                            "click NextButton\n"    // ready: Install
                            "click NextButton\n"    // information after
                            "click NextButton\n");  // finished: the README box is ticked
  EXPECT_EQ(code, 0) << Transcript();
  // Back on the group page (4) returns to the directory page (3), so the sequence 3, 4 appears
  // twice. Page 6 is the information-after page.
  EXPECT_EQ(Pages(), (std::vector<std::string>{
                         "page 0 \"Welcome\"",
                         "page 1 \"License Agreement\"",
                         "page 2 \"Information\"",
                         "page 3 \"Select Destination Directory\"",
                         "page 4 \"Select Program Group\"",
                         "page 3 \"Select Destination Directory\"",
                         "page 4 \"Select Program Group\"",
                         "page 5 \"Ready to Install\"",
                         "page 6 \"Information\"",
                         "page 7 \"Setup Completed\"",
                     }));
  // The default directory and group were taken, and the README was opened.
  EXPECT_TRUE(fs::exists(DriveC() / "Program Files" / "Quiet Test" / "GAME.EXE"));
  EXPECT_TRUE(fs::exists(DriveC() / "WINDOWS" / "Start Menu" / "Programs" / "Quiet Test" / "Quiet Test.lnk"));
  // The viewer "true" does nothing, but the opening is still logged as an event in the root.
  EXPECT_NE(ReadHostFile(dir_ / "root" / "events.log").find("open C:\\Program Files\\Quiet Test\\README.TXT"),
            std::string::npos);
  EXPECT_EQ(LinesStarting(Transcript(), "exit").back(), "exit 0");
}

TEST_F(WizardRun, WithoutTextsTheWelcomePageLeadsToTheDirectoryAndTheReadmeCanBeLeftClosed) {
  Compile(Script());
  EXPECT_EQ(
      RunSetup("win95",
               "click NextButton\nclick BackButton\nclick NextButton\nclick NextButton\nclick NextButton\n"
               "click NextButton\nset ShowReadmeCheck 0\nclick NextButton\n"),
      0)
      << Transcript();
  // With no licence or information texts, pages 1 and 2 are skipped both ways: Next from 0 reaches
  // 3 and Back from 3 returns to 0.
  EXPECT_EQ(Pages(),
            (std::vector<std::string>{"page 0 \"Welcome\"", "page 3 \"Select Destination Directory\"",
                                      "page 0 \"Welcome\"", "page 3 \"Select Destination Directory\"",
                                      "page 4 \"Select Program Group\"", "page 5 \"Ready to Install\"",
                                      "page 7 \"Setup Completed\""}));
  // With the box cleared, the event log holds no "open " line at all.
  EXPECT_EQ(ReadHostFile(dir_ / "root" / "events.log").find("open "), std::string::npos);
}

TEST_F(WizardRun, NothingToAskGoesStraightToTheReadyPage) {
  Compile(Script("disable_dir_page = true\ndisable_program_group_page = true\n"));
  EXPECT_EQ(RunSetup("win95",
                     "click NextButton\nclick BackButton\nclick NextButton\nclick NextButton\n"
                     "click NextButton\n"),
            0)
      << Transcript();
  // With both pages disabled, Next from Welcome lands on page 5 and Back returns to 0. The five
  // clicks are Next, Back, Next, Install and Finish.
  EXPECT_EQ(Pages(), (std::vector<std::string>{"page 0 \"Welcome\"", "page 5 \"Ready to Install\"",
                                               "page 0 \"Welcome\"", "page 5 \"Ready to Install\"",
                                               "page 7 \"Setup Completed\""}));
}

TEST_F(WizardRun, CancelAsksTheExitQuestionOnAnyPageBeforeTheInstall) {
  Compile(Script("license_text = \"You may fish.\"\n"));
  // The licence's "No" is the Cancel button; No to the question keeps the wizard.
  EXPECT_EQ(RunSetup("win95",
                     "click NextButton\nclick CancelButton\nmsgbox no\nclick NextButton\n"
                     "click CancelButton\nmsgbox yes\n"),
            2);
  // Answering No stays on the licence page. The later Next accepts it and skips page 2, which has
  // no text.
  EXPECT_EQ(Pages(), (std::vector<std::string>{"page 0 \"Welcome\"", "page 1 \"License Agreement\"",
                                               "page 3 \"Select Destination Directory\""}));
  const std::string t = Transcript();
  // Checks that the No answer is followed directly by the directory page and the Yes answer
  // directly by exit 2.
  EXPECT_NE(t.find(kExitQuestion + "no\npage 3"), std::string::npos) << t;
  EXPECT_NE(t.find(kExitQuestion + "yes\nexit 2\n"), std::string::npos) << t;
  EXPECT_FALSE(fs::exists(DriveC() / "Program Files" / "Quiet Test"));
  // The close box and Escape ask the same.
  EXPECT_EQ(RunSetup("win95", "close WizardForm\nmsgbox no\nkey Escape\nmsgbox yes\n"), 2);
  // The second run asks once for the close box and once for Escape, so there are exactly two
  // boxes.
  EXPECT_EQ(LinesStarting(Transcript(), "msgbox").size(), 2u);
}

TEST_F(WizardRun, AnInvalidDirectoryKeepsThePage) {
  Compile(Script());
  // Trace: "C:\" alone is refused as not a full path, and Q: as a missing drive. The padded,
  // doubled-backslash path ends up as C:\Games\Quiet, and the group "\\Fishing\\" becomes Fishing.
  EXPECT_EQ(RunSetup("win95",
                     "click NextButton\n"
                     "set DirEdit C:\\\n"
                     "click NextButton\nmsgbox ok\n"
                     "set DirEdit Q:\\Games\n"
                     "click NextButton\nmsgbox ok\n"
                     "set DirEdit \"  C:\\\\Games\\\\Quiet\\\\  \"\n"
                     "click NextButton\n"
                     "set GroupEdit \\\\Fishing\\\\\n"
                     "click NextButton\n"
                     "click NextButton\n"
                     "set ShowReadmeCheck 0\nclick NextButton\n"),
            0)
      << Transcript();
  const auto boxes = LinesStarting(Transcript(), "msgbox");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0],
            "msgbox \"You must enter a full path with drive letter; for example:\\r\\nC:\\\\APP\" "
            "caption=\"Error\" "
            "kind=warning buttons=ok -> ok");
  EXPECT_EQ(boxes[1],
            "msgbox \"The drive you selected does not exist. Please select another.\" caption=\"Error\" "
            "kind=warning buttons=ok -> ok");
  // Welcome, directory, group, ready and finished: the refused attempts add no page lines.
  EXPECT_EQ(Pages().size(), 5u);
  EXPECT_TRUE(fs::exists(DriveC() / "Games" / "Quiet" / "GAME.EXE"));
  EXPECT_TRUE(fs::exists(DriveC() / "WINDOWS" / "Start Menu" / "Programs" / "Fishing" / "Quiet Test.lnk"));
}

TEST_F(WizardRun, DirAndGroupFromTheCommandLine) {
  Compile(Script());
  // The options are spelt in different cases, and both are taken.
  EXPECT_EQ(RunSetup("win95",
                     "click NextButton\nclick NextButton\nclick NextButton\nclick NextButton\n"
                     "set ShowReadmeCheck 0\nclick NextButton\n",
                     {"/dir=C:\\Apps\\Quiet", "/GROUP=Fishing Tools"}),
            0)
      << Transcript();
  EXPECT_TRUE(fs::exists(DriveC() / "Apps" / "Quiet" / "GAME.EXE"));
  EXPECT_TRUE(
      fs::exists(DriveC() / "WINDOWS" / "Start Menu" / "Programs" / "Fishing Tools" / "Quiet Test.lnk"));
}

TEST_F(WizardRun, TheRestartChoiceOnTheFinishedPage) {
  Compile(Script("always_restart = true\n"));
  const std::string toFinish = "click NextButton\nclick NextButton\nclick NextButton\nclick NextButton\n";
  // Choosing No leaves no restart line and no restart-requested marker in the root.
  EXPECT_EQ(RunSetup("win95", toFinish + "click NoRadio\nclick NextButton\n"), 0) << Transcript();
  EXPECT_EQ(LinesStarting(Transcript(), "restart").size(), 0u);
  EXPECT_FALSE(fs::exists(dir_ / "root" / "restart-requested"));
  // The README box stays hidden when a restart is due.
  EXPECT_EQ(RunSetup("win95", toFinish + "set ShowReadmeCheck 0\n"), 3);
  EXPECT_NE(Transcript().find("the control ShowReadmeCheck is not visible"), std::string::npos)
      << Transcript();
  // Switching back to Yes gives exactly one restart line.
  EXPECT_EQ(RunSetup("win95", toFinish + "click NoRadio\nclick YesRadio\nclick NextButton\n"), 0)
      << Transcript();
  EXPECT_EQ(LinesStarting(Transcript(), "restart").size(), 1u) << Transcript();
}

TEST_F(WizardRun, ProgramManagerGroupsOnWindowsNt351) {
  Compile(Script());
  // On nt351 the group page lists Program Manager groups; picking Accessories must also fill
  // GroupEdit. "dump WizardForm" writes one control line per control, checked next.
  EXPECT_EQ(RunSetup("nt351",
                     "click NextButton\nclick NextButton\n"
                     "set GroupList Accessories\n"  // a group Program Manager has
                     "dump WizardForm\n"
                     "click NextButton\nclick NextButton\nset ShowReadmeCheck 0\nclick NextButton\n"),
            0)
      << Transcript();
  const std::string t = Transcript();
  const auto edit = LinesStarting(t, "control GroupEdit ");
  ASSERT_EQ(edit.size(), 1u) << t;
  EXPECT_NE(edit[0].find("text=\"Accessories\""), std::string::npos) << edit[0];
  const auto list = LinesStarting(t, "control GroupList ");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_NE(list[0].find("selected=\"Accessories\""), std::string::npos) << list[0];
  EXPECT_NE(t.find("following Program Manager group."), std::string::npos) << t;
  EXPECT_NE(t.find("Select the directory you would like Setup to install Quiet Test to:"), std::string::npos);
}

}  // namespace
