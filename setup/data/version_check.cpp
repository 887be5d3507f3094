/*
 * Decides whether a VersionRange admits the running Windows and turns a refusal into the start-up
 * text. Half picks the 16-bit half that belongs to the platform. CheckVersionRange tests that half
 * in a fixed order. HeaderVersionMessage prints the failing bound through VersionToString.
 */
#include "setup/data/version_check.h"

#include "setup/base/format.h"

namespace setup {

namespace {

// For 0x05000400, NT gets 0x0500 and the Windows 95 family gets 0x0400.
uint16_t Half(uint32_t value, bool isNT) {
  return static_cast<uint16_t>(isNT ? value >> 16 : value & 0xFFFF);
}

}  // namespace

VersionCheckResult CheckVersionRange(const VersionRange& range, const WindowsPlatform& platform) {
  const uint16_t min = Half(range.MinVersion, platform.IsNT);
  const uint16_t below = Half(range.OnlyBelowVersion, platform.IsNT);
  const uint16_t cur = platform.WindowsVersion;
  // This test must come first, because a zero minimum would pass the min > cur test and be
  // allowed.
  if (min == 0) return VersionCheckResult::kNotForPlatform;
  if (min > cur) return VersionCheckResult::kTooOld;
  // The upper bound is exclusive: with below at 0x0400 and cur at 4.0 the result is kTooNew.
  if (below != 0 && below <= cur) return VersionCheckResult::kTooNew;
  return VersionCheckResult::kAllowed;
}

std::string VersionToString(uint16_t version) {
  const int major = version >> 8;
  int minor = version & 0xFF;
  int digits = 2;
  // A minor of 10 (0x040A) prints as 4.1. A minor of 0 prints as 4.0. A minor of 3 keeps two
  // digits through %.*d and prints as 4.03.
  if (minor % 10 == 0) {
    minor /= 10;
    digits = 1;
  }
  return Format("%d.%.*d", major, digits, minor);
}

std::string HeaderVersionMessage(VersionCheckResult result, const VersionRange& range,
                                 const WindowsPlatform& platform) {
  const bool nt = platform.IsNT;
  switch (result) {
    case VersionCheckResult::kAllowed: return {};
    case VersionCheckResult::kNotForPlatform:
      return nt ? "This program will not run on Windows NT." : "This program must be run on Windows NT.";
    case VersionCheckResult::kTooOld: {
      const std::string v = VersionToString(Half(range.MinVersion, nt));
      return nt ? Format("This program requires Windows NT version %s or later.", v.c_str())
                : Format("This program requires Windows version %s or later.", v.c_str());
    }
    case VersionCheckResult::kTooNew: {
      const std::string v = VersionToString(Half(range.OnlyBelowVersion, nt));
      return nt ? Format("This program cannot be installed on Windows NT version %s or later.", v.c_str())
                : Format("This program cannot be installed on Windows version %s or later.", v.c_str());
    }
  }
  return {};
}

}  // namespace setup
