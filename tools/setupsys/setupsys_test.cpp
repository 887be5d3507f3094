/*
 * Drives RunSetupsys end to end against a fresh temporary root per test, capturing printed text
 * and messages in string streams and checking exit codes and exact output. Each test first creates
 * a system with "create", and later commands see its state on disk, so call order matters. One
 * test also opens the system directly through System::Open to queue a delayed rename and request a
 * restart, then checks that the "restart" command carries them out.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "setup/system/system.h"
#include "tools/setupsys/commands.h"

namespace setup {
namespace {

class SetupsysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array rather than a
    // literal.
    char pattern[] = "/tmp/setupsys-test-XXXXXX";
    dir_ = ::mkdtemp(pattern);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Both streams are cleared so each check sees only this call's output, and "--root" is prepended
  // so every command targets this test's own system.
  int Run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    args.insert(args.begin(), {"--root", (dir_ / "root").string()});
    return RunSetupsys(args, out_, err_);
  }

  std::filesystem::path dir_;
  std::ostringstream out_, err_;
};

TEST_F(SetupsysTest, CreatesAndPrintsASystem) {
  ASSERT_EQ(Run({"create", "win95"}), 0) << err_.str();
  // Exit code 1, not 2: the arguments are valid but the command fails.
  EXPECT_EQ(Run({"create", "nt40"}), 1);  // the root holds a system already
  ASSERT_EQ(Run({"registry", "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer"}), 1);
  // The lowercase HKCU path still matches, and the output uses the full hive name and stored
  // casing, listing the key, its subkey and the subkey's values.
  ASSERT_EQ(Run({"registry", "HKCU\\software\\microsoft\\windows\\currentversion\\explorer"}), 0);
  EXPECT_EQ(out_.str(),
            "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer]\n"
            "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders]\n"
            "\"Desktop\"=REG_SZ:\"C:\\WINDOWS\\Desktop\"\n"
            "\"Fonts\"=REG_SZ:\"C:\\WINDOWS\\Fonts\"\n"
            "\"Programs\"=REG_SZ:\"C:\\WINDOWS\\Start Menu\\Programs\"\n"
            "\"SendTo\"=REG_SZ:\"C:\\WINDOWS\\SendTo\"\n"
            "\"Start Menu\"=REG_SZ:\"C:\\WINDOWS\\Start Menu\"\n"
            "\"Startup\"=REG_SZ:\"C:\\WINDOWS\\Start Menu\\Programs\\StartUp\"\n");
  ASSERT_EQ(Run({"drives"}), 0);
  // The prefix is 37 characters up to "host=" plus 7 of the path, making 44; the rest of the
  // mkdtemp path varies.
  EXPECT_EQ(out_.str().substr(0, 44), "A: removable label=\"\" not-ready host=" + std::string("/tmp/se"));
  ASSERT_EQ(Run({"ini", "SYSTEM.INI"}), 0);
  EXPECT_EQ(out_.str(),
            "; C:\\WINDOWS\\SYSTEM.INI\n[boot]\nshell=Explorer.exe\n\n[386Enh]\n\n[drivers]\nwave=mmdrv.dll\n"
            "timer=timer.drv\n");
  ASSERT_EQ(Run({"tree", "C:\\Program Files"}), 0);
  EXPECT_EQ(out_.str(), "D C:\\Program Files\\Common Files\n");
  ASSERT_EQ(Run({"short", "C:\\Program Files\\Common Files"}), 0);
  EXPECT_EQ(out_.str(), "C:\\PROGRA~1\\COMMON~1\n");
}

TEST_F(SetupsysTest, RestartCarriesOutPendingRenames) {
  ASSERT_EQ(Run({"create", "nt40"}), 0);
  {
    std::string error;
    auto sys = System::Open(dir_ / "root", &error);
    ASSERT_TRUE(sys);
    const std::string text = "new";
    ASSERT_TRUE(
        sys->files().WriteFileAtomically("C:\\qs-1.tmp", {reinterpret_cast<const uint8_t*>(text.data()), 3}));
    ASSERT_TRUE(sys->files().MoveFileEx("C:\\qs-1.tmp", "C:\\WINNT\\prog.dll", kMoveFileDelayUntilReboot));
    ASSERT_TRUE(sys->restart().RequestRestart());
  }
  ASSERT_EQ(Run({"info"}), 0);
  EXPECT_NE(out_.str().find("restart pending: yes"), std::string::npos);
  ASSERT_EQ(Run({"restart"}), 0) << out_.str();
  EXPECT_EQ(out_.str(), "rename C:\\qs-1.tmp -> C:\\WINNT\\prog.dll\nrestarted\n");
  ASSERT_EQ(Run({"dir", "C:\\WINNT\\*.dll"}), 0);
  EXPECT_EQ(out_.str(), "PROG.DLL     ---A            3  prog.dll\n");
}

TEST_F(SetupsysTest, ProgramManagerGroupsAndUsage) {
  ASSERT_EQ(Run({"create", "nt351"}), 0);
  ASSERT_EQ(Run({"groups"}), 0);
  EXPECT_EQ(out_.str(),
            "Main (2 items) C:\\WINNT\\MAIN.GRP\nAccessories (1 items) C:\\WINNT\\ACCESSOR.GRP\n"
            "StartUp (0 items) C:\\WINNT\\STARTUP.GRP\n");
  ASSERT_EQ(Run({"groups", "main"}), 0);
  EXPECT_EQ(out_.str(), "File Manager = WINFILE.EXE\nControl Panel = CONTROL.EXE\n");
  const auto cd = dir_ / "cd";
  std::filesystem::create_directories(cd / "Disk1");
  ASSERT_EQ(Run({"map", "d:", "cdrom", cd.string(), "--label", "BOG_CD"}), 0) << err_.str();
  ASSERT_EQ(Run({"drives"}), 0);
  EXPECT_NE(out_.str().find("D: cdrom     label=\"BOG_CD\" host=" + cd.string() + "\n"), std::string::npos);
  ASSERT_EQ(Run({"dir", "D:\\"}), 0);
  EXPECT_EQ(out_.str(), "DISK1        ----        <DIR>  Disk1\n");
  ASSERT_EQ(Run({"unmap", "D:"}), 0);
  EXPECT_EQ(Run({"dir", "D:\\"}), 1);
  // Each of these is reported as bad usage with exit code 2.
  EXPECT_EQ(Run({"map", "E:", "floppy", cd.string()}), 2);
  EXPECT_EQ(Run({"frobnicate"}), 2);
  EXPECT_EQ(Run({"create", "win31"}), 2);
  EXPECT_EQ(Run({"registry", "HKXX\\a"}), 2);
  std::ostringstream out, err;
  // A root with no system fails with 1, and the message names the missing system.ini.
  EXPECT_EQ(RunSetupsys({"--root", (dir_ / "missing").string(), "info"}, out, err), 1);
  EXPECT_NE(err.str().find("system.ini is missing"), std::string::npos);
}

}  // namespace
}  // namespace setup
