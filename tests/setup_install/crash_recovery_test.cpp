// A setup killed at any moment is undone by the next start of setup: the product (files
// on two disks, shared files, a font, a registered server, links, INI and registry
// entries, a file in use replaced at the restart) is installed once for every change it makes, each time
// killed with SIGKILL right after one more change; the next setup recovers the root, which must then look as
// it did before the install (or, once the install had completed, as after it), apart from what the install
// rules themselves leave.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include "tests/setup_install/product_fixture.h"
#include "tests/setup_install/root_snapshot.h"

namespace setup::testing {
namespace {

namespace fs = std::filesystem;

// Welcome, directory, group, ready (Install), and finished: a file waits for the restart,
// which is not made now.
constexpr const char* kInstall =
    "click NextButton\nclick NextButton\nclick NextButton\nclick NextButton\n"
    "click NoRadio\nclick NextButton\n";
// The next start of setup: the recovery, then Cancel on the first page.
constexpr const char* kStartAndLeave = "click CancelButton\nmsgbox yes\n";
constexpr int kKilled = 128 + 9;

// A file of the Windows folder that another program holds open: the install replaces it
// at the next restart.
constexpr const char* kLockedFile = "C:\\WINDOWS\\QLOCKED.TXT";
// Where the registered server keeps its registration (see the test server library).
constexpr const char* kServerMark = "C:\\WINDOWS\\QSERVER.REG";

// What the install rules leave even after a rollback: an existing shared file keeps its
// new contents (a rollback never puts old contents back), and a replacement queued for
// the restart stays in WININIT.INI (its temporary file is gone, so it does nothing).
bool RuleResidue(const std::string& key) {
  return key.find("QCOMMON.DLL") != std::string::npos || key.find("WININIT.INI") != std::string::npos;
}

class CrashRecovery : public ProductTest {
 protected:
  int Run(const fs::path& root, const std::string& script, const std::string& name,
          const std::vector<std::string>& env = {}) {
    return RunScripted((setupDir_ / "setup").string(), root, script, dir_ / (name + ".script"),
                       dir_ / (name + ".transcript"), {}, env);
  }
  std::string Transcript(const std::string& name) { return ReadHostFile(dir_ / (name + ".transcript")); }
};

// The temporary files of atomic writes (".NAME.XXXXXX") anywhere in a root.
std::vector<std::string> TempFilesLeft(const fs::path& root) {
  std::vector<std::string> left;
  for (const auto& item : fs::recursive_directory_iterator(root)) {
    const std::string name = item.path().filename().string();
    if (name.size() >= 9 && name[0] == '.' && name[name.size() - 7] == '.')
      left.push_back(item.path().lexically_relative(root).string());
  }
  return left;
}

// How many "Remove Shared File?" questions a transcript answered.
size_t SharedQuestions(const std::string& transcript) {
  size_t n = 0;
  for (const std::string& line : LinesStarting(transcript, "msgbox "))
    if (line.find("caption=\"Remove Shared File?\"") != std::string::npos) ++n;
  return n;
}

// Holds a shared lock on a host file while it lives (another program using it).
class HeldOpen {
 public:
  explicit HeldOpen(const fs::path& file) : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ >= 0) ::flock(fd_, LOCK_SH);
  }
  ~HeldOpen() {
    if (fd_ >= 0) ::close(fd_);
  }

 private:
  int fd_;
};

TEST_F(CrashRecovery, EveryCutPointIsRecoveredByTheNextSetup) {
  std::string more =
      "[[files]]\nsource = \"src/README.TXT\"\ndest = '{win}\\QLOCKED.TXT'\nrestart_replace = true\n";
#ifdef B3_TEST_SERVER
  // A server registered when it is placed: a recovery that removes it unregisters it.
  fs::copy_file(B3_TEST_SERVER, dir_ / "src" / "QSERVER.DLL");
  more += "[[files]]\nsource = \"src/QSERVER.DLL\"\ndest = '{app}\\QSERVER.DLL'\nregister_server = true\n";
#endif
  ASSERT_NO_FATAL_FAILURE(Compile(Script("", more)));
  LinkSetupProgram(setupDir_);
  auto serverMark = [](const fs::path& root) {
    return "QSETUP_TEST_SERVER_MARK=" + HostPath(root, kServerMark).string();
  };
  const fs::path root = MakeRoot("win98");
  WriteHostFile(HostPath(root, kLockedFile), "held by another program\n");
  const RootSnapshot before = TakeSnapshot(root);

  // The whole install, to know the snapshot after it.
  const fs::path whole = CopyRoot(root, "whole");
  {
    HeldOpen held(HostPath(whole, kLockedFile));
    ASSERT_EQ(Run(whole, kInstall, "whole", {serverMark(whole)}), 0) << Transcript("whole");
  }
  const RootSnapshot after = TakeSnapshot(whole);
#ifdef B3_TEST_SERVER
  ASSERT_TRUE(fs::exists(HostPath(whole, kServerMark)));
#endif
  ASSERT_NE(DiffSnapshots(before, after, RuleResidue), "");

  int cuts = 0, rolledBack = 0, cleanedUp = 0, leftChanged = 0, leftRegistered = 0;
  for (int n = 1;; ++n) {
    SCOPED_TRACE("killed before change " + std::to_string(n));
    const fs::path cut = CopyRoot(root, "cut");
    int code = 0;
    {
      HeldOpen held(HostPath(cut, kLockedFile));
      code = Run(cut, kInstall, "cut", {"QSETUP_KILL_AT=" + std::to_string(n), serverMark(cut)});
    }
    if (code == 0) break;  // no change n: the run went to its end
    ASSERT_EQ(code, kKilled) << Transcript("cut");
    ++cuts;
    if (DiffSnapshots(before, TakeSnapshot(cut), RuleResidue) != "") ++leftChanged;
    const bool registered = fs::exists(HostPath(cut, kServerMark));
    ASSERT_EQ(Run(cut, kStartAndLeave, "recover", {serverMark(cut)}), 2) << Transcript("recover");
    EXPECT_EQ(TempFilesLeft(cut), std::vector<std::string>{});
    const std::string recover = Transcript("recover");
    const auto lines = LinesStarting(recover, "recover ");
    ASSERT_EQ(lines.size(), 1u) << recover;
    if (lines[0].find("after it had installed") != std::string::npos) {
      ++cleanedUp;
      EXPECT_EQ(DiffSnapshots(after, TakeSnapshot(cut), RuleResidue), "") << lines[0];
    } else {
      ++rolledBack;
      if (registered) ++leftRegistered;
      EXPECT_EQ(DiffSnapshots(before, TakeSnapshot(cut), RuleResidue), "") << lines[0];
    }
    if (::testing::Test::HasFailure()) break;
  }
  // Nearly every cut left the root changed, so the recoveries had work to do.
  EXPECT_GE(leftChanged, cuts - 1);
  EXPECT_GT(rolledBack, 30);
  EXPECT_GT(cleanedUp, 0);
#ifdef B3_TEST_SERVER
  // Some runs were killed with the server registered, and their recovery unregistered it.
  EXPECT_GT(leftRegistered, 0);
#endif
  std::printf(
      "%d cut points: %d rolled back (%d of them with the server registered), %d cleaned up after the "
      "install had completed\n",
      cuts, rolledBack, leftRegistered, cleanedUp);
}

// SIGTERM, SIGINT and SIGHUP in the middle of the install roll it back at once, as a
// cancel does, and end setup with 128 + the signal: nothing is left for a recovery.
TEST_F(CrashRecovery, AStopSignalRollsTheInstallBackAtOnce) {
  ASSERT_NO_FATAL_FAILURE(Compile(Script()));
  LinkSetupProgram(setupDir_);
  const fs::path root = MakeRoot("win98");
  const RootSnapshot before = TakeSnapshot(root);
  const std::vector<std::pair<int, std::string>> signals = {
      {SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
  for (const auto& [sig, name] : signals) {
    SCOPED_TRACE(name);
    const fs::path cut = CopyRoot(root, "cut");
    // Change 25 lies among the files of the first disk.
    EXPECT_EQ(
        Run(cut, kInstall, "signal", {"QSETUP_KILL_AT=25", "QSETUP_KILL_SIGNAL=" + std::to_string(sig)}),
        128 + sig)
        << Transcript("signal");
    const std::string t = Transcript("signal");
    EXPECT_NE(t.find("status \"Extracting files...\""), std::string::npos) << t;
    EXPECT_NE(t.find("stop \"ended by " + name + "\""), std::string::npos) << t;
    EXPECT_EQ(DiffSnapshots(before, TakeSnapshot(cut), RuleResidue), "");
    EXPECT_EQ(TempFilesLeft(cut), std::vector<std::string>{});
    for (const auto& item : fs::directory_iterator(cut))
      EXPECT_NE(item.path().extension(), ".journal") << item.path();
  }
}

#ifdef B3_UNINS
// The uninstall program killed right after each of its changes in turn (and between
// writing and renaming each temporary file) is finished by the next start of the same
// uninstall program or, once that is gone, of setup: the root always ends as after an
// uninstall that was never interrupted.
TEST_F(CrashRecovery, EveryCutPointOfTheUninstallIsFinishedByTheNextStart) {
  fs::copy_file(B3_UNINS, dir_ / "src" / "unins", fs::copy_options::overwrite_existing);
  std::string more;
#ifdef B3_TEST_SERVER
  fs::copy_file(B3_TEST_SERVER, dir_ / "src" / "QSERVER.DLL");
  more += "[[files]]\nsource = \"src/QSERVER.DLL\"\ndest = '{app}\\QSERVER.DLL'\nregister_server = true\n";
#endif
  ASSERT_NO_FATAL_FAILURE(Compile(Script("", more)));
  LinkSetupProgram(setupDir_);
  auto env = [](const fs::path& root, std::vector<std::string> more = {}) {
    more.push_back("QSETUP_TEST_SERVER_MARK=" + HostPath(root, kServerMark).string());
    return more;
  };
  const fs::path installed = MakeRoot("win98");
  ASSERT_EQ(Run(installed,
                "click NextButton\nclick NextButton\nclick NextButton\nclick NextButton\n"
                "set ShowReadmeCheck 0\nclick NextButton\n",
                "install", env(installed)),
            0)
      << Transcript("install");
  auto unins = [&](const fs::path& root, const std::string& script, const std::string& name,
                   const std::vector<std::string>& more = {}) {
    const std::string own = (HostPath(root, kAppDir) / "unins000.exe").string();
    return RunScripted(own, root, script, dir_ / (name + ".script"), dir_ / (name + ".transcript"), {},
                       env(root, more));
  };
  constexpr const char* kUninstall = "msgbox yes\nmsgbox yes\nmsgbox ok\n";

  const fs::path whole = CopyRoot(installed, "whole");
  ASSERT_EQ(unins(whole, kUninstall, "whole"), 0) << Transcript("whole");
  const RootSnapshot after = TakeSnapshot(whole);
  const size_t questions = SharedQuestions(Transcript("whole"));
  ASSERT_EQ(questions, 1u) << Transcript("whole");

  int cuts = 0, viaItself = 0, viaSetup = 0;
  for (int n = 1;; ++n) {
    SCOPED_TRACE("killed before cut point " + std::to_string(n));
    const fs::path cut = CopyRoot(installed, "cut");
    const int code = unins(cut, kUninstall, "cut", {"QSETUP_KILL_AT=" + std::to_string(n)});
    if (code == 0) break;  // no cut point n: the run went to its end
    ASSERT_EQ(code, kKilled) << Transcript("cut");
    ++cuts;
    // The question is asked again only when the run was killed before it was answered.
    std::string answers;
    for (size_t i = SharedQuestions(Transcript("cut")); i < questions; ++i) answers += "msgbox yes\n";
    std::string recover;
    if (fs::exists(HostPath(cut, kAppDir) / "unins000.exe")) {
      ++viaItself;
      ASSERT_EQ(unins(cut, answers + "msgbox ok\n", "recover"), 0) << Transcript("recover");
      recover = Transcript("recover");
      EXPECT_NE(recover.find("was successfully removed from your computer."), std::string::npos) << recover;
    } else {
      ++viaSetup;
      ASSERT_EQ(Run(cut, answers + kStartAndLeave, "recover", env(cut)), 2) << Transcript("recover");
      recover = Transcript("recover");
    }
    const auto lines = LinesStarting(recover, "recover ");
    if (!lines.empty()) {
      EXPECT_EQ(lines.size(), 1u) << recover;
      EXPECT_NE(lines[0].find("Uninstall was stopped before it could finish removing Quiet Test."),
                std::string::npos)
          << lines[0];
    }
    EXPECT_EQ(DiffSnapshots(after, TakeSnapshot(cut)), "") << recover;
    EXPECT_EQ(TempFilesLeft(cut), std::vector<std::string>{});
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(cuts, 20);
  EXPECT_GT(viaItself, 0);
  EXPECT_GT(viaSetup, 0);
  std::printf("%d cut points of the uninstall: %d finished by the uninstall program, %d by setup\n", cuts,
              viaItself, viaSetup);
}
#endif

}  // namespace
}  // namespace setup::testing
