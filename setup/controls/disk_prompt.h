#pragma once

#include <string>

#include "setup/data/disk_files.h"
#include "setup/ui/form.h"

namespace setup {

class System;

inline constexpr const char* kNextDiskCaption = "Setup Needs the Next Disk";
inline constexpr const char* kNextDiskText =
    "Please insert Disk %d and click OK.\r\n\r\nIf the files on this disk can be found in a %s other than "
    "the one "
    "displayed below, enter the correct path or click Browse.";
inline constexpr const char* kDiskFileNotFoundText =
    "The file \"%s\" could not be located in \"%s\". Please insert the correct disk or select another %s.";

// "folder" on Windows 4.0 and later, else "directory".
std::string FolderWord(const System& system);

// The next-disk prompt: the disk picture, the request, the path box with Browse, OK and
// Cancel. OK closes it only when the disk's file is in the (trimmed) path; otherwise it
// says so and stays. Cancel and the close box ask the exit question. In a script,
// `disk PATH` types the path and presses OK.
class TNewDiskForm : public ui::Form {
 public:
  TNewDiskForm(ui::Application& app, System& system, int disk, std::string fileName,
               ui::Form* owner = nullptr);

  ui::Edit& PathEdit() { return *pathEdit_; }
  // The folder confirmed by OK: the absolute folder of path + file name.
  const std::string& ConfirmedDir() const { return confirmed_; }

 private:
  void OkClick();
  void BrowseClick();

  System& system_;
  std::string fileName_;
  ui::Edit* pathEdit_;
  std::string confirmed_;
};

// Asks for disk `disk`, whose file `fileName` ("SETUP.2") was not found. `dir` (a
// Windows path) is offered first and becomes the confirmed folder. False when the user
// cancelled (and answered Yes to the exit question): the install is then aborted.
bool PromptForDisk(System& system, int disk, const std::string& fileName, std::string& dir);

// The same prompt for the disk lookup of the setup data, whose folders are host paths:
// they are shown as the emulated system's Windows paths.
PromptForDiskFn MakeDiskPrompt(System& system);

}  // namespace setup
