// Feeds arbitrary bytes to the reader of the controls file (controls.toml).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/platform/controls.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto controls =
      b3::ParseControls(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!controls) return 0;
  // What was read writes back to the same bindings.
  const auto again = b3::ParseControls(b3::ControlsText(*controls), &error);
  if (!again || !(*again == *controls)) __builtin_trap();
  return 0;
}
