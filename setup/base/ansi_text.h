#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace setup {

// The setup program keeps its texts in Windows-1252 ("ANSI"), as the setup data carries
// them. These helpers convert at the edge (host paths, the registry store, the screen)
// and compare names the way Windows does: without regard to case.

// Windows-1252 to UTF-8. The five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to
// the C1 control characters of the same value, so the conversion never loses a byte.
std::string AnsiToUtf8(std::string_view text);

// UTF-8 to Windows-1252. Characters that Windows-1252 cannot hold, and bytes that are not
// valid UTF-8, become `replacement`. Sets *lossless (when given) to whether none did.
std::string Utf8ToAnsi(std::string_view text, char replacement = '?', bool* lossless = nullptr);

// Upper and lower case of one Windows-1252 character (ASCII and the Latin letters).
char AnsiUpperChar(char c);
char AnsiLowerChar(char c);
std::string AnsiUpperCase(std::string_view text);
std::string AnsiLowerCase(std::string_view text);

// Compares without regard to case: < 0, 0 or > 0 like strcmp, on the upper-cased bytes.
int AnsiCompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);
// True when `text` begins with `prefix`, compared without regard to case.
bool StartsWithText(std::string_view text, std::string_view prefix);

// Removes leading and trailing characters 0..32 (spaces, tabs, line breaks).
std::string Trim(std::string_view text);

// The lines of a text, split at line feeds, each without its line feed and without one
// carriage return before it. A text that ends with a line feed has no empty last line.
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace setup
