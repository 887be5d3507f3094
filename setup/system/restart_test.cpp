/*
 * Checks both ways a restart replaces files. Under win95 the test writes WININIT.INI itself, with
 * the 8.3 paths that GetShortPathName returns. Under nt40, MoveFileEx with
 * kMoveFileDelayUntilReboot fills PendingFileRenameOperations. A third test checks that a profile
 * without restartAllowed refuses every request.
 */
#include "setup/system/restart.h"

#include <gtest/gtest.h>

#include "setup/system/test_root.h"

namespace setup {
namespace {

// "<missing>" cannot be mistaken for a file that exists but is empty.
std::string Contents(System& sys, const std::string& path) {
  const auto bytes = sys.files().ReadWholeFile(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
}

TEST(Restart, Windows95CarriesOutWininitInOrder) {
  TestRoot root("win95");
  System& sys = root.sys();
  root.PutFile("Program Files/Bog Game/Game Program.exe", "old");
  root.PutFile("Program Files/Bog Game/qs-00001.tmp", "new");
  root.PutFile("a.txt", "A");
  root.PutFile("WINDOWS/TEMP/stale.tmp", "stale");
  // Win95 does not implement delayed moves through MoveFileEx, which is why the test schedules
  // through WININIT.INI.
  EXPECT_FALSE(sys.files().MoveFileEx("C:\\a.txt", "C:\\b.txt", kMoveFileDelayUntilReboot));
  EXPECT_EQ(GetLastError(), kErrorCallNotImplemented);
  const std::string dest =
      sys.paths().GetShortPathName("C:\\Program Files\\Bog Game\\Game Program.exe").value();
  const std::string temp = sys.paths().GetShortPathName("C:\\Program Files\\Bog Game\\qs-00001.tmp").value();
  EXPECT_EQ(dest, "C:\\PROGRA~1\\BOGGAM~1\\GAMEPR~1.EXE");
  // The lines under [Other] and [After] must be ignored; only the four [rename] lines may act.
  const std::string wininit = "[Other]\r\nx=1\r\n[rename]\r\n" + dest + "=" + temp +
                              "\r\nNUL=C:\\WINDOWS\\TEMP\\STALE.TMP\r\n"
                              "C:\\B.TXT=C:\\A.TXT\r\nC:\\C.TXT=C:\\B.TXT\r\n[After]\r\nC:\\X=C:\\Y\r\n";
  ASSERT_TRUE(sys.files().WriteFileAtomically(
      "C:\\WINDOWS\\WININIT.INI",
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(wininit.data()), wininit.size())));
  ASSERT_TRUE(sys.restart().RequestRestart());
  EXPECT_TRUE(sys.restart().IsRestartRequested());

  std::vector<std::string> report;
  EXPECT_TRUE(sys.restart().CarryOut(&report)) << testing::PrintToString(report);
  EXPECT_EQ(Contents(sys, "C:\\Program Files\\Bog Game\\Game Program.exe"), "new");
  EXPECT_FALSE(sys.files().PathExists("C:\\Program Files\\Bog Game\\qs-00001.tmp"));
  EXPECT_FALSE(sys.files().PathExists("C:\\WINDOWS\\TEMP\\stale.tmp"));
  // In order: A went to B, then B to C.
  EXPECT_EQ(Contents(sys, "C:\\C.TXT"), "A");
  EXPECT_FALSE(sys.files().PathExists("C:\\B.TXT"));
  EXPECT_FALSE(sys.files().PathExists("C:\\WINDOWS\\WININIT.INI"));
  EXPECT_TRUE(sys.files().PathExists("C:\\WINDOWS\\WININIT.BAK"));
  EXPECT_FALSE(sys.restart().IsRestartRequested());
  // One report line for each of the four [rename] lines, all of them successes.
  EXPECT_EQ(report.size(), 4u);
}

TEST(Restart, NTCarriesOutPendingRenamesInOrder) {
  TestRoot root("nt40");
  System& sys = root.sys();
  root.PutFile("app/prog.exe", "old");
  root.PutFile("app/qs-1.tmp", "new");
  root.PutFile("app/gone.dll", "x");
  root.PutFile("a.txt", "A");
  root.PutFile("keep.txt", "keep");
  root.PutFile("other.txt", "other");
  // A file in use may still be scheduled.
  auto held = sys.files().OpenForReading("C:\\app\\prog.exe");
  ASSERT_TRUE(held);
  EXPECT_FALSE(sys.files().DeleteFile("C:\\app\\prog.exe"));
  EXPECT_EQ(GetLastError(), kErrorSharingViolation);
  ASSERT_TRUE(sys.files().MoveFileEx("C:\\app\\qs-1.tmp", "C:\\app\\prog.exe",
                                     kMoveFileDelayUntilReboot | kMoveFileReplaceExisting));
  ASSERT_TRUE(sys.files().MoveFileEx("C:\\app\\gone.dll", "", kMoveFileDelayUntilReboot));
  ASSERT_TRUE(sys.files().MoveFileEx("C:\\a.txt", "C:\\b.txt", kMoveFileDelayUntilReboot));
  ASSERT_TRUE(sys.files().MoveFileEx("C:\\b.txt", "C:\\c.txt", kMoveFileDelayUntilReboot));
  // Without the replace flag an existing target stays.
  ASSERT_TRUE(sys.files().MoveFileEx("C:\\other.txt", "C:\\keep.txt", kMoveFileDelayUntilReboot));
  std::vector<std::string> pending;
  ASSERT_TRUE(sys.registry().QueryMultiString(kHkeyLocalMachine,
                                              "SYSTEM\\CurrentControlSet\\Control\\Session Manager",
                                              "PendingFileRenameOperations", &pending));
  ASSERT_GE(pending.size(), 2u);
  EXPECT_EQ(pending[0], "\\??\\C:\\app\\qs-1.tmp");
  // kMoveFileReplaceExisting shows as the "!" before the target.
  EXPECT_EQ(pending[1], "!\\??\\C:\\app\\prog.exe");
  // The handle is released before CarryOut, so prog.exe can then be replaced.
  held.reset();

  std::vector<std::string> report;
  EXPECT_FALSE(sys.restart().CarryOut(&report));  // keep.txt was not to be replaced
  EXPECT_EQ(Contents(sys, "C:\\app\\prog.exe"), "new");
  EXPECT_FALSE(sys.files().PathExists("C:\\app\\qs-1.tmp"));
  EXPECT_FALSE(sys.files().PathExists("C:\\app\\gone.dll"));
  EXPECT_EQ(Contents(sys, "C:\\c.txt"), "A");
  EXPECT_EQ(Contents(sys, "C:\\keep.txt"), "keep");
  // The other.txt move was scheduled last, so its failure is the last report line.
  EXPECT_EQ(report.back(), "failed: C:\\keep.txt exists");
  // The value is removed even though one rename failed.
  EXPECT_FALSE(sys.registry().ValueExists(kHkeyLocalMachine,
                                          "SYSTEM\\CurrentControlSet\\Control\\Session Manager",
                                          "PendingFileRenameOperations"));
}

TEST(Restart, ARestartCanBeRefused) {
  PlatformProfile p;
  NamedProfile("nt40", &p);
  p.restartAllowed = false;
  TestRoot root(p);
  EXPECT_FALSE(root.sys().restart().EnableShutdownPrivilege());
  EXPECT_FALSE(root.sys().restart().RequestRestart());
  // A refused request leaves no marker behind.
  EXPECT_FALSE(root.sys().restart().IsRestartRequested());
}

}  // namespace
}  // namespace setup
