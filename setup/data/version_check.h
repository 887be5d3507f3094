#pragma once

#include <cstdint>
#include <string>

#include "setup/data/setup_records.h"

namespace setup {

// The Windows the setup program runs on, as far as version ranges care.
struct WindowsPlatform {
  bool IsNT = false;
  uint16_t WindowsVersion = 0x0400;  // major in the high byte, minor in the low byte
};

enum class VersionCheckResult {
  kAllowed = 0,
  kNotForPlatform = 1,  // the platform's MinVersion half is 0
  kTooOld = 2,          // MinVersion half above the running version
  kTooNew = 3,          // OnlyBelowVersion half set and not above the running version
};

// Compares a version range with the running Windows.
VersionCheckResult CheckVersionRange(const VersionRange& range, const WindowsPlatform& platform);
inline bool IsVersionAllowed(const VersionRange& range, const WindowsPlatform& platform) {
  return CheckVersionRange(range, platform) == VersionCheckResult::kAllowed;
}

// Prints a 16-bit version: 4.0, 4.1 (for 4.10), 3.51, 4.03.
std::string VersionToString(uint16_t version);

// The start-up message for a header whose range excludes the running Windows; empty
// when the result is kAllowed.
std::string HeaderVersionMessage(VersionCheckResult result, const VersionRange& range,
                                 const WindowsPlatform& platform);

}  // namespace setup
