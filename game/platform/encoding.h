#pragma once

#include <string>
#include <string_view>

namespace b3 {

// The game's 8-bit text is Windows-1252; the window, file names and transcripts use UTF-8.
char32_t Cp1252ToCodePoint(unsigned char c);
std::string Cp1252ToUtf8(std::string_view text);
// Characters that Windows-1252 cannot hold become '?'.
std::string Utf8ToCp1252(std::string_view text);

}  // namespace b3
