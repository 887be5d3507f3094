// Feeds arbitrary bytes to the reader of the window file (window.toml).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/platform/window_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto settings =
      b3::ParseWindowSettings(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (settings && (settings->zoom < 1 || settings->zoom > b3::kMaxZoom)) __builtin_trap();
  return 0;
}
