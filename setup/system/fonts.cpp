/*
 * Keeps a per-process list of font files added by AddFontResource, accepting a file only when its
 * first bytes carry a known font signature, and records each add, remove and broadcast as an event
 * through System. Registration takes one of two paths: on NT it writes or deletes a key in the
 * [Fonts] profile section, and otherwise it writes or deletes a string value under one registry
 * key. Failures set the last error and return 0 or false.
 */
#include "setup/system/fonts.h"

#include <algorithm>
#include <cstring>

#include "setup/base/ansi_text.h"
#include "setup/system/system.h"

namespace setup {

namespace {

// Both RegisterFont and UnregisterFont open this key on the non-NT branch, with write and query
// access.
constexpr const char* kFontsKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Fonts";

// TrueType, OpenType, a TrueType collection, or a .FON (a program file holding fonts).
bool LooksLikeFont(const uint8_t* p, size_t n) {
  // Every signature test reads four bytes, so a file shorter than four bytes is rejected, even one
  // that starts with "MZ".
  if (n < 4) return false;
  return std::memcmp(p, "\x00\x01\x00\x00", 4) == 0 || std::memcmp(p, "OTTO", 4) == 0 ||
         std::memcmp(p, "true", 4) == 0 || std::memcmp(p, "ttcf", 4) == 0 || std::memcmp(p, "MZ", 2) == 0;
}

}  // namespace

int Fonts::AddFontResource(const std::string& fontFile) {
  // A file that cannot be opened returns 0 without this method setting a last error.
  auto file = system_.files().OpenForReading(fontFile);
  if (!file) return 0;
  uint8_t start[4] = {};
  const auto n = file->Read(start);
  // A failed read and a file that is too short are both reported as invalid data.
  if (!n || !LooksLikeFont(start, *n)) {
    SetLastError(kErrorInvalidData);
    return 0;
  }
  // The name is stored as a full path when one can be resolved, and as given otherwise.
  // RemoveFontResource resolves its argument the same way, so the two spellings match.
  const std::string full = system_.paths().GetFullPathName(fontFile).value_or(fontFile);
  // Adding the same file twice stores it twice, and each RemoveFontResource call takes away one
  // copy.
  loaded_.push_back(full);
  system_.RecordEvent("font added " + full);
  return 1;
}

bool Fonts::RemoveFontResource(const std::string& fontFile) {
  const std::string full = system_.paths().GetFullPathName(fontFile).value_or(fontFile);
  // The match ignores case, and only the first match is erased.
  const auto it =
      std::find_if(loaded_.begin(), loaded_.end(), [&](const std::string& f) { return SameText(f, full); });
  if (it == loaded_.end()) {
    SetLastError(kErrorFileNotFound);
    return false;
  }
  loaded_.erase(it);
  system_.RecordEvent("font removed " + full);
  return true;
}

// Nothing is sent; the call only adds an event.
void Fonts::BroadcastFontChange() { system_.RecordEvent("broadcast fontchange"); }

bool Fonts::RegisterFont(const std::string& fontName, const std::string& value) {
  if (system_.IsNT()) return system_.ini().WriteProfileString("Fonts", fontName, value);
  RegKey key;
  Registry& reg = system_.registry();
  if (long rc = reg.OpenKey(kHkeyLocalMachine, kFontsKey, kKeyWrite | kKeyQueryValue, &key)) {
    SetLastError(static_cast<uint32_t>(rc));
    return false;
  }
  // The registry string is stored with its terminating zero byte.
  std::vector<uint8_t> data(value.begin(), value.end());
  data.push_back(0);
  if (long rc = reg.SetValue(key, fontName, kRegSz, data)) {
    SetLastError(static_cast<uint32_t>(rc));
    return false;
  }
  return true;
}

bool Fonts::UnregisterFont(const std::string& fontName) {
  if (system_.IsNT()) return system_.ini().DeletePrivateProfileKey("Fonts", fontName, "");
  RegKey key;
  Registry& reg = system_.registry();
  if (long rc = reg.OpenKey(kHkeyLocalMachine, kFontsKey, kKeyWrite | kKeyQueryValue, &key)) {
    SetLastError(static_cast<uint32_t>(rc));
    return false;
  }
  const long rc = reg.DeleteValue(key, fontName);
  // A value that is already missing counts as removed, so unregistering twice succeeds. A key that
  // cannot be opened still fails.
  if (rc != 0 && rc != kErrorFileNotFound) {
    SetLastError(static_cast<uint32_t>(rc));
    return false;
  }
  return true;
}

}  // namespace setup
