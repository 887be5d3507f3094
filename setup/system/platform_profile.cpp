/*
 * Builds the named platform profiles and turns any profile, named or custom, into a short
 * description.
 */
#include "setup/system/platform_profile.h"

#include "setup/base/format.h"

namespace setup {

// Only a known name changes *profile; for any other name it is left as it was and the result is
// false.
bool NamedProfile(const std::string& name, PlatformProfile* profile) {
  PlatformProfile p;
  p.name = name;
  if (name == "win95" || name == "win98") {
    // The version keeps the major number in the high byte and the minor in the low byte: 0x040A is
    // 4.10 and 0x0333 is 3.51.
    p.windowsVersion = name == "win95" ? 0x0400 : 0x040A;
    p.isNT = false;
    p.windowsDir = "C:\\WINDOWS";
    p.systemDir = "C:\\WINDOWS\\SYSTEM";
  } else if (name == "nt351" || name == "nt40") {
    p.windowsVersion = name == "nt351" ? 0x0333 : 0x0400;
    p.isNT = true;
    p.windowsDir = "C:\\WINNT";
    p.systemDir = "C:\\WINNT\\SYSTEM32";
    p.userName = "Administrator";
  } else {
    return false;
  }
  // Of the named profiles, only nt351 (0x0333) falls below 0x0400 and gets newShell false.
  p.newShell = p.windowsVersion >= 0x0400;
  *profile = p;
  return true;
}

std::vector<std::string> NamedProfileNames() { return {"win95", "win98", "nt351", "nt40"}; }

// Checked in order: Win32s, then NT, then the exact 95 and 98 versions. Any other non-NT profile
// gets the general form, e.g. 0x030A gives "Windows 3.10".
std::string DescribeProfile(const PlatformProfile& p) {
  if (p.isWin32s) return Format("Win32s on Windows %d.%d", p.MajorVersion(), p.MinorVersion());
  if (p.isNT) return Format("Windows NT %d.%d", p.MajorVersion(), p.MinorVersion());
  if (p.windowsVersion == 0x0400) return "Windows 95";
  if (p.windowsVersion == 0x040A) return "Windows 98";
  return Format("Windows %d.%d", p.MajorVersion(), p.MinorVersion());
}

}  // namespace setup
