#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "setup/ui/controls.h"

namespace setup {

class System;

// How a directory name is shown for a file system with these volume flags: as stored
// on a case-sensitive or case-preserving one, except that an all-upper-case name on a
// case-preserving, case-insensitive one is shown in lower case; in lower case on others.
std::string DirectoryDisplayName(const std::string& name, uint32_t volumeFlags);

// The directory list: the root of the current directory, each directory on the way
// down, the current directory, then its sub-directories sorted by name. Setting
// Directory changes the process's current directory (of the emulated system).
class TNewDirectoryListBox : public ui::ListBox {
 public:
  static constexpr int kDefaultWidth = 145;

  TNewDirectoryListBox(std::string name, ui::Rect bounds, System& system);

  const std::string& Directory() const { return directory_; }
  // Changes the current directory to `dir`, reads it back, refills the list and fires
  // OnChange. A directory that cannot be made current raises SetupError with the
  // system's message; callers that try several candidates catch it.
  void SetDirectory(const std::string& dir);
  // The drive of the current directory ('C'), and a change to a drive's own current
  // directory (raises like SetDirectory, e.g. for a drive without a disk).
  char Drive() const;
  void SetDrive(char letter);

  // A label (or any control) whose caption shows the current directory.
  void SetDirLabel(ui::Control* label) { dirLabel_ = label; }
  std::function<void()> OnChange;

  // The full path of a line, and its depth (0 for the root).
  const std::string& ItemPath(int index) const { return paths_[static_cast<size_t>(index)]; }
  int ItemLevel(int index) const { return levels_[static_cast<size_t>(index)]; }
  // The line of the current directory.
  int CurrentIndex() const { return currentIndex_; }

  // Makes a line the current directory (what a double click does).
  void OpenItem(int index);
  // Reads the directory again.
  void Refill();

 private:
  void AddLine(const std::string& path, const std::string& text, int level, bool current, bool open);

  System& system_;
  std::string directory_;
  std::vector<std::string> paths_;
  std::vector<int> levels_;
  int currentIndex_ = -1;
  uint32_t volumeFlags_ = 0;
  ui::Control* dirLabel_ = nullptr;
};

}  // namespace setup
