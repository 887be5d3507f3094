// The product installed by the `setup` program in script mode, through its wizard, and
// removed by the installed uninstall program in script mode.
#include <gtest/gtest.h>

#include "tests/setup_install/product_fixture.h"
#include "tests/setup_install/root_snapshot.h"

namespace setup::testing {
namespace {

namespace fs = std::filesystem;

// Welcome, directory, group, ready (Install) and finished (Finish, the README left closed).
constexpr const char* kInstallScript =
    "click NextButton\nclick NextButton\nclick NextButton\nclick NextButton\n"
    "set ShowReadmeCheck 0\nclick NextButton\n";

class ScriptMode : public ProductTest {
 protected:
  // Runs a program of the build (or of a root) in script mode against `root`.
  int RunScripted(const std::string& program, const fs::path& root, const std::string& script,
                  const std::string& name, const std::vector<std::string>& env = {}) {
    return setup::testing::RunScripted(program, root, script, dir_ / (name + ".script"),
                                       dir_ / (name + ".transcript"), {}, env);
  }
  int RunSetup(const fs::path& root, const std::string& script, const std::vector<std::string>& env = {}) {
    return RunScripted((setupDir_ / "setup").string(), root, script, "setup", env);
  }
  std::string Transcript(const std::string& name) { return ReadHostFile(dir_ / (name + ".transcript")); }

  void CompileWithSetup(const std::string& script) {
    ASSERT_NO_FATAL_FAILURE(Compile(script));
    LinkSetupProgram(setupDir_);
  }
};

bool ReplacedSharedFile(const std::string& key) { return key.find("QCOMMON.DLL") != std::string::npos; }

#ifdef B3_UNINS
TEST_F(ScriptMode, SetupInstallsAndUnins000RemovesItAgain) {
  fs::copy_file(B3_UNINS, dir_ / "src" / "unins", fs::copy_options::overwrite_existing);
  CompileWithSetup(Script());
  const fs::path root = MakeRoot("win98");
  const RootSnapshot before = TakeSnapshot(root);

  ASSERT_EQ(RunSetup(root, kInstallScript), 0) << Transcript("setup");
  const std::string t = Transcript("setup");
  EXPECT_EQ(LinesStarting(t, "status "),
            (std::vector<std::string>{
                "status \"Creating directories...\"", "status \"Extracting files...\"",
                "status \"Creating program icons...\"", "status \"Creating INI entries...\"",
                "status \"Creating registry entries...\"", "status \"Saving uninstall information...\""}));
  // The gauge ends full.
  const std::string last = LinesStarting(t, "progress ").back();
  const size_t slash = last.find('/');
  EXPECT_EQ(last.substr(9, slash - 9), last.substr(slash + 1)) << last;
  const fs::path app = HostPath(root, kAppDir);
  EXPECT_EQ(ReadHostFile(app / "GAME.EXE"), kGameScript);
  EXPECT_EQ(ReadHostFile(app / "Data" / "run.log"), "installed\n");

  // The uninstall program asks first, and asks again for the shared file nobody else uses.
  const int code =
      RunScripted((app / "unins000.exe").string(), root, "msgbox yes\nmsgbox yes\nmsgbox ok\n", "unins");
  EXPECT_EQ(code, 0) << Transcript("unins");
  const auto boxes = LinesStarting(Transcript("unins"), "msgbox ");
  ASSERT_EQ(boxes.size(), 3u) << Transcript("unins");
  EXPECT_NE(boxes[1].find("C:\\\\WINDOWS\\\\SYSTEM\\\\QSHARED.DLL"), std::string::npos) << boxes[1];
  EXPECT_NE(boxes[1].find("caption=\"Remove Shared File?\""), std::string::npos) << boxes[1];
  EXPECT_EQ(DiffSnapshots(before, TakeSnapshot(root), ReplacedSharedFile), "");
}
#endif

// A program run after the install from the setup's own folder, in that folder, tries to
// write a file there and to delete a disk of the setup: both fail and the install goes
// on. Where no private mount namespace can be had (QSETUP_BWRAP naming no program) the
// program runs as before and the transcript says so.
TEST_F(ScriptMode, ARunProgramCannotChangeTheSetupFolder) {
  struct Case {
    const char* name;
    std::vector<std::string> env;
    bool confined;
  };
  const std::vector<Case> cases = {{"confined", {}, true},
                                   {"unconfined", {"QSETUP_BWRAP=/nonexistent"}, false}};
  CompileWithSetup(Script("", "[[run]]\nfilename = '{src}\\PROBE'\nworking_dir = '{src}'\n"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path report = dir_ / (std::string(c.name) + ".report");
    WriteHostFile(setupDir_ / "PROBE",
                  "#!/bin/sh\n"
                  "{ echo mine > WRITTEN.TXT; } 2>/dev/null && echo wrote >> '" +
                      report.string() +
                      "'\n"
                      "rm -f SETUP.1 2>/dev/null; [ -e SETUP.1 ] || echo deleted >> '" +
                      report.string() + "'\necho ran >> '" + report.string() + "'\n");
    fs::permissions(setupDir_ / "PROBE", fs::perms::owner_all);
    const fs::path root = MakeRoot("win98", std::string("root-") + c.name);
    ASSERT_EQ(RunSetup(root, kInstallScript, c.env), 0) << Transcript("setup");
    const std::string t = Transcript("setup");
    if (c.confined) {
      EXPECT_EQ(ReadHostFile(report), "ran\n");
      EXPECT_TRUE(fs::exists(setupDir_ / "SETUP.1"));
      EXPECT_FALSE(fs::exists(setupDir_ / "WRITTEN.TXT"));
      EXPECT_TRUE(LinesStarting(t, "unconfined ").empty()) << t;
    } else {
      EXPECT_EQ(ReadHostFile(report), "wrote\ndeleted\nran\n");
      // Both programs of the run entries say so, the product's own and the probe.
      const auto lines = LinesStarting(t, "unconfined ");
      ASSERT_EQ(lines.size(), 2u) << t;
      EXPECT_EQ(
          lines[1],
          "unconfined \"D:\\\\PROBE\" \"bwrap (bubblewrap) is not installed: the setup folder is writable to "
          "it\"");
    }
    EXPECT_EQ(ReadHostFile(HostPath(root, std::string(kAppDir) + "\\GAME.EXE")), kGameScript);
  }
}

TEST_F(ScriptMode, ACancelDuringTheCopyRollsBack) {
  CompileWithSetup(Script());
  const fs::path root = MakeRoot("win98");
  const RootSnapshot before = TakeSnapshot(root);
  EXPECT_EQ(RunSetup(root,
                     "click NextButton\nclick NextButton\nclick NextButton\nclick NextButton\n"
                     "wait 8\nclick CancelButton\nmsgbox yes\n"),
            2)
      << Transcript("setup");
  const std::string t = Transcript("setup");
  EXPECT_NE(t.find("status \"Extracting files...\"\n"), std::string::npos) << t;
  EXPECT_NE(t.find("caption=\"Exit Setup\" kind=confirmation buttons=yes,no default=no -> yes"),
            std::string::npos)
      << t;
  EXPECT_EQ(DiffSnapshots(before, TakeSnapshot(root), ReplacedSharedFile), "");
}

TEST_F(ScriptMode, NoToTheExitQuestionLetsTheInstallGoOn) {
  CompileWithSetup(Script());
  const fs::path root = MakeRoot("win98");
  EXPECT_EQ(RunSetup(root,
                     "click NextButton\nclick NextButton\nclick NextButton\nclick NextButton\n"
                     "wait 3\nclick CancelButton\nmsgbox no\nset ShowReadmeCheck 0\nclick NextButton\n"),
            0)
      << Transcript("setup");
  EXPECT_EQ(ReadHostFile(HostPath(root, std::string(kAppDir) + "\\GAME.EXE")), kGameScript);
}

TEST_F(ScriptMode, AFailingChangeOffersAbortAndRollsBack) {
  CompileWithSetup(Script());
  const fs::path root = MakeRoot("win98");
  const RootSnapshot before = TakeSnapshot(root);
  // Every change of start-up and the install is counted from the start of the process;
  // a change well into the files fails.
  EXPECT_EQ(
      RunSetup(root, "click NextButton\nclick NextButton\nclick NextButton\nclick NextButton\nmsgbox abort\n",
               {"QSETUP_FAIL_AT=14"}),
      2)
      << Transcript("setup");
  const auto boxes = LinesStarting(Transcript("setup"), "msgbox ");
  ASSERT_EQ(boxes.size(), 1u) << Transcript("setup");
  EXPECT_NE(boxes[0].find("The request could not be performed because of an I/O device error."),
            std::string::npos)
      << boxes[0];
  EXPECT_NE(boxes[0].find("buttons=abort,retry,ignore -> abort"), std::string::npos) << boxes[0];
  EXPECT_EQ(DiffSnapshots(before, TakeSnapshot(root), ReplacedSharedFile), "");
}

TEST_F(ScriptMode, AScriptThatStopsInTheMiddleOfTheInstallRollsBackFirst) {
  CompileWithSetup(Script());
  const fs::path root = MakeRoot("win98");
  const RootSnapshot before = TakeSnapshot(root);
  const std::string toInstall = "click NextButton\nclick NextButton\nclick NextButton\nclick NextButton\n";
  // Status 3: the failing change's question finds no answer. Status 3 too: the disk
  // prompt finds the script at its end.
  struct Case {
    std::string script;
    std::vector<std::string> env;
    int code;
  };
  const Case cases[] = {
      {toInstall, {"QSETUP_FAIL_AT=14"}, 3},
      {toInstall + "click CancelButton\n", {"QSETUP_FAIL_AT=14"}, 3},
      {toInstall, {"QSETUP_FAIL_AT=1000000"}, 3},
  };
  fs::remove(setupDir_ / "SETUP.2");  // the last case stops at the prompt for disk 2
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const fs::path copy = CopyRoot(root, "stopped");
    EXPECT_EQ(RunSetup(copy, c.script, c.env), c.code) << Transcript("setup");
    EXPECT_NE(Transcript("setup").find("stop \""), std::string::npos) << Transcript("setup");
    EXPECT_EQ(DiffSnapshots(before, TakeSnapshot(copy), ReplacedSharedFile), "");
  }
}

TEST_F(ScriptMode, TheSecondDiskIsAskedForWhenItIsElsewhere) {
  CompileWithSetup(Script());
  const fs::path root = MakeRoot("win98");
  // The second disk lies in C:\DISK2 of the emulated system.
  const fs::path disk2 = HostPath(root, "C:\\") / "DISK2";
  fs::create_directories(disk2);
  fs::rename(setupDir_ / "SETUP.2", disk2 / "SETUP.2");
  EXPECT_EQ(
      RunSetup(root,
               "click NextButton\nclick NextButton\nclick NextButton\nclick NextButton\n"
               "disk C:\\WINDOWS\nmsgbox ok\ndisk C:\\DISK2\nset ShowReadmeCheck 0\nclick NextButton\n"),
      0)
      << Transcript("setup");
  const std::string t = Transcript("setup");
  // The wrong folder keeps the prompt open with its message.
  EXPECT_NE(t.find("msgbox \"The file \\\"SETUP.2\\\" could not be located in \\\"C:\\\\WINDOWS\\\"."),
            std::string::npos)
      << t;
  EXPECT_TRUE(ReadHostFile(HostPath(root, std::string(kAppDir) + "\\Data\\BIG.DAT")) ==
              ReadHostFile(dir_ / "src" / "BIG.DAT"));
}

TEST_F(ScriptMode, CancellingTheDiskPromptRollsBack) {
  CompileWithSetup(Script());
  const fs::path root = MakeRoot("win98");
  const RootSnapshot before = TakeSnapshot(root);
  fs::remove(setupDir_ / "SETUP.2");
  EXPECT_EQ(RunSetup(root,
                     "click NextButton\nclick NextButton\nclick NextButton\nclick NextButton\n"
                     "disk cancel\nmsgbox yes\n"),
            2)
      << Transcript("setup");
  EXPECT_NE(Transcript("setup").find("end NewDiskForm -> cancel"), std::string::npos) << Transcript("setup");
  EXPECT_EQ(DiffSnapshots(before, TakeSnapshot(root), ReplacedSharedFile), "");
}

}  // namespace
}  // namespace setup::testing
