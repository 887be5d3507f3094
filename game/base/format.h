#pragma once

#include <string>

namespace b3 {

// printf-style formatting into a std::string: the game's texts are built with the same
// format strings as their screens show them ("%-32s%c%8.2f").
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace b3
