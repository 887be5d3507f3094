// End-to-end runs of `setup` in script mode against temporary system roots, with setups
// compiled by `setupc`.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/setup_support/host_support.h"
#include "tests/setup_support/setup_run_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace setup::testing;

// Passes "setup-e2e" to SetupRunTest. Compile, RunDataSetup, Transcript and dir_ come from that
// base.
class SetupRun : public SetupRunTest {
 protected:
  SetupRun() : SetupRunTest("setup-e2e") {}

  // A setup script with `setupKeys` added to [setup] and `more` after it.
  std::string Script(const std::string& setupKeys = "", const std::string& more = "") {
    // setupKeys lands inside [setup] before the first entry section. more follows the last icon,
    // so extra [[...]] entries add to the one directory, two files and one icon here.
    return "[setup]\n"
           "app_name = \"Quiet Test\"\n"
           "app_notice = \"Test notice\"\n"
           "default_dir_name = '{pf}\\Quiet Test'\n"
           "default_group_name = \"Quiet Test\"\n" +
           setupKeys +
           "\n[[dirs]]\nname = '{app}\\Data'\n"
           "\n[[files]]\nsource = \"src/GAME.EXE\"\ndest = '{app}\\GAME.EXE'\n"
           "\n[[files]]\nsource = \"src/README.TXT\"\ndest_dir = '{app}'\nis_readme = true\n"
           "\n[[icons]]\nname = '{group}\\Quiet Test'\nfilename = '{app}\\GAME.EXE'\n" +
           more;
  }

  // Runs the setup in data/ with a script; returns the exit code.
  int RunSetup(const std::string& profile, const std::string& script,
               std::vector<std::string> windowsArgs = {}) {
    // The caller's arguments come first, then the profile and headless flags; this is the order
    // the /SL runs below rely on.
    std::vector<std::string> args = std::move(windowsArgs);
    args.insert(args.end(), {"--profile", profile, "--headless"});
    return RunDataSetup(script, args);
  }
};

// The transcript line of the exit question raised by Cancel, up to the arrow; each use appends the
// button that was picked.
const std::string kExitQuestion =
    "msgbox \"Setup is not complete. If you quit now, the program will not be installed.\\r\\n\\r\\nYou may "
    "run the "
    "Setup program again at another time to complete the installation.\\r\\n\\r\\nExit Setup?\" "
    "caption=\"Exit "
    "Setup\" kind=confirmation buttons=yes,no default=no -> ";

// The transcript line of an error box answered with OK.
std::string ErrorBox(const std::string& text) {
  return "msgbox \"" + text + "\" caption=\"Error\" kind=error buttons=ok -> ok\n";
}

TEST_F(SetupRun, ACompiledSetupStartsWithItsEntriesAndCleansUp) {
  // The README is only for Windows 95 and 98 (not NT), and the icon only below 4.10.
  Compile(Script(
      "",
      "\n[[files]]\nsource = \"src/README.TXT\"\ndest = '{app}\\NT.TXT'\nmin_windows = \"0\"\n"
      "\n[[icons]]\nname = '{group}\\Old'\nfilename = '{app}\\GAME.EXE'\nonly_below_windows = \"4.10\"\n"));
  // The first Cancel is answered no, so the wizard stays on its page; the second is answered yes,
  // and setup ends with code 2.
  EXPECT_EQ(RunSetup("win98", "click CancelButton\nmsgbox no\nclick CancelButton\nmsgbox yes\n"), 2);
  // On win98 (4.1) the file with min_windows "0" and the icon only below 4.10 are both left out,
  // giving files=2 and icons=1.
  EXPECT_EQ(Transcript(),
            "started \"Quiet Test\" windows=4.1 dirs=1 files=2 icons=1 ini=0 registry=0 installdelete=0 "
            "uninstalldelete=0 run=0 uninstallrun=0 total=30\npage 0 \"Welcome\"\n" +
                kExitQuestion + "no\n" + kExitQuestion + "yes\nexit 2\n");
  // The private temporary folder is gone again.
  const fs::path temp = dir_ / "root" / "drive_c" / "WINDOWS" / "TEMP";
  ASSERT_TRUE(fs::is_directory(temp));
  // The ASSERT above ends the test first when TEMP is missing, because fs::is_empty throws on a
  // path that does not exist.
  EXPECT_TRUE(fs::is_empty(temp));

  // The same setup on NT 4.0 (a new root: a root keeps the profile it was made with).
  fs::remove_all(dir_ / "root");
  EXPECT_EQ(RunSetup("nt40", "click CancelButton\nmsgbox yes\n"), 2);
  // NT 4.0 keeps both version-limited entries, so the counts become files=3 and icons=2.
  EXPECT_EQ(Transcript().substr(0, Transcript().find('\n')),
            "started \"Quiet Test\" windows=nt4.0 dirs=1 files=3 icons=2 ini=0 registry=0 installdelete=0 "
            "uninstalldelete=0 run=0 uninstallrun=0 total=40");
}

TEST_F(SetupRun, DamagedOrMissingSetupDataGivesItsMessage) {
  struct Case {
    const char* name;
    void (*damage)(const fs::path& setup0);
    const char* message;
  } cases[] = {
      {"signature",
       [](const fs::path& p) {
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         // in|out opens the file without truncating it, so this overwrites only the first byte,
         // where the signature starts.
         f.put('Q');
       },
       "The setup files are corrupted, or are incompatible with this version of Setup. Please correct the "
       "problem "
       "or obtain a new copy of the program."},
      {"block",
       [](const fs::path& p) {
         std::string bytes = ReadHostFile(p);
         bytes[bytes.size() - 3] ^= 0x55;  // inside the last record block
         WriteHostFile(p, bytes);
       },
       "The setup files are corrupted. Please obtain a new copy of the program."},
      {"missing", [](const fs::path& p) { fs::remove(p); },
       "The file SETUP.0 is missing from the installation directory. Please correct the problem or obtain a "
       "new "
       "copy of the program."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Compile(Script());
    // The setup is compiled afresh for each case, so each damage starts from an intact SETUP.0.
    c.damage(dir_ / "data" / "SETUP.0");
    // Every kind of damage ends start-up with one error box and code 1, before any page shows.
    EXPECT_EQ(RunSetup("win95", "msgbox ok\n"), 1);
    EXPECT_EQ(Transcript(), ErrorBox(c.message) + "exit 1\n");
  }
}

TEST_F(SetupRun, AHeaderVersionRangeThatExcludesTheProfileEndsStartUp) {
  struct Case {
    const char* keys;
    const char* profile;
    const char* message;
  } cases[] = {
      {"min_windows = \"4.10\"\n", "win95", "This program requires Windows version 4.1 or later."},
      {"min_nt = \"0\"\n", "nt40", "This program will not run on Windows NT."},
      {"min_windows = \"0\"\n", "win98", "This program must be run on Windows NT."},
      {"min_nt = \"4.0\"\n", "nt351", "This program requires Windows NT version 4.0 or later."},
      {"only_below_windows = \"4.10\"\n", "win98",
       "This program cannot be installed on Windows version 4.1 or later."},
      {"only_below_nt = \"4.0\"\n", "nt40",
       "This program cannot be installed on Windows NT version 4.0 or later."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    // The profile changes from case to case, so each run needs a fresh root.
    fs::remove_all(dir_ / "root");
    Compile(Script(c.keys));
    EXPECT_EQ(RunSetup(c.profile, "msgbox ok\n"), 1);
    EXPECT_EQ(Transcript(), ErrorBox(c.message) + "exit 1\n");
  }
  // Inside the range it starts.
  fs::remove_all(dir_ / "root");
  Compile(Script("only_below_windows = \"4.10\"\n"));
  // win95 is Windows 4.0, below 4.10, so the range admits it and the Cancel/yes script ends with
  // 2.
  EXPECT_EQ(RunSetup("win95", "click CancelButton\nmsgbox yes\n"), 2);
}

TEST_F(SetupRun, LoaderModeReadsTheSetupFromOneFile) {
  WriteHostFile(dir_ / "setup.toml", Script());
  fs::create_directories(dir_ / "dist");
  const std::string loader = (dir_ / "dist" / "quiet.bin").string();
  // setupc packs the whole setup into the one loader file and prints the command line that starts
  // it.
  const std::string command =
      BuiltFile("bin/setupc") + " " + (dir_ / "setup.toml").string() + " --loader " + loader;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string printed;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) printed += buffer;
  // pclose returns the command's exit status; a failure shows everything setupc printed.
  ASSERT_EQ(::pclose(pipe), 0) << printed;
  // setupc prints: setup /SL "FILE" HEADER DATA
  const size_t at = printed.find("/SL \"");
  ASSERT_NE(at, std::string::npos) << printed;
  // Skips past the closing quote of the file name; the next two whitespace-separated words are
  // HEADER and DATA.
  std::istringstream rest(printed.substr(printed.find('"', at + 5) + 1));
  std::string header, data;
  rest >> header >> data;
  // The program lies elsewhere: no SETUP.0 beside it.
  fs::create_directories(dir_ / "data");
  // Only the program is linked into data/, with no SETUP.0 beside it, so a successful start proves
  // the loader file was read.
  LinkSetupProgram(dir_ / "data");
  EXPECT_EQ(RunSetup("win95", "click CancelButton\nmsgbox yes\n", {"/SL", loader, header, data}), 2);
  // rfind from position 0 matches only at the start, so this checks that the transcript begins
  // with the started line.
  EXPECT_EQ(Transcript().rfind("started \"Quiet Test\"", 0), 0u) << Transcript();

  // A number that is not one reaches the outermost handler, which adds the full stop.
  EXPECT_EQ(RunSetup("win95", "msgbox ok\n", {"/SL", loader, "12x", data}), 1);
  EXPECT_EQ(Transcript(), ErrorBox("'12x' is not a valid integer value.") + "exit 1\n");
  // With fewer than four parameters "/SL" is ignored, and SETUP.0 must lie beside setup.
  EXPECT_EQ(RunSetup("win95", "msgbox ok\n", {"/SL", loader, header}), 1);
  // The missing-file error shows that setup looked beside itself rather than in the loader file.
  EXPECT_NE(Transcript().find("The file SETUP.0 is missing"), std::string::npos);
}

TEST_F(SetupRun, ScriptsThatDoNotAnswerStopTheRun) {
  Compile(Script());
  // The exit question is left unanswered.
  EXPECT_EQ(RunSetup("win95", "click CancelButton\n"), 3);
  std::string t = Transcript();
  EXPECT_NE(t.find("stop \"the script ended before the message box \\\"Setup is not complete."),
            std::string::npos)
      << t;
  // The transcript must end with exactly "exit 3" and its newline, the last 7 characters.
  EXPECT_EQ(t.substr(t.size() - 7), "exit 3\n");
  // The script ends while the wizard waits for a click.
  EXPECT_EQ(RunSetup("win95", ""), 4);
  t = Transcript();
  // Running out of script while the wizard waits for a click ends with code 4, not 3.
  EXPECT_NE(t.find("stop \"the script ended while setup waited for input\"\nexit 4\n"), std::string::npos)
      << t;
  // A command for a control that is not there.
  EXPECT_EQ(RunSetup("win95", "click FinishButton\n"), 3);
  // The stop message names the script line and the command that failed.
  EXPECT_NE(Transcript().find("script line 1 (click FinishButton)"), std::string::npos);
  // Even a stopped run removes its temporary folder.
  EXPECT_TRUE(fs::is_empty(dir_ / "root" / "drive_c" / "WINDOWS" / "TEMP"));
}

TEST_F(SetupRun, TheAboutBoxAndTheBackgroundScreenshot) {
  Compile(Script("back_color = \"#008000\"\n"));
  const std::string shot = (dir_ / "main.png").string();
  // F1 opens the About box; the screenshot is taken once it has been closed with OK.
  EXPECT_EQ(RunSetup("win95", "key F1\nmsgbox ok\nscreenshot " + shot + "\nclick CancelButton\nmsgbox yes\n"),
            2);
  EXPECT_NE(Transcript().find("caption=\"About Setup\" kind=information buttons=ok -> ok\n"),
            std::string::npos);
  const std::string png = ReadHostFile(shot);
  ASSERT_GT(png.size(), 100u);
  // A PNG file's signature holds the letters "PNG" at bytes 1 to 3.
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

}  // namespace
