/*
 * Tests the drive pictures, the drive box, the rule for the case of directory names and the
 * directory list against a TestRoot file system. MakeDrive maps extra drives onto host folders, so
 * the drive box can be checked for each drive kind, label and ready state. The directory list
 * tests build a real folder tree under drive C and check the line texts, levels, paths, pictures
 * and indents, and what happens on a double click, on a move up and on a directory that does not
 * exist. The last drive box test links it to a directory list and checks that a drive without a
 * disk leaves both on the previous drive.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "setup/base/ansi_text.h"
#include "setup/base/errors.h"
#include "setup/controls/directory_list_box.h"
#include "setup/controls/drive_combo_box.h"
#include "setup/controls/pictures.h"
#include "setup/system/test_root.h"

namespace setup {
namespace {

// Backs each drive with a host folder named by its letter under the test root. `ready` false
// models a drive without a disk, and network drives get a connection, which the drive box shows in
// place of the label.
DriveInfo MakeDrive(TestRoot& root, char letter, DriveKind kind, const std::string& label,
                    bool ready = true) {
  DriveInfo d;
  d.letter = letter;
  d.kind = kind;
  d.hostPath = root.Dir() / std::string(1, letter);
  std::filesystem::create_directories(d.hostPath);
  d.label = label;
  d.ready = ready;
  if (kind == DriveKind::kNetwork) d.connection = "\\\\FILES\\GAMES";
  return d;
}

// Each control picture must be 16 pixels wide, at most 15 high and share one transparent colour.
// The disk picture is 48 x 48 with a transparent corner pixel. A recipe with rows of unequal
// length, or with a letter missing from its colour map, yields an empty picture.
TEST(Pictures, EveryRecipeIsWhole) {
  for (const auto id : {ControlPictureId::Floppy, ControlPictureId::Hard, ControlPictureId::Network,
                        ControlPictureId::CdRom, ControlPictureId::Ram, ControlPictureId::ClosedFolder,
                        ControlPictureId::OpenFolder, ControlPictureId::CurrentFolder}) {
    const auto picture = ControlPicture(id);
    ASSERT_FALSE(picture->Empty()) << static_cast<int>(id);
    EXPECT_EQ(picture->Width(), 16);
    EXPECT_LE(picture->Height(), 15);  // fits a line of the lists
    EXPECT_EQ(TransparentColorOf(*picture), 0x008080u);
  }
  const auto disk = DiskImagePicture();
  EXPECT_EQ(disk->Width(), 48);
  EXPECT_EQ(disk->Height(), 48);
  EXPECT_EQ(disk->Pixel(0, 47), kDiskImageTransparent);
  EXPECT_TRUE(PictureFromRecipe({"ab", "a"}, {{'a', 1}, {'b', 2}}).Empty());
  EXPECT_TRUE(PictureFromRecipe({"az"}, {{'a', 1}}).Empty());
}

// The mapped drives, together with the root's own C, give six lines in letter order. The removable
// A shows no label, the not-ready E shows "e: " with a trailing space, and N shows its connection
// in place of its label, lowercased like the rest.
TEST(TNewDriveComboBox, ListsTheDrivesWithTheirKindsAndNames) {
  TestRoot root;
  Drives& drives = root.sys().drives();
  ASSERT_TRUE(drives.MapDrive(MakeDrive(root, 'A', DriveKind::kRemovable, "FLOPPY")));
  ASSERT_TRUE(drives.MapDrive(MakeDrive(root, 'D', DriveKind::kCdRom, "BOGWADDLE")));
  ASSERT_TRUE(drives.MapDrive(MakeDrive(root, 'N', DriveKind::kNetwork, "Shared")));
  ASSERT_TRUE(drives.MapDrive(MakeDrive(root, 'R', DriveKind::kRamDisk, "Ram Disk")));
  ASSERT_TRUE(drives.MapDrive(MakeDrive(root, 'E', DriveKind::kCdRom, "", false)));
  VolumeInfo c;
  ASSERT_TRUE(drives.GetVolumeInformation("C:\\", &c));

  TNewDriveComboBox box("DriveCombo", {0, 0, 145, 21}, root.sys());
  ASSERT_EQ(box.Count(), 6);
  const std::vector<std::string> lower = {"a:",  "c: " + AnsiLowerCase(c.label), "d: bogwaddle",
                                          "e: ", "n: \\\\files\\games",          "r: ram disk"};
  for (int i = 0; i < box.Count(); ++i) EXPECT_EQ(box.ItemText(i), lower[static_cast<size_t>(i)]);
  EXPECT_EQ(box.Items()[0].picture, ControlPicture(ControlPictureId::Floppy));
  EXPECT_EQ(box.Items()[1].picture, ControlPicture(ControlPictureId::Hard));
  EXPECT_EQ(box.Items()[2].picture, ControlPicture(ControlPictureId::CdRom));
  EXPECT_EQ(box.Items()[4].picture, ControlPicture(ControlPictureId::Network));
  EXPECT_EQ(box.Items()[5].picture, ControlPicture(ControlPictureId::Ram));
  // The line height must hold the 16-pixel-wide pictures.
  EXPECT_GE(box.ItemHeight(), 16);
  // Switching to upper case refills the lines, so existing texts change at once.
  box.SetTextCase(TextCase::Upper);
  EXPECT_EQ(box.ItemText(2), "D: BOGWADDLE");
  EXPECT_EQ(box.ItemText(5), "R: RAM DISK");
}

// The test root has just A and C, so there are two lines. Selecting A throws, leaves no line
// selected and keeps both the box's drive and the list's directory on C; naming "c:" in a script
// selects it again.
TEST(TNewDriveComboBox, ADriveWithoutADiskKeepsThePreviousDrive) {
  TestRoot root;  // A: is a floppy drive without a disk
  TNewDirectoryListBox list("DirList", {0, 0, 145, 150}, root.sys());
  TNewDriveComboBox box("DriveCombo", {0, 0, 145, 21}, root.sys());
  box.SetDirList(&list);
  ASSERT_EQ(box.Count(), 2);
  box.SetDrive('c');
  EXPECT_EQ(box.Drive(), 'C');
  EXPECT_EQ(box.ItemIndex(), 1);
  EXPECT_EQ(list.Directory(), "C:\\");
  EXPECT_THROW(box.UserSelect(0), SetupError);
  EXPECT_EQ(box.Drive(), 'C');
  EXPECT_EQ(box.ItemIndex(), -1);
  EXPECT_EQ(list.Directory(), "C:\\");
  std::string error;
  EXPECT_TRUE(box.SetScriptValue("c:", &error)) << error;
  EXPECT_EQ(box.ItemIndex(), 1);
}

// An all-upper-case name becomes lower case on a case-preserving, case-insensitive volume ("DISK1"
// counts as all upper case despite its digit). Mixed case is kept, a case-sensitive volume keeps
// any name, and with no flags every name is lowered.
TEST(DirectoryDisplayName, TheCaseRule) {
  EXPECT_EQ(DirectoryDisplayName("WINDOWS", kFsCasePreservedNames), "windows");
  EXPECT_EQ(DirectoryDisplayName("Program Files", kFsCasePreservedNames), "Program Files");
  EXPECT_EQ(DirectoryDisplayName("DISK1", kFsCasePreservedNames), "disk1");
  EXPECT_EQ(DirectoryDisplayName("1995", kFsCasePreservedNames), "1995");
  EXPECT_EQ(DirectoryDisplayName("WINDOWS", kFsCaseSensitive | kFsCasePreservedNames), "WINDOWS");
  EXPECT_EQ(DirectoryDisplayName("Program Files", 0), "program files");
}

// Builds four sub-directories and one file under Acme; the file must not appear among the lines.
TEST(TNewDirectoryListBox, RootPathDownCurrentAndSortedSubfolders) {
  TestRoot root;
  for (const char* d : {"Acme/zeta", "Acme/Alpha", "Acme/BETA", "Acme/gamma/deeper"})
    std::filesystem::create_directories(root.DriveC() / "Program Files" / d);
  root.PutFile("Program Files/Acme/readme.txt", "not a folder");
  TNewDirectoryListBox list("DirList", {0, 0, TNewDirectoryListBox::kDefaultWidth, 150}, root.sys());
  ui::Label label("DirLabel", {0, 0, 100, 16});
  list.SetDirLabel(&label);
  int changes = 0;
  list.OnChange = [&] { ++changes; };
  list.SetDirectory("c:\\program files\\acme");

  // The directory is read back with its stored case, though it was set in lower case.
  EXPECT_EQ(list.Directory(), "C:\\Program Files\\Acme");
  EXPECT_EQ(root.sys().paths().GetCurrentDirectory(), "C:\\Program Files\\Acme");
  EXPECT_EQ(label.Caption(), "C:\\Program Files\\Acme");
  EXPECT_EQ(changes, 1);
  // Lines: root, the way down, the current directory, then the sub-directories sorted without
  // regard to case. BETA is shown as "beta" while its path keeps "BETA". The levels run 0, 1, 2,
  // then 3 for every sub-directory, hence min(i, 3).
  const std::vector<std::string> texts = {"c:\\", "Program Files", "Acme", "Alpha", "beta", "gamma", "zeta"};
  ASSERT_EQ(list.Count(), static_cast<int>(texts.size()));
  for (int i = 0; i < list.Count(); ++i) {
    EXPECT_EQ(list.ItemText(i), texts[static_cast<size_t>(i)]);
    EXPECT_EQ(list.ItemLevel(i), std::min(i, 3));
  }
  EXPECT_EQ(list.ItemPath(4), "C:\\Program Files\\Acme\\BETA");
  EXPECT_EQ(list.CurrentIndex(), 2);
  EXPECT_EQ(list.ItemIndex(), 2);
  EXPECT_EQ(list.Items()[0].picture, ControlPicture(ControlPictureId::OpenFolder));
  EXPECT_EQ(list.Items()[2].picture, ControlPicture(ControlPictureId::CurrentFolder));
  EXPECT_EQ(list.Items()[3].picture, ControlPicture(ControlPictureId::ClosedFolder));
  EXPECT_LT(list.Items()[0].indent, list.Items()[1].indent);
  EXPECT_EQ(list.Items()[3].indent - list.Items()[2].indent, 4);

  // A double click goes down (or up).
  std::string error;
  // A script double click names a line by its text.
  ASSERT_TRUE(list.ScriptDoubleClick("gamma", &error)) << error;
  EXPECT_EQ(list.Directory(), "C:\\Program Files\\Acme\\gamma");
  list.OpenItem(0);
  EXPECT_EQ(list.Directory(), "C:\\");
  EXPECT_EQ(list.CurrentIndex(), 0);
  EXPECT_EQ(list.Items()[0].picture, ControlPicture(ControlPictureId::CurrentFolder));

  // A directory that is not there raises and changes nothing.
  EXPECT_THROW(list.SetDirectory("C:\\Program Files\\Nowhere"), SetupError);
  EXPECT_EQ(list.Directory(), "C:\\");
  EXPECT_EQ(changes, 3);
}

}  // namespace
}  // namespace setup
