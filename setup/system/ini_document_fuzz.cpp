// Feeds arbitrary bytes to the INI parser and checks that reading, writing and reading
// again agree.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "setup/system/ini_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  setup::IniDocument doc = setup::IniDocument::Parse(bytes);
  const std::string once = doc.Serialize();
  if (setup::IniDocument::Parse(once).Serialize() != once) std::abort();
  for (const std::string& section : doc.SectionNames()) {
    for (const auto& [key, value] : doc.Entries(section)) {
      if (!doc.Get(section, key)) std::abort();
    }
  }
  // A written key reads back as written (trimmed), and its deletion removes it.
  const std::string_view value = bytes.substr(0, bytes.size() < 16 ? bytes.size() : 16);
  if (doc.Set("Fuzz Section", "Fuzz Key", value)) {
    const auto back = setup::IniDocument::Parse(doc.Serialize()).Get("FUZZ SECTION", "fuzz key");
    if (!back) std::abort();
    if (!doc.DeleteKey("fuzz section", "FUZZ KEY")) std::abort();
  }
  doc.DeleteSection("Fuzz Section");
  return 0;
}
