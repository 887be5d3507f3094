/*
 * Tests the emulated Windows path layer against a scratch system root made from the "win95"
 * profile. The tests cover full-path normalisation, lookups that ignore case but keep the stored
 * case, and how ".." and symbolic links are held inside a drive's folder. They also cover the
 * error codes for unmapped, unready and invalid paths, UNC access to a network drive, 8.3 short
 * names and mapping host folders as drives. The cache tests change the host folders directly or
 * from forked children, then check that the very next Resolve sees the change.
 */
#include "setup/system/paths.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "setup/system/short_names.h"
#include "setup/system/test_root.h"

namespace setup {
namespace {

class PathsTest : public ::testing::Test {
 protected:
  // The space and the long names give the short-name tests something to shorten; the lower-case
  // "data" folder is the one the change tests work in.
  void SetUp() override {
    root_.PutFile("Program Files/Bogwaddle III/B3.EXE", "x");
    root_.PutFile("Program Files/Bogwaddle III/Read Me.txt", "y");
    root_.PutFile("data/readme.txt", "z");
  }
  TestRoot root_{"win95"};
  Paths& paths() { return root_.sys().paths(); }
};

TEST_F(PathsTest, FullPathsFollowWindowsRules) {
  // Set first so that "sub\\file", "..\\..\\.." and "C:rel" start from C:\Program Files; "D:rel"
  // ends at D:\rel because no current directory was set for D.
  ASSERT_TRUE(paths().SetCurrentDirectory("C:\\Program Files"));
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"C:\\a\\b\\..\\c", "C:\\a\\c"},
      {"C:\\..\\..\\x", "C:\\x"},  // never above the drive's root
      {"C:/a/./b/", "C:\\a\\b"},
      {"c:\\a\\b.  ", "C:\\a\\b"},  // trailing dots and spaces go
      {"sub\\file", "C:\\Program Files\\sub\\file"},
      {"..\\..\\..", "C:\\"},
      {"\\WINDOWS", "C:\\WINDOWS"},
      {"C:rel", "C:\\Program Files\\rel"},
      {"D:rel", "D:\\rel"},
      {"\\\\SERVER\\share\\a\\..\\..\\b", "\\\\SERVER\\share\\b"},
  };
  // value_or turns a failure into a visible mismatch tagged with its input, instead of
  // dereferencing an empty optional.
  for (const Case& c : cases) EXPECT_EQ(paths().GetFullPathName(c.in).value_or("<fail>"), c.out) << c.in;
}

TEST_F(PathsTest, ComponentsMatchWithoutRegardToCaseAndKeepTheirCase) {
  ResolvedPath r;
  ASSERT_TRUE(paths().Resolve("c:\\PROGRAM FILES\\bogwaddle iii\\b3.exe", &r));
  EXPECT_TRUE(r.exists);
  EXPECT_EQ(r.windowsPath, "C:\\Program Files\\Bogwaddle III\\B3.EXE");
  EXPECT_EQ(r.hostPath, root_.DriveC() / "Program Files" / "Bogwaddle III" / "B3.EXE");
  // A missing tail keeps the case it was given, below the existing part's real case.
  ASSERT_TRUE(paths().Resolve("C:\\program files\\New Dir\\File.TXT", &r));
  EXPECT_FALSE(r.exists);
  EXPECT_FALSE(r.parentExists);
  EXPECT_EQ(r.windowsPath, "C:\\Program Files\\New Dir\\File.TXT");
  EXPECT_EQ(r.hostPath, root_.DriveC() / "Program Files" / "New Dir" / "File.TXT");
}

TEST_F(PathsTest, DotDotNeverLeavesTheDrive) {
  ResolvedPath r;
  ASSERT_TRUE(paths().Resolve("C:\\..\\..\\..\\etc\\passwd", &r));
  EXPECT_EQ(r.hostPath, root_.DriveC() / "etc" / "passwd");
  EXPECT_FALSE(r.exists);
}

TEST_F(PathsTest, LinksOutOfTheDriveAreRefused) {
  // The link points to an absolute host folder outside the drive, so both Resolve and the file
  // layer's FileExists must refuse to follow it.
  std::filesystem::create_directory_symlink("/etc", root_.DriveC() / "escape");
  ResolvedPath r;
  EXPECT_FALSE(paths().Resolve("C:\\escape\\passwd", &r));
  EXPECT_EQ(GetLastError(), kErrorAccessDenied);
  EXPECT_FALSE(root_.sys().files().FileExists("C:\\escape\\passwd"));
  // A link that stays inside is followed.
  std::filesystem::create_directory_symlink(root_.DriveC() / "data", root_.DriveC() / "inside");
  EXPECT_TRUE(root_.sys().files().FileExists("C:\\inside\\README.TXT"));
}

TEST_F(PathsTest, UnmappedForbiddenAndUnreadyDrivesFailLikeMissingOnes) {
  ResolvedPath r;
  EXPECT_FALSE(paths().Resolve("Q:\\x", &r));
  EXPECT_EQ(GetLastError(), kErrorPathNotFound);
  EXPECT_FALSE(paths().Resolve("A:\\x", &r));  // the floppy drive has no disk
  EXPECT_EQ(GetLastError(), kErrorNotReady);
  EXPECT_FALSE(paths().Resolve("\\\\NOBODY\\share\\x", &r));
  EXPECT_EQ(GetLastError(), kErrorBadNetPath);
  // Each string has one of the characters < ? | " inside a component.
  for (const char* bad : {"C:\\a<b", "C:\\a\\b?", "C:\\a|b", "C:\\x\\\"q\""}) {
    EXPECT_FALSE(paths().Resolve(bad, &r)) << bad;
    EXPECT_EQ(GetLastError(), kErrorInvalidName) << bad;
  }
  EXPECT_FALSE(root_.sys().files().DirectoryExists("Q:\\"));
}

TEST_F(PathsTest, UncPathsReachNetworkDrives) {
  DriveInfo d;
  d.letter = 'N';
  d.kind = DriveKind::kNetwork;
  d.hostPath = root_.Dir() / "net";
  d.connection = "\\\\SERVER\\APPS";
  std::filesystem::create_directories(d.hostPath / "Tools");
  // The lookup below is in lower case, so the connection name is matched without regard to case,
  // and hostPath gets the folder's stored case "Tools".
  ASSERT_TRUE(root_.sys().drives().MapDrive(d));
  ResolvedPath r;
  ASSERT_TRUE(paths().Resolve("\\\\server\\apps\\tools", &r));
  EXPECT_TRUE(r.exists);
  EXPECT_EQ(r.hostPath, d.hostPath / "Tools");
}

TEST_F(PathsTest, ShortNamesAreDerivedAndResolve) {
  // "Program Files" shortens to PROGRA~1, while "readme.txt" already fits 8.3 and is only
  // upper-cased.
  EXPECT_EQ(paths().GetShortPathName("C:\\Program Files\\Bogwaddle III\\Read Me.txt").value_or("<fail>"),
            "C:\\PROGRA~1\\BOGWAD~1\\README~1.TXT");
  EXPECT_EQ(paths().GetShortPathName("c:\\data\\readme.txt").value_or("<fail>"), "C:\\DATA\\README.TXT");
  EXPECT_EQ(paths().GetLongPathName("C:\\PROGRA~1\\BOGWAD~1\\README~1.TXT").value_or("<fail>"),
            "C:\\Program Files\\Bogwaddle III\\Read Me.txt");
  // The folder exists and only the last name is missing, so the error is "file not found" (2)
  // rather than "path not found" (3).
  EXPECT_FALSE(paths().GetShortPathName("C:\\Program Files\\nothing"));
  EXPECT_EQ(GetLastError(), kErrorFileNotFound);
}

TEST_F(PathsTest, ShortNamesStayWhenLaterFilesArrive) {
  // Queried while "Program Files" is the only PROGRA name, so it is given ~1 here.
  const std::string before = paths().GetShortPathName("C:\\Program Files").value_or("");
  EXPECT_EQ(before, "C:\\PROGRA~1");
  // "Program Data" sorts first but came later: it must not take ~1.
  ASSERT_TRUE(root_.sys().files().CreateDirectory("C:\\Program Data"));
  EXPECT_EQ(paths().GetShortPathName("C:\\Program Files").value_or(""), "C:\\PROGRA~1");
  EXPECT_EQ(paths().GetShortPathName("C:\\Program Data").value_or(""), "C:\\PROGRA~2");
}

// Runs `change` in a child process (a program other than the setup program).
void InAnotherProcess(const std::function<void()>& change) {
  // The fork makes the change from another process; _exit ends the child without running atexit
  // handlers or flushing the stdio buffers it shares with the parent.
  const pid_t child = ::fork();
  if (child == 0) {
    change();
    ::_exit(0);
  }
  int status = 0;
  // A child that dies from a signal or exits with a non-zero status fails the test.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Every lookup below comes after the folder was searched once for a missing name, so a
// folder's index of names is in use; a change must show at the next lookup.
TEST_F(PathsTest, NamesAreFoundInAnyCaseAfterEveryKindOfChange) {
  const std::filesystem::path data = root_.DriveC() / "data";
  FileSystem& files = root_.sys().files();
  // The temporary stream is closed at the end of the expression, so the file is complete before
  // the lambda returns.
  auto put = [](const std::filesystem::path& path) { std::ofstream(path) << "new"; };
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* lookup;
    const char* found;  // the stored name, or "" when nothing is there
  } cases[] = {
      {"made by another process", [&] { InAnotherProcess([&] { put(data / "Made Elsewhere.TXT"); }); },
       "C:\\DATA\\made elsewhere.txt", "Made Elsewhere.TXT"},
      {"made on the host by this process", [&] { put(data / "HOST.dat"); }, "C:\\data\\host.DAT", "HOST.dat"},
      {"removed by another process",
       [&] { InAnotherProcess([&] { std::filesystem::remove(data / "Made Elsewhere.TXT"); }); },
       "C:\\data\\MADE ELSEWHERE.TXT", ""},
      {"renamed to another case only",
       [&] { EXPECT_TRUE(files.MoveFile("C:\\data\\readme.txt", "C:\\data\\ReadMe.TXT")); },
       "C:\\data\\README.txt", "ReadMe.TXT"},
      {"renamed to another case by another process",
       [&] { InAnotherProcess([&] { std::filesystem::rename(data / "ReadMe.TXT", data / "readme.txt"); }); },
       "C:\\data\\README.TXT", "readme.txt"},
      {"deleted, then made in another case",
       [&] {
         EXPECT_TRUE(files.DeleteFile("C:\\data\\readme.txt"));
         auto file = files.CreateForWriting("C:\\data\\README.TXT", CreateMode::kCreateNew);
         EXPECT_TRUE(file && file->Close());
       },
       "C:\\data\\readme.txt", "README.TXT"},
      {"a short alias of a name made by another process",
       [&] { InAnotherProcess([&] { put(data / "A long file name.txt"); }); }, "C:\\data\\ALONGF~1.TXT",
       "A long file name.txt"},
      {"a folder made by another process, and a file in it",
       [&] {
         InAnotherProcess([&] {
           std::filesystem::create_directory(data / "Sub");
           put(data / "Sub" / "Inner.txt");
         });
       },
       "C:\\data\\SUB\\inner.TXT", "Inner.txt"},
  };
  // The cases run in order and build on each other. The first creates "Made Elsewhere.TXT" and the
  // third removes it. readme.txt goes to ReadMe.TXT, then back to readme.txt from the child, then
  // is deleted and made again as README.TXT.
  for (const Case& c : cases) {
    ResolvedPath r;
    // Nothing ever creates this name, so each round searches the folder for a missing name before
    // the change.
    ASSERT_TRUE(paths().Resolve("C:\\data\\not there yet.txt", &r));
    ASSERT_FALSE(r.exists);
    c.change();
    ASSERT_TRUE(paths().Resolve(c.lookup, &r)) << c.what;
    // An empty `found` means nothing may be there; otherwise the host file name must have the case
    // stored on disk, not the case used in the lookup.
    EXPECT_EQ(r.exists, *c.found != 0) << c.what;
    if (*c.found) {
      EXPECT_EQ(r.hostPath.filename(), c.found) << c.what;
    }
  }
  // Both cases of one name never exist side by side on the host.
  EXPECT_FALSE(std::filesystem::exists(data / "ReadMe.TXT"));
}

// The folders on the way of a path resolved once are known, and a file in them is looked
// up without walking the path again; a change of any folder on the way, by this process
// or another, must show at the next lookup as it would without that knowledge.
TEST_F(PathsTest, FoldersOnTheWayAreLookedUpAgainAfterEveryKindOfChange) {
  namespace fs = std::filesystem;
  const fs::path c = root_.DriveC();
  FileSystem& files = root_.sys().files();
  auto put = [](const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* lookup;
    const char* found;  // the host path below drive C:, "" when nothing is there, "!" when refused
  } cases[] = {
      {"a folder on the way renamed by another process",
       [&] { InAnotherProcess([&] { fs::rename(c / "Apps" / "Lake", c / "Apps" / "Pond"); }); },
       "C:\\APPS\\lake\\Bin\\tool.exe", ""},
      {"renamed back by this process",
       [&] { EXPECT_TRUE(files.MoveFile("C:\\Apps\\Pond", "C:\\Apps\\Lake")); },
       "C:\\apps\\LAKE\\bin\\TOOL.EXE", "Apps/Lake/Bin/tool.exe"},
      {"a folder on the way replaced by a link out of the drive",
       [&] {
         InAnotherProcess([&] {
           fs::rename(c / "Apps" / "Lake", c / "Apps" / "Lake.old");
           fs::create_directory_symlink("/usr", c / "Apps" / "Lake");
         });
       },
       "C:\\Apps\\Lake\\bin\\tool.exe", "!"},
      {"the link replaced by a folder again",
       [&] {
         InAnotherProcess([&] {
           fs::remove(c / "Apps" / "Lake");
           fs::rename(c / "Apps" / "Lake.old", c / "Apps" / "Lake");
         });
       },
       "C:\\Apps\\Lake\\bin\\tool.exe", "Apps/Lake/Bin/tool.exe"},
      {"the drive's first folder deleted and made again in another case",
       [&] {
         InAnotherProcess([&] {
           fs::remove_all(c / "Apps");
           put(c / "APPS" / "Lake" / "Bin" / "tool.exe");
         });
       },
       "C:\\Apps\\Lake\\Bin\\tool.exe", "APPS/Lake/Bin/tool.exe"},
      {"a folder of the very name asked for made beside the one of another case",
       [&] { InAnotherProcess([&] { put(c / "APPS" / "lake" / "Bin" / "tool.exe"); }); },
       "C:\\APPS\\lake\\Bin\\tool.exe", "APPS/lake/Bin/tool.exe"},
      {"a folder reached by its short alias renamed",
       [&] { InAnotherProcess([&] { fs::rename(c / "Program Files", c / "Programs"); }); },
       "C:\\PROGRA~1\\Bogwaddle III\\B3.EXE", ""},
  };
  // The tool file is made once; each case starts from the folders the previous case left, e.g.
  // Lake renamed to Pond and then back again.
  put(c / "Apps" / "Lake" / "Bin" / "tool.exe");
  for (const Case& cs : cases) {
    // The folders of the path looked up and of the short one are known before the change.
    ResolvedPath r;
    // The return value is ignored because the path may be refused before the change, as it is
    // while Lake is the link out of the drive.
    paths().Resolve(cs.lookup, &r);
    // Resolving the alias path every round means its folders are already known when the last case
    // renames "Program Files".
    paths().Resolve("C:\\PROGRA~1\\Bogwaddle III\\B3.EXE", &r);
    cs.change();
    const bool resolved = paths().Resolve(cs.lookup, &r);
    // "!" means the lookup must be refused with access denied; r is then not checked.
    if (*cs.found == '!') {
      EXPECT_FALSE(resolved) << cs.what;
      EXPECT_EQ(GetLastError(), kErrorAccessDenied) << cs.what;
      continue;
    }
    ASSERT_TRUE(resolved) << cs.what;
    EXPECT_EQ(r.exists, *cs.found != 0) << cs.what;
    if (*cs.found) {
      // The expected path has the case found on disk: after the fifth case it is "APPS/..."
      // although the lookup says "C:\\Apps". In the sixth case the lowercase "lake" folder matches
      // exactly, so it wins over "Lake".
      EXPECT_EQ(r.hostPath, c / cs.found) << cs.what;
    }
  }
}

// Aliases follow the order of the list: "Program Files" and "Program Data" share PROGRA and take
// ~1 and ~2. "a.b.c.d" keeps the part after the last dot as its extension and drops the other dots
// (ABC~1.D). ".profile" loses its leading dot. '+' and '=' become '_'. "html" is cut to HTM.
TEST(ShortNames, AssignmentTable) {
  const std::vector<std::string> names = {"Program Files", "Program Data", "README.TXT",
                                          "a.b.c.d",       ".profile",     "long extension.html",
                                          "x+y=z.txt",     "abcdefghi",    "MixedCase.TXT"};
  const std::vector<std::string> expected = {"PROGRA~1",    "PROGRA~2", "README.TXT",
                                             "ABC~1.D",     "PROFIL~1", "LONGEX~1.HTM",
                                             "X_Y_Z~1.TXT", "ABCDEF~1", "MIXEDC~1.TXT"};
  EXPECT_EQ(AssignShortNames(names), expected);
  // "readme.text" has a four-letter extension and "my file.txt" has a space, so neither fits 8.3.
  EXPECT_TRUE(IsShortName("readme.txt"));
  EXPECT_FALSE(IsShortName("readme.text"));
  EXPECT_FALSE(IsShortName("my file.txt"));
  // Ten of a kind: the tenth has a shorter base.
  std::vector<std::string> many;
  // The ten names share the base DOCUME; "~10" needs two digits, so the tenth base is cut to DOCUM
  // while the ninth would still be DOCUME~9.
  for (int i = 0; i < 10; ++i) many.push_back("Document number " + std::to_string(i) + ".doc");
  EXPECT_EQ(AssignShortNames(many).back(), "DOCUM~10.DOC");
}

TEST_F(PathsTest, HostFoldersMapAsDrives) {
  const auto dist = root_.Dir() / "dist";
  std::filesystem::create_directories(dist);
  // dist lies in no drive's folder, so it is mapped as the first free letter from D:, with the
  // default kind kCdRom.
  const auto win = paths().MapHostFolder(dist, "SETUP");
  ASSERT_TRUE(win);
  EXPECT_EQ(*win, "D:\\");
  EXPECT_EQ(root_.sys().drives().GetDriveType("D:"), DriveKind::kCdRom);
  // SETUP.0 was never created; the mapping needs only the folder, and "data" keeps its stored
  // lower case.
  EXPECT_EQ(paths().HostToWindows(dist / "SETUP.0").value_or(""), "D:\\SETUP.0");
  EXPECT_EQ(paths().HostToWindows(root_.DriveC() / "data").value_or(""), "C:\\data");
  EXPECT_FALSE(paths().HostToWindows("/usr"));
}

}  // namespace
}  // namespace setup
