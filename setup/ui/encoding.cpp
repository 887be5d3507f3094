/*
 * Converts text between Windows-1252 and UTF-8. Bytes 0x80..0x9F go through kHighControls, and the
 * rest map straight onto the code point of the same number. The reverse direction decodes UTF-8 by
 * hand and replaces anything unrepresentable or malformed with '?'.
 */
#include "setup/ui/encoding.h"

#include <cstdint>

namespace setup::ui {

namespace {

// Code points of 0x80..0x9F; 0 marks the five bytes the code page leaves undefined,
// which are kept as the C1 control of the same number.
constexpr char32_t kHighControls[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Picks 1 to 4 bytes by range. For example, 0xE9 is below 0x800, so it is written as 0xC0|3 =
// 0xC3, then 0x80|0x29 = 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// ASCII and 0xA0..0xFF keep their byte. Anything else is looked up in the table, where a 0 entry
// stands for the byte's own C1 value, so U+0081 maps back to 0x81.
char ToCp1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (int i = 0; i < 32; ++i) {
    const char32_t mapped = kHighControls[i] ? kHighControls[i] : static_cast<char32_t>(0x80 + i);
    if (mapped == c) return static_cast<char>(0x80 + i);
  }
  return '?';
}

}  // namespace

// Each input byte yields exactly one character, so the output is never shorter than the input.
std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto b = static_cast<uint8_t>(ch);
    if (b < 0x80) {
      out += ch;
    } else if (b < 0xA0) {
      const char32_t mapped = kHighControls[b - 0x80];
      AppendUtf8(out, mapped ? mapped : b);
    } else {
      AppendUtf8(out, b);
    }
  }
  return out;
}

// Reads the sequence length from the lead byte, then folds six bits per continuation byte into c.
// A truncated or broken sequence gives a single '?'.
std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<uint8_t>(text[i]);
    int extra = 0;
    char32_t c = 0;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1F, extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0F, extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07, extra = 3;
    } else {
      out += '?';  // a stray continuation byte
      ++i;
      continue;
    }
    ++i;
    bool bad = false;
    for (int k = 0; k < extra; ++k, ++i) {
      // The break skips the loop's ++i, so the byte that broke the sequence is read again as the
      // start of the next character.
      if (i >= text.size() || (static_cast<uint8_t>(text[i]) & 0xC0) != 0x80) {
        bad = true;
        break;
      }
      c = (c << 6) | (static_cast<uint8_t>(text[i]) & 0x3F);
    }
    out += bad ? '?' : ToCp1252(c);
  }
  return out;
}

}  // namespace setup::ui
