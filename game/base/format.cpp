/*
 * Formats printf-style arguments into a std::string in two passes: one to measure the text, one to
 * write it.
 */
#include "game/base/format.h"

#include <cstdarg>
#include <cstdio>

namespace b3 {

std::string Format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  va_list copy;
  va_copy(copy, args);
  // Measuring uses up a va_list, so a copy is measured and args is kept for the second pass.
  const int size = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string out;
  // A format error (negative size) or empty text gives an empty string.
  if (size > 0) {
    out.resize(static_cast<size_t>(size));
    // The size + 1 lets vsnprintf put its terminating null in the string's spare byte after the
    // text.
    std::vsnprintf(out.data(), out.size() + 1, fmt, args);
  }
  va_end(args);
  return out;
}

}  // namespace b3
