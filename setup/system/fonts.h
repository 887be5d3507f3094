#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace setup {

class System;

// Font resources and font registration.
class Fonts {
 public:
  explicit Fonts(System& system) : system_(system) {}

  // AddFontResource: the number of fonts added (1), or 0 when the file is missing (last
  // error 2) or not a font (13: not TrueType, OpenType, a collection or a .FON program).
  // The font is known to this process until RemoveFontResource; events.log records it.
  int AddFontResource(const std::string& fontFile);
  bool RemoveFontResource(const std::string& fontFile);
  // The font files added by this process.
  const std::vector<std::string>& LoadedFonts() const { return loaded_; }
  // Tells every top-level window that the fonts changed (recorded in events.log).
  void BroadcastFontChange();

  // Font registration as the install engine does it: on NT the [Fonts] section of WIN.INI
  // under the font name; otherwise the string value named after the font under
  // HKEY_LOCAL_MACHINE "Software\Microsoft\Windows\CurrentVersion\Fonts". `value` is the
  // font file's name when it lies in the fonts folder, else its full path.
  bool RegisterFont(const std::string& fontName, const std::string& value);
  // Removes that entry; on the Windows 95 family fails when the key cannot be opened.
  bool UnregisterFont(const std::string& fontName);

 private:
  System& system_;
  std::vector<std::string> loaded_;
};

}  // namespace setup
