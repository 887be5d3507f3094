/*
 * Tests DeleteTree on a TestRoot's emulated drive C. It checks a full recursive delete that
 * includes a read-only file, how each switch limits what is deleted, the order of calls to the
 * removal routine, and that host symbolic links and the empty path are refused.
 */
#include "setup/undo/tree/delete_tree.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "setup/system/test_root.h"

namespace setup {
namespace {

TEST(DeleteTree, AWholeTreeGoesWithReadOnlyFiles) {
  TestRoot root;
  FileSystem& fs = root.sys().files();
  root.PutFile("Temp/a.txt", "a");
  root.PutFile("Temp/sub/deeper/b.txt", "b");
  root.PutFile("Temp/sub/ro.txt", "r");
  // The read-only file checks that DeleteTree clears the attribute before deleting it.
  ASSERT_TRUE(fs.SetFileAttributes("C:\\Temp\\sub\\ro.txt", kFileAttributeReadOnly));
  EXPECT_TRUE(DeleteTree(root.sys(), "C:\\Temp", true, true, true));
  EXPECT_FALSE(fs.PathExists("C:\\Temp"));
}

TEST(DeleteTree, SwitchesLimitWhatGoes) {
  TestRoot root;
  FileSystem& fs = root.sys().files();
  root.PutFile("A/x.log", "");
  root.PutFile("A/y.txt", "");
  root.PutFile("A/sub/z.log", "");
  // A pattern without IsDir: the matching files of the folder, nothing below it.
  EXPECT_TRUE(DeleteTree(root.sys(), "C:\\A\\*.log", false, true, false));
  EXPECT_FALSE(fs.FileExists("C:\\A\\x.log"));
  EXPECT_TRUE(fs.FileExists("C:\\A\\y.txt"));
  EXPECT_TRUE(fs.FileExists("C:\\A\\sub\\z.log"));
  // Files of the folder but not its sub-folders: the folder itself cannot go.
  EXPECT_FALSE(DeleteTree(root.sys(), "C:\\A", true, true, false));
  EXPECT_FALSE(fs.FileExists("C:\\A\\y.txt"));
  EXPECT_TRUE(fs.FileExists("C:\\A\\sub\\z.log"));
  // IsDir alone removes only an empty folder.
  EXPECT_FALSE(DeleteTree(root.sys(), "C:\\A", true, false, false));
  // sub holds only files, so deleteSubdirs is not needed for it to be emptied and removed.
  EXPECT_TRUE(DeleteTree(root.sys(), "C:\\A\\sub", true, true, false));
  EXPECT_TRUE(DeleteTree(root.sys(), "C:\\A", true, false, false));
  EXPECT_FALSE(fs.PathExists("C:\\A"));
  // A folder that is not there cannot be removed.
  EXPECT_FALSE(DeleteTree(root.sys(), "C:\\A", true, true, true));
  // Without isDir, a pattern that matches nothing removes nothing and still returns true.
  EXPECT_TRUE(DeleteTree(root.sys(), "C:\\A\\*.log", false, true, true));
}

TEST(DeleteTree, TheRemovalRoutineRemovesEveryFolder) {
  TestRoot root;
  root.PutFile("T/one/two/f.txt", "");
  std::vector<std::string> removed;
  const bool ok = DeleteTree(root.sys(), "C:\\T", true, true, true, [&](const std::string& dir) {
    removed.push_back(dir);
    return root.sys().files().RemoveDirectory(dir);
  });
  EXPECT_TRUE(ok);
  // Each recursive call removes its own directory before the parent's removal runs, so the order
  // is deepest first.
  EXPECT_EQ(removed, (std::vector<std::string>{"C:\\T\\one\\two", "C:\\T\\one", "C:\\T"}));
}

TEST(DeleteTree, LinksAreNotFollowedAndAnEmptyPathIsRefused) {
  TestRoot root;
  root.PutFile("Keep/precious.txt", "mine");
  root.PutFile("Game/data.bin", "");
  std::filesystem::create_directory_symlink(root.DriveC() / "Keep", root.DriveC() / "Game" / "link");
  // The skipped link entry keeps C:\Game from being removed, while precious.txt behind the link
  // survives.
  EXPECT_FALSE(DeleteTree(root.sys(), "C:\\Game", true, true, true));
  EXPECT_TRUE(root.sys().files().FileExists("C:\\Keep\\precious.txt"));
  EXPECT_FALSE(root.sys().files().FileExists("C:\\Game\\data.bin"));

  // The current directory is set inside the files that an empty path must not reach.
  root.sys().paths().SetCurrentDirectory("C:\\Keep");
  EXPECT_FALSE(DeleteTree(root.sys(), "", true, true, true));
  EXPECT_TRUE(root.sys().files().FileExists("C:\\Keep\\precious.txt"));
}

}  // namespace
}  // namespace setup
