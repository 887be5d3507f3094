/*
 * Converts between Windows-1252 bytes and UTF-8, and folds case, compares, trims and splits
 * single-byte text. Bytes below 0x80 and from 0xA0 up are equal to their code point, so only
 * 0x80..0x9F go through kHighTable, in both directions. Case mapping works byte by byte. The
 * comparisons are built on AnsiUpperChar, so they fold exactly the letters that it folds.
 */
#include "setup/base/ansi_text.h"

#include <cstdint>

namespace setup {

namespace {

// Unicode code points of 0x80..0x9F in Windows-1252; the unassigned five keep their byte.
constexpr uint16_t kHighTable[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Encodes one code point as one to three UTF-8 bytes. Callers pass only a table entry or a single
// byte, all below 0x10000, so a four-byte form is never needed. Example: 0xE9 gives 0xC0|3 = 0xC3,
// then 0x80|0x29 = 0xA9.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Maps a code point back to its byte: directly for the ranges that equal their byte, otherwise by
// a linear search of the 32 table entries. Because the unassigned slots hold their own value,
// those C1 code points find their slot and round-trip. -1 means no Windows-1252 byte exists.
int AnsiFromCodePoint(uint32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i)
    if (kHighTable[i] == cp) return 0x80 + i;
  return -1;
}

}  // namespace

std::string AnsiToUtf8(std::string_view text) {
  std::string out;
  // Each input byte yields one to three output bytes, so the input length is a lower bound.
  out.reserve(text.size());
  for (char ch : text) {
    const auto b = static_cast<uint8_t>(ch);
    if (b < 0x80)
      out += ch;
    else if (b < 0xA0)
      AppendUtf8(out, kHighTable[b - 0x80]);
    else
      AppendUtf8(out, b);
  }
  return out;
}

std::string Utf8ToAnsi(std::string_view text, char replacement, bool* lossless) {
  std::string out;
  out.reserve(text.size());
  bool clean = true;
  size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<uint8_t>(text[i]);
    uint32_t cp = 0;
    // len stays 0 for a stray continuation byte or a lead of 0xF8 and above, which makes that byte
    // invalid below.
    size_t len = 0;
    if (b < 0x80) {
      cp = b;
      len = 1;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      len = 2;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      len = 3;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07;
      len = 4;
    }
    // A sequence cut short by the end of the text is invalid as well.
    bool valid = len > 0 && i + len <= text.size();
    for (size_t k = 1; valid && k < len; ++k) {
      const auto c = static_cast<uint8_t>(text[i + k]);
      if ((c & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms are not valid UTF-8.
    if (valid && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)))
      valid = false;
    // Only the lead byte is skipped, so the bytes after it are decoded afresh. "\xC0\xAF"
    // therefore yields two replacements: an overlong lead, then a lone continuation byte.
    if (!valid) {
      out += replacement;
      clean = false;
      ++i;
      continue;
    }
    // Valid four-byte sequences are above 0xFFFF and always fail this lookup, so they become the
    // replacement.
    const int a = AnsiFromCodePoint(cp);
    if (a < 0) {
      out += replacement;
      clean = false;
    } else {
      out += static_cast<char>(a);
    }
    i += len;
  }
  if (lossless) *lossless = clean;
  return out;
}

// Subtracting 32 maps ASCII and 0xE0..0xFE onto their capitals; 0xF7 is excluded from that range.
// The four letters in 0x80..0x9F have no fixed distance, so each is listed on its own.
char AnsiUpperChar(char c) {
  const auto b = static_cast<uint8_t>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 32);
  switch (b) {
    case 0x9A: return static_cast<char>(0x8A);  // s caron
    case 0x9C: return static_cast<char>(0x8C);  // oe
    case 0x9E: return static_cast<char>(0x8E);  // z caron
    case 0xFF: return static_cast<char>(0x9F);  // y diaeresis
    default: return c;
  }
}

// Mirror of AnsiUpperChar: 0xC0..0xDE except 0xD7 gain 32, and the same four letters map back.
char AnsiLowerChar(char c) {
  const auto b = static_cast<uint8_t>(c);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
  if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 32);
  switch (b) {
    case 0x8A: return static_cast<char>(0x9A);
    case 0x8C: return static_cast<char>(0x9C);
    case 0x8E: return static_cast<char>(0x9E);
    case 0x9F: return static_cast<char>(0xFF);
    default: return c;
  }
}

std::string AnsiUpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AnsiUpperChar(c);
  return out;
}

std::string AnsiLowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AnsiLowerChar(c);
  return out;
}

// Upper-cased bytes are compared as unsigned values, so bytes from 0x80 sort after ASCII. When one
// text is a prefix of the other, the shorter sorts first.
int AnsiCompareText(std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const auto x = static_cast<uint8_t>(AnsiUpperChar(a[i]));
    const auto y = static_cast<uint8_t>(AnsiUpperChar(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && AnsiCompareText(a, b) == 0;
}

bool StartsWithText(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

std::string Trim(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && static_cast<uint8_t>(text[b]) <= 32) ++b;
  while (e > b && static_cast<uint8_t>(text[e - 1]) <= 32) --e;
  return std::string(text.substr(b, e - b));
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // Only one carriage return is removed, so "a\r\r\n" keeps one.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The views point into text, so text must outlive the returned vector.
    lines.push_back(line);
    // pos steps past the line feed; after a final line feed it reaches the end, so no empty last
    // line is added.
    pos = end + 1;
  }
  return lines;
}

}  // namespace setup
