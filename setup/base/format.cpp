/*
 * Formats printf-style into a std::string, starting with 256 bytes and formatting again once with
 * the exact size when that is too small.
 */
#include "setup/base/format.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace setup {

std::string Format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::vector<char> buffer(256);
  for (;;) {
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(buffer.data(), buffer.size(), fmt, copy);
    va_end(copy);
    if (n < 0) {
      va_end(args);
      return {};
    }
    if (static_cast<size_t>(n) < buffer.size()) {
      va_end(args);
      return std::string(buffer.data(), static_cast<size_t>(n));
    }
    // vsnprintf reported the full length; one more byte holds its terminator. The next pass uses a
    // fresh va_copy, because a consumed va_list cannot be reused.
    buffer.resize(static_cast<size_t>(n) + 1);
  }
}

}  // namespace setup
