#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace setup {

// Which Windows the setup program believes it runs on. A system root keeps its profile
// in system.ini; tests build custom ones.
struct PlatformProfile {
  std::string name = "custom";       // "win95", "win98", "nt351", "nt40" or "custom"
  uint16_t windowsVersion = 0x0400;  // major in the high byte, minor in the low byte
  bool isNT = false;
  bool isWin32s = false;
  bool isAdmin = true;   // always true on the Windows 95 family
  bool newShell = true;  // the Windows 95 shell: version 4.0 or later
  std::string windowsDir = "C:\\WINDOWS";
  std::string systemDir = "C:\\WINDOWS\\SYSTEM";
  std::string userName = "User";
  std::string computerName = "QUORVEL";
  bool programManager = true;  // the Program Manager service answers DDE
  bool restartAllowed = true;  // the shutdown privilege can be enabled and a restart asked

  uint8_t MajorVersion() const { return static_cast<uint8_t>(windowsVersion >> 8); }
  uint8_t MinorVersion() const { return static_cast<uint8_t>(windowsVersion & 0xFF); }
};

// The named profiles: "win95" (Windows 95, 4.0), "win98" (Windows 98, 4.10), "nt351"
// (Windows NT 3.51, no new shell), "nt40" (Windows NT 4.0). False for other names.
bool NamedProfile(const std::string& name, PlatformProfile* profile);
std::vector<std::string> NamedProfileNames();

// "Windows 95", "Windows NT 4.0", ... for listings.
std::string DescribeProfile(const PlatformProfile& profile);

}  // namespace setup
