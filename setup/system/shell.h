#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "setup/system/shell_link.h"

namespace setup {

class System;

// Shell folder ids.
constexpr int kCsidlPrograms = 0x02;
constexpr int kCsidlStartup = 0x07;
constexpr int kCsidlSendTo = 0x09;
constexpr int kCsidlStartMenu = 0x0B;
constexpr int kCsidlDesktopDirectory = 0x10;
constexpr int kCsidlFonts = 0x14;
constexpr int kCsidlCommonStartMenu = 0x16;
constexpr int kCsidlCommonPrograms = 0x17;
constexpr int kCsidlCommonStartup = 0x18;
constexpr int kCsidlCommonDesktopDirectory = 0x19;

// Shell change notification events.
constexpr uint32_t kShcneCreate = 0x00000002;
constexpr uint32_t kShcneDelete = 0x00000004;
constexpr uint32_t kShcneMkdir = 0x00000008;
constexpr uint32_t kShcneRmdir = 0x00000010;
constexpr uint32_t kShcneUpdateDir = 0x00001000;
constexpr uint32_t kShcneAssocChanged = 0x08000000;

// What the shell of the emulated system offers the setup program.
class Shell {
 public:
  explicit Shell(System& system) : system_(system) {}

  // The folder of a shell folder id, or nothing when the shell has none: without the new
  // shell every id fails; the common ids (0x16-0x19) exist only on NT. The folders are
  // read from the registry's "Shell Folders" keys (user ones under HKEY_CURRENT_USER,
  // common ones under HKEY_LOCAL_MACHINE), as Explorer keeps them.
  std::optional<std::string> GetSpecialFolderPath(int csidl);

  // SHChangeNotify: recorded in the root's events.log as "notify EVENT PATH [PATH2]"
  // (EVENT one of create, delete, mkdir, rmdir, updatedir, assocchanged, or the number).
  void ChangeNotify(uint32_t event, const std::string& path1, const std::string& path2 = "");
  // The notifications recorded by this process, oldest first, as the lines above.
  const std::vector<std::string>& Notifications() const { return notifications_; }

  // Writes a link file (replacing one that is there). False with the last error set.
  bool SaveShellLink(const std::string& linkPath, const ShellLink& link);
  // Reads one; nothing when the file is missing (last error 2) or damaged (13).
  std::optional<ShellLink> LoadShellLink(const std::string& linkPath);

  // ShellExecute with the default action ("open") on a document: the host's viewer (the
  // program named by QSETUP_OPENER, else or when that fails xdg-open) is started on the
  // document's host path with posix_spawn, without a shell. An opener that ends at once
  // with a failure (xdg-open without any program for the file) counts as none; one that
  // keeps running is not waited for. The result is above 32 on success, else 2 (file not
  // found), 3 (path not found), 31 (nothing could open it).
  int ShellExecuteOpen(const std::string& document);

 private:
  System& system_;
  std::vector<std::string> notifications_;
};

}  // namespace setup
