/*
 * Drives the next-disk prompt through a scripted application, in which each script line answers
 * the next dialog or acts on a named control. The transcript of forms, message boxes and control
 * dumps is then searched for the expected lines. The fixture puts SETUP.2 under DISK2 and an empty
 * WRONG folder on drive C, so a path pointing to WRONG always fails the file check and DISK2
 * passes it.
 */
#include "setup/controls/disk_prompt.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "setup/controls/test_scripted_app.h"
#include "setup/system/test_root.h"

namespace setup {
namespace {

class DiskPrompt : public ::testing::Test {
 protected:
  DiskPrompt() {
    root_.PutFile("DISK2/SETUP.2", "disk two");
    std::filesystem::create_directories(root_.DriveC() / "WRONG");
  }
  TestRoot root_;
};

// The first answer names the wrong folder, so the warning appears and must be dismissed with
// "msgbox ok" before the padded second answer is accepted.
TEST_F(DiskPrompt, TheWrongDiskKeepsThePromptOpen) {
  ScriptedApp app(
      "disk C:\\WRONG\n"
      "msgbox ok\n"
      "disk   C:\\disk2  \n");
  std::string dir = "C:\\WRONG";
  EXPECT_TRUE(PromptForDisk(root_.sys(), 2, "SETUP.2", dir));
  EXPECT_EQ(dir, "C:\\disk2");  // as typed, made absolute
  EXPECT_TRUE(app.ScriptUsed());
  const std::string t = app.Transcript();
  EXPECT_NE(t.find("modal NewDiskForm \"Setup Needs the Next Disk\""), std::string::npos) << t;
  EXPECT_NE(
      t.find("msgbox \"The file \\\"SETUP.2\\\" could not be located in \\\"C:\\\\WRONG\\\". Please insert "
             "the correct disk or select another folder.\" caption=\"Error\" kind=warning buttons=ok"),
      std::string::npos)
      << t;
  EXPECT_NE(t.find("end NewDiskForm -> ok"), std::string::npos);
}

// Cancel asks the exit question; No keeps the prompt open, Escape asks again, and Yes ends it,
// giving two questions in all and an unchanged `dir`.
TEST_F(DiskPrompt, CancelAsksTheExitQuestion) {
  ScriptedApp app(
      "dump NewDiskForm\n"
      "click CancelButton\n"
      "msgbox no\n"
      "key Escape NewDiskForm\n"
      "msgbox yes\n");
  std::string dir = "C:\\WRONG";
  EXPECT_FALSE(PromptForDisk(root_.sys(), 3, "SETUP.3", dir));
  EXPECT_EQ(dir, "C:\\WRONG");
  const std::string t = app.Transcript();
  EXPECT_NE(
      t.find("Please insert Disk 3 and click OK.\\r\\n\\r\\nIf the files on this disk can be found in a "
             "folder other than the one displayed below, enter the correct path or click Browse."),
      std::string::npos)
      << t;
  // The dump, taken before any click, shows the seeded path in the box and that the box has the
  // focus.
  EXPECT_NE(t.find("control PathEdit kind=edit visible=1 enabled=1 focus=1 text=\"C:\\\\WRONG\""),
            std::string::npos)
      << t;
  size_t questions = 0;
  for (size_t at = t.find("caption=\"Exit Setup\""); at != std::string::npos;
       at = t.find("caption=\"Exit Setup\"", at + 1))
    ++questions;
  EXPECT_EQ(questions, 2u);
}

// Browse opens the folder dialog; the double clicks go to the root and then into disk2. The first
// OK closes the browser and the second closes the prompt, and the result carries the stored case
// "DISK2" from the listing rather than the case typed in the script.
TEST_F(DiskPrompt, BrowseChoosesTheFolder) {
  ScriptedApp app(
      "click BrowseButton\n"
      "dblclick DirList c:\\\n"
      "dblclick DirList disk2\n"
      "click OKButton\n"
      "click OKButton\n");
  std::string dir = "C:\\WRONG";
  EXPECT_TRUE(PromptForDisk(root_.sys(), 2, "SETUP.2", dir));
  EXPECT_EQ(dir, "C:\\DISK2");
  const std::string t = app.Transcript();
  EXPECT_NE(t.find("modal SelDirForm \"Browse for Folder\""), std::string::npos) << t;
}

// On the nt351 root both the wording ("directory") and the browse dialog change; here the drive is
// picked in the drive box before the folder is opened.
TEST(DiskPromptOldWindows, SaysDirectoryAndUsesTheSelectDirectoryDialog) {
  TestRoot root("nt351");
  root.PutFile("DISK2/SETUP.2", "disk two");
  ScriptedApp app(
      "disk C:\\\n"
      "msgbox ok\n"
      "click BrowseButton\n"
      "set DriveCombo c\n"
      "dblclick DirList disk2\n"
      "click OKButton\n"
      "click OKButton\n");
  std::string dir = "C:\\";
  EXPECT_TRUE(PromptForDisk(root.sys(), 2, "SETUP.2", dir));
  EXPECT_EQ(dir, "C:\\DISK2");
  const std::string t = app.Transcript();
  EXPECT_NE(t.find("select another directory."), std::string::npos) << t;
  EXPECT_NE(t.find("modal SelDirForm \"Select Directory\""), std::string::npos) << t;
}

// The prompt shows a Windows path and gives back the host folder of the one confirmed,
// DriveC/DISK2.
TEST_F(DiskPrompt, TheHostPromptSpeaksWindowsPaths) {
  ScriptedApp app("disk C:\\DISK2\n");
  const PromptForDiskFn prompt = MakeDiskPrompt(root_.sys());
  std::string hostDir = (root_.DriveC() / "WRONG").string();
  ASSERT_TRUE(prompt(2, "SETUP.2", hostDir));
  EXPECT_EQ(std::filesystem::path(hostDir), root_.DriveC() / "DISK2");
}

}  // namespace
}  // namespace setup
