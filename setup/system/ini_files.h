#pragma once

#include <optional>
#include <string>
#include <vector>

namespace setup {

class System;

// INI files of the emulated system with the profile functions of Windows. A file name
// without a folder ("WIN.INI", "GAME.INI") lies in the Windows folder; an empty name is
// WIN.INI. Files are read fresh on every call and every write replaces the file
// atomically (a temporary file in the same folder, renamed over the old one).
class IniFiles {
 public:
  explicit IniFiles(System& system) : system_(system) {}

  // GetPrivateProfileString: the value (trimmed, one pair of quotes removed), or `def`
  // when the file, section or key is missing.
  std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                      const std::string& def, const std::string& file);
  // True when the key is in the section (a key without "=" counts).
  bool KeyExists(const std::string& section, const std::string& key, const std::string& file);
  bool SectionExists(const std::string& section, const std::string& file);
  // The section names, and the key names of a section, in file order.
  std::vector<std::string> GetSectionNames(const std::string& file);
  std::vector<std::string> GetKeyNames(const std::string& section, const std::string& file);

  // WritePrivateProfileString with a value: creates the file, section and key as needed.
  bool WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                                 const std::string& file);
  // WritePrivateProfileString with no value: deletes the key (success when it is gone).
  bool DeletePrivateProfileKey(const std::string& section, const std::string& key, const std::string& file);
  // WritePrivateProfileString with no key: deletes the whole section.
  bool DeletePrivateProfileSection(const std::string& section, const std::string& file);
  // Flushing the profile cache: nothing is cached, so this only reports success.
  bool FlushProfileCache(const std::string& file) { return true; }

  // WIN.INI ("the Windows profile").
  std::string GetProfileString(const std::string& section, const std::string& key, const std::string& def) {
    return GetPrivateProfileString(section, key, def, "");
  }
  bool WriteProfileString(const std::string& section, const std::string& key, const std::string& value) {
    return WritePrivateProfileString(section, key, value, "");
  }

  // The full Windows path of a profile file name as the functions above use it.
  std::string ProfilePath(const std::string& file) const;

 private:
  System& system_;
};

}  // namespace setup
