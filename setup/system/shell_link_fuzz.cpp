// Feeds arbitrary bytes to the shell link reader; what it accepts must write and read
// back unchanged.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "setup/system/shell_link.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto link = setup::ParseShellLink(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!link) return 0;
  const auto text = setup::FormatShellLink(*link);
  if (!text) return 0;  // a value with a stray CR cannot be written back
  const auto again = setup::ParseShellLink(*text);
  if (!again || again->target != link->target || again->arguments != link->arguments ||
      again->workingDirectory != link->workingDirectory || again->iconLocation != link->iconLocation ||
      again->iconIndex != link->iconIndex || again->showCommand != link->showCommand ||
      again->description != link->description)
    std::abort();
  return 0;
}
