// Program Manager, shell links, documents, processes, servers, fonts and failure injection.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "setup/system/test_root.h"

namespace setup {
namespace {

std::span<const uint8_t> Span(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Drives Program Manager through DDE: strings of bracketed commands go to Execute, and Request
// returns the group list and each group's contents as CR LF lines.
TEST(ProgramManager, AnswersTheCommandsSetupSends) {
  TestRoot root("nt351");
  System& sys = root.sys();
  std::optional<DdeConversation> dde;
  ASSERT_EQ(DdeConversation::Connect(sys, "PROGMAN", "PROGMAN", &dde), kDdeNoError);
  EXPECT_EQ(dde->Execute("[CreateGroup(\"Bogwaddle III\")][ShowGroup(\"Bogwaddle III\",5)]"), kDdeNoError);
  // The command line is quoted and followed by an argument, and the working folder sits in the
  // seventh field; the listing later shows this item replaced.
  EXPECT_EQ(dde->Execute("[AddItem(\"C:\\Program Files\\Bog\\B3.EXE\" /x,\"Bogwaddle III\",,,,,"
                         "\"C:\\Program Files\\Bog\",,1)]"),
            kDdeNoError);
  // The Help item gets an icon file and icon index 2, which the listing shows in its seventh
  // column.
  EXPECT_EQ(dde->Execute("[AddItem(C:\\BOG\\HELP.HTM,\"Help\",\"C:\\BOG\\B3.EXE\",2,,,,,)]"), kDdeNoError);
  // ReplaceItem leaves its place to the next AddItem.
  EXPECT_EQ(dde->Execute("[ReplaceItem(\"Bogwaddle III\")]"), kDdeNoError);
  EXPECT_EQ(dde->Execute("[AddItem(C:\\BOG\\B3NEW.EXE,\"Bogwaddle III\")]"), kDdeNoError);
  // ReplaceItem naming an item the group lacks is refused.
  EXPECT_EQ(dde->Execute("[ReplaceItem(\"Nothing\")]"), kDdeNotProcessed);
  uint32_t error = 0;
  // GROUPS lists the groups in order, the new one last after the three already present.
  const auto groups = dde->Request("GROUPS", &error);
  ASSERT_TRUE(groups);
  EXPECT_EQ(*groups, "Main\r\nAccessories\r\nStartUp\r\nBogwaddle III\r\n");
  // Group names match regardless of case. The first line gives the name, the .GRP file in the
  // Windows folder and the item count; one line per item follows, and the replaced item keeps
  // first place with the new command and default fields.
  const auto desc = dde->Request("bogwaddle iii", &error);
  ASSERT_TRUE(desc);
  EXPECT_EQ(*desc,
            "\"Bogwaddle III\",C:\\WINNT\\BOGWADDL.GRP,2\r\n"
            "\"Bogwaddle III\",\"C:\\BOG\\B3NEW.EXE\",,,0,0,0,0,0\r\n"
            "\"Help\",\"C:\\BOG\\HELP.HTM\",,C:\\BOG\\B3.EXE,75,0,2,0,0\r\n");
  // The uninstall reads the count after the fourth separator.
  EXPECT_EQ(
      dde->Execute("[ShowGroup(\"Bogwaddle III\",5)][DeleteItem(\"Bogwaddle III\")][DeleteItem(\"Help\")]"),
      kDdeNoError);
  // With both items deleted the count drops to 0.
  EXPECT_EQ(dde->Request("Bogwaddle III", &error).value_or(""),
            "\"Bogwaddle III\",C:\\WINNT\\BOGWADDL.GRP,0\r\n");
  EXPECT_EQ(dde->Execute("[DeleteGroup(\"Bogwaddle III\")]"), kDdeNoError);
  // Deleting the group also removes its .GRP file, so a second request and a second delete both
  // fail with kDdeNotProcessed.
  EXPECT_FALSE(sys.files().PathExists("C:\\WINNT\\BOGWADDL.GRP"));
  EXPECT_FALSE(dde->Request("Bogwaddle III", &error));
  EXPECT_EQ(error, kDdeNotProcessed);
  EXPECT_EQ(dde->Execute("[DeleteGroup(\"Bogwaddle III\")]"), kDdeNotProcessed);
  // An unknown command and an unterminated bracket are both refused.
  EXPECT_EQ(dde->Execute("[Bogus(1)]"), kDdeNotProcessed);
  EXPECT_EQ(dde->Execute("[AddItem(x"), kDdeNotProcessed);
  // A service other than PROGMAN establishes no conversation.
  EXPECT_EQ(DdeConversation::Connect(sys, "EXCEL", "System", &dde), kDdeNoConvEstablished);
}

// With programManager switched off in the profile, even the PROGMAN conversation is not
// established.
TEST(ProgramManager, CanBeAbsent) {
  PlatformProfile p;
  NamedProfile("win95", &p);
  p.programManager = false;
  TestRoot root(p);
  std::optional<DdeConversation> dde;
  EXPECT_EQ(DdeConversation::Connect(root.sys(), "PROGMAN", "PROGMAN", &dde), kDdeNoConvEstablished);
}

// Checks that link files round-trip, that bad link data is refused, that notifications are kept in
// order, and how ShellExecuteOpen chooses between QSETUP_OPENER and xdg-open.
TEST(Shell, LinksNotificationsAndDocuments) {
  TestRoot root;
  System& sys = root.sys();
  ShellLink link;
  link.target = "C:\\Program Files\\Bog\\B3.EXE";
  // Quotes and an equals sign must survive, since a value runs to the end of its line.
  link.arguments = "\"quoted arg\" =x";
  link.workingDirectory = "C:\\Program Files\\Bog";
  link.iconLocation = "C:\\Program Files\\Bog\\B3.EXE";
  link.iconIndex = 2;
  link.showCommand = kShowMinNoActive;
  link.description = "Bogwaddle III";
  const std::string path = "C:\\WINDOWS\\Start Menu\\Programs\\Bogwaddle III.lnk";
  ASSERT_TRUE(sys.shell().SaveShellLink(path, link));
  const auto back = sys.shell().LoadShellLink(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->arguments, link.arguments);
  EXPECT_EQ(back->iconIndex, 2);
  EXPECT_EQ(back->showCommand, kShowMinNoActive);
  EXPECT_EQ(back->description, "Bogwaddle III");
  // A line break in any field could not be read back, so saving is refused.
  link.description = "two\r\nlines";
  EXPECT_FALSE(sys.shell().SaveShellLink(path, link));
  // A non-numeric IconIndex makes the load return nothing, with kErrorInvalidData.
  ASSERT_TRUE(sys.files().WriteFileAtomically("C:\\bad.lnk", Span("[Shell Link]\r\nIconIndex=x\r\n")));
  EXPECT_FALSE(sys.shell().LoadShellLink("C:\\bad.lnk"));
  EXPECT_EQ(GetLastError(), kErrorInvalidData);

  sys.shell().ChangeNotify(kShcneMkdir, "C:\\X");
  sys.shell().ChangeNotify(kShcneUpdateDir, "C:\\");
  EXPECT_EQ(sys.shell().Notifications(),
            (std::vector<std::string>{"notify mkdir C:\\X", "notify updatedir C:\\"}));

  ::setenv("QSETUP_OPENER", "true", 1);
  // The opener true exits 0 at once, so the open succeeds with a result above 32; a missing file
  // in an existing folder gives 2.
  EXPECT_GT(sys.shell().ShellExecuteOpen("C:\\WINDOWS\\WIN.INI"), 32);
  EXPECT_EQ(sys.shell().ShellExecuteOpen("C:\\WINDOWS\\README.TXT"), 2);
  // The opener falls back to xdg-open; an xdg-open that finds no program for the file (it
  // ends at once with status 3) opens nothing, and the caller hears so.
  const std::string searchPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  const auto bin = root.Dir() / "bin";
  std::filesystem::create_directories(bin);
  // Writes an xdg-open script that exits with the given status, and makes it executable.
  auto opener = [&](int status) {
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit " << status << "\n";
    ::chmod((bin / "xdg-open").c_str(), 0755);
  };
  ::setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);
  // Each case sets or clears QSETUP_OPENER and installs an xdg-open with a given exit status, or
  // none; success returns above 32, and nothing able to open the file returns 31.
  struct Case {
    const char* opener;
    int xdgOpenStatus;  // -1: no xdg-open
    bool opened;
  } cases[] = {
      {"/nonexistent/viewer", 0, true},   // falls back to xdg-open
      {"false", 0, true},                 // an opener that fails at once, too
      {"/nonexistent/viewer", 3, false},  // nothing can open it
      {nullptr, 3, false},
      {nullptr, -1, false},
  };
  for (const Case& c : cases) {
    if (c.opener)
      ::setenv("QSETUP_OPENER", c.opener, 1);
    else
      ::unsetenv("QSETUP_OPENER");
    std::filesystem::remove(bin / "xdg-open");
    if (c.xdgOpenStatus >= 0) opener(c.xdgOpenStatus);
    // Limiting PATH to the bin folder leaves no xdg-open to find, so spawning it fails.
    if (c.xdgOpenStatus < 0) ::setenv("PATH", bin.c_str(), 1);
    const int result = sys.shell().ShellExecuteOpen("C:\\WINDOWS\\WIN.INI");
    if (c.opened)
      EXPECT_GT(result, 32) << (c.opener ? c.opener : "") << " " << c.xdgOpenStatus;
    else
      EXPECT_EQ(result, 31) << (c.opener ? c.opener : "") << " " << c.xdgOpenStatus;
  }
  ::setenv("PATH", searchPath.c_str(), 1);
  ::unsetenv("QSETUP_OPENER");
}

// Starts a script through CreateProcess and checks its arguments, working folder, QSETUP_ROOT and
// exit code, then the errors for missing, non-program and unreachable files.
TEST(Processes, StartWaitAndExitCodes) {
  TestRoot root;
  System& sys = root.sys();
  const std::string out = (root.Dir() / "out.txt").string();
  // The program waits for a file that only the wait's message pump makes, so the pump has
  // to run while the program does.
  const std::string go = (root.Dir() / "go").string();
  // The script waits for the go file, prints each argument in brackets, then its working folder
  // and QSETUP_ROOT, and exits with 3.
  const std::string script = "#!/bin/sh\nwhile [ ! -e '" + go + "' ]; do sleep 0.01; done\n" +
                             "for a in \"$@\"; do echo \"[$a]\"; done > '" + out + "'\npwd >> '" + out +
                             "'\necho \"$QSETUP_ROOT\" >> '" + out + "'\nexit 3\n";
  ASSERT_TRUE(sys.files().CreateDirectory("C:\\Program Files\\Tool"));
  ASSERT_TRUE(sys.files().WriteFileAtomically("C:\\Program Files\\Tool\\tool.exe", Span(script)));
  ProcessHandle p;
  // The program is named without .exe and still finds tool.exe; "a b" stays one argument and c\"d
  // arrives as c"d, as the expected output shows.
  ASSERT_TRUE(
      sys.processes().CreateProcess("\"C:\\Program Files\\Tool\\tool\" \"a b\" c\\\"d", "C:\\WINDOWS", &p));
  int pumps = 0;
  // The pump makes the go file on its first call, so the wait can end only if the pump runs while
  // the script loops.
  ASSERT_TRUE(sys.processes().WaitForProcess(&p, [&] {
    if (++pumps == 1) std::ofstream{go};
  }));
  EXPECT_GE(pumps, 1);
  EXPECT_EQ(p.exitCode, 3u);
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The working folder arrives as the host path of C:\WINDOWS, and QSETUP_ROOT as the test root.
  EXPECT_EQ(text,
            "[a b]\n[c\"d]\n" + (root.DriveC() / "WINDOWS").string() + "\n" + root.Root().string() + "\n");

  EXPECT_FALSE(sys.processes().CreateProcess("C:\\nothing.exe", "", &p));
  EXPECT_EQ(GetLastError(), kErrorFileNotFound);
  // A file that is not a program fails with kErrorBadExeFormat, whether or not it has the execute
  // bit.
  ASSERT_TRUE(sys.files().WriteFileAtomically("C:\\junk.exe", Span("not a program")));
  EXPECT_FALSE(sys.processes().CreateProcess("C:\\junk.exe", "", &p));
  EXPECT_EQ(GetLastError(), kErrorBadExeFormat);
  ::chmod((root.DriveC() / "junk.exe").c_str(), 0755);
  EXPECT_FALSE(sys.processes().CreateProcess("C:\\junk.exe", "", &p));
  EXPECT_EQ(GetLastError(), kErrorBadExeFormat);
  // A missing folder in the path gives kErrorPathNotFound rather than kErrorFileNotFound.
  EXPECT_FALSE(sys.processes().CreateProcess("C:\\nowhere\\x.exe", "", &p));
  EXPECT_EQ(GetLastError(), kErrorPathNotFound);
}

// Loads the test server library copied into the system folder, calls its exports, and checks the
// results, the log the library writes and the load errors.
TEST(Servers, RegistrationThroughDlopen) {
  TestRoot root;
  System& sys = root.sys();
  std::filesystem::copy_file(QSETUP_TEST_SERVER, root.DriveC() / "WINDOWS" / "SYSTEM" / "BOGSRV.DLL");
  const std::string log = (root.Dir() / "server.log").string();
  ::setenv("QSETUP_TEST_SERVER_LOG", log.c_str(), 1);
  // The lower-case name finds the upper-case file.
  const ServerCallResult reg = sys.servers().RegisterServer("C:\\WINDOWS\\SYSTEM\\bogsrv.dll");
  EXPECT_TRUE(reg.Succeeded());
  // The test library's unregister export returns a negative value, so the call is made but does
  // not count as a success.
  const ServerCallResult unreg = sys.servers().UnregisterServer("C:\\WINDOWS\\SYSTEM\\BOGSRV.DLL");
  EXPECT_EQ(unreg.stage, ServerCallResult::Stage::kCalled);
  EXPECT_FALSE(unreg.Succeeded());
  EXPECT_EQ(static_cast<uint32_t>(unreg.result), 0x80004005u);
  // An export the library lacks gives kExportNotFound, and the log shows it was never called.
  EXPECT_EQ(sys.servers().Call("C:\\WINDOWS\\SYSTEM\\BOGSRV.DLL", "DllMissing").stage,
            ServerCallResult::Stage::kExportNotFound);
  ::unsetenv("QSETUP_TEST_SERVER_LOG");
  std::ifstream in(log);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "register\nunregister\n");
  // A file that is not a shared library fails to load with a nonzero error; a missing one in an
  // existing folder gives kErrorModNotFound.
  ASSERT_TRUE(sys.files().WriteFileAtomically("C:\\fake.dll", Span("MZ not really")));
  const ServerCallResult bad = sys.servers().RegisterServer("C:\\fake.dll");
  EXPECT_EQ(bad.stage, ServerCallResult::Stage::kLoadFailed);
  EXPECT_NE(bad.error, 0u);
  EXPECT_EQ(sys.servers().RegisterServer("C:\\none.dll").error, kErrorModNotFound);
}

// Runs on one profile of each family: font files are checked by content, and the registration
// lands in the [Fonts] profile section on NT and in the registry otherwise.
TEST(Fonts, ResourcesAndRegistration) {
  for (const char* profile : {"win95", "nt40"}) {
    TestRoot root(profile);
    System& sys = root.sys();
    const std::string fonts = sys.shell().GetSpecialFolderPath(kCsidlFonts).value();
    // BOG.TTF starts with the bytes 00 01 00 00, which AddFontResource accepts; NOT.TTF holds
    // plain text, which it rejects as invalid data.
    ASSERT_TRUE(sys.files().WriteFileAtomically(fonts + "\\BOG.TTF", Span(std::string("\0\1\0\0rest", 8))));
    ASSERT_TRUE(sys.files().WriteFileAtomically(fonts + "\\NOT.TTF", Span("text")));
    // The lower-case name finds BOG.TTF, and one font is added.
    EXPECT_EQ(sys.fonts().AddFontResource(fonts + "\\bog.ttf"), 1);
    EXPECT_EQ(sys.fonts().AddFontResource(fonts + "\\NOT.TTF"), 0);
    EXPECT_EQ(GetLastError(), kErrorInvalidData);
    ASSERT_TRUE(sys.fonts().RegisterFont("Bog (TrueType)", "BOG.TTF"));
    if (sys.IsNT()) {
      EXPECT_EQ(sys.ini().GetProfileString("Fonts", "Bog (TrueType)", ""), "BOG.TTF");
    } else {
      std::string v;
      EXPECT_TRUE(sys.registry().QueryString(
          kHkeyLocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Fonts", "Bog (TrueType)", &v));
      EXPECT_EQ(v, "BOG.TTF");
    }
    ASSERT_TRUE(sys.fonts().UnregisterFont("Bog (TrueType)"));
    // After unregistering, the entry reads as the default; the first removal of the resource
    // succeeds and a second one fails.
    EXPECT_EQ(sys.ini().GetProfileString("Fonts", "Bog (TrueType)", "gone"), "gone");
    EXPECT_TRUE(sys.fonts().RemoveFontResource(fonts + "\\BOG.TTF"));
    EXPECT_FALSE(sys.fonts().RemoveFontResource(fonts + "\\BOG.TTF"));
  }
}

// Arms SetFailAt so that the n-th counted change fails, then checks which calls succeed and which
// effects exist.
TEST(FailureInjection, TheNthChangeFailsAndChangesNothing) {
  TestRoot root;
  System& sys = root.sys();
  // Four changes; each n fails exactly the n-th and leaves the others done.
  auto run = [&](int n) {
    sys.SetFailAt(static_cast<uint64_t>(n));
    std::vector<bool> ok;
    const std::string dir = "C:\\run" + std::to_string(n);
    ok.push_back(sys.files().CreateDirectory(dir));
    ok.push_back(sys.files().WriteFileAtomically(dir + "\\f.txt", Span("x")));
    ok.push_back(sys.registry().WriteDword(kHkeyLocalMachine, "Software\\Run" + std::to_string(n), "v", 1) ==
                 0);
    ok.push_back(sys.ini().WritePrivateProfileString("S", "k" + std::to_string(n), "v", "RUN.INI"));
    // Disarming after each run keeps the later runs and checks free of injected failures.
    sys.SetFailAt(0);
    return ok;
  };
  // The changes in order: the folder (1), the file (2), the registry key (3) and its
  // value (4), the INI entry (5). A file in a folder that failed is refused before it
  // counts as a change.
  const std::vector<std::vector<bool>> expected = {{false, false, true, true},
                                                   {true, false, true, true},
                                                   {true, true, false, true},
                                                   {true, true, false, true},
                                                   {true, true, true, false}};
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(run(n), expected[static_cast<size_t>(n - 1)]) << "failing change " << n;
    const std::string name = std::to_string(n);
    // A failed change leaves no trace: the folder, key, value or INI entry is absent exactly when
    // its change failed, and a value is absent whenever its key is.
    EXPECT_EQ(sys.files().DirectoryExists("C:\\run" + name), n != 1);
    EXPECT_EQ(sys.registry().KeyExists(kHkeyLocalMachine, "Software\\Run" + name), n != 3);
    EXPECT_EQ(sys.registry().ValueExists(kHkeyLocalMachine, "Software\\Run" + name, "v"), n != 3 && n != 4);
    EXPECT_EQ(sys.ini().KeyExists("S", "k" + name, "RUN.INI"), n != 5);
  }
  // A failed change counts too: one failure and one success raise the count by 2, and the
  // injection fires only once.
  const uint64_t before = sys.ChangeCount();
  sys.SetFailAt(1);
  EXPECT_FALSE(sys.files().CreateDirectory("C:\\x"));
  // An injected failure reports kErrorIoDevice.
  EXPECT_EQ(GetLastError(), kErrorIoDevice);
  EXPECT_TRUE(sys.files().CreateDirectory("C:\\x"));
  EXPECT_EQ(sys.ChangeCount(), before + 2);

  ::setenv("QSETUP_FAIL_AT", "1", 1);
  // QSETUP_FAIL_AT is read when the system is opened, so setting it before Reopen arms the new
  // instance's first change, and unsetting it afterwards does not disarm it.
  root.Reopen();
  ::unsetenv("QSETUP_FAIL_AT");
  EXPECT_FALSE(root.sys().files().CreateDirectory("C:\\y"));
  EXPECT_TRUE(root.sys().files().CreateDirectory("C:\\y"));
}

}  // namespace
}  // namespace setup
