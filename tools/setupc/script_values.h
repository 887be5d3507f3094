#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "tools/setupc/table_reader.h"

namespace setupc {

// The values of a setup script that are more than plain strings, numbers and flags.

// Reads the four version keys (min_windows, min_nt, only_below_windows, only_below_nt)
// over the given defaults. A half is written "4.0", "4.10", "3.51" (major and minor as
// numbers; "0" excludes the platform or sets no limit) or as a 16-bit number.
void ReadVersionRange(TableReader& table, uint32_t& minVersion, uint32_t& onlyBelowVersion);

// "#RRGGBB", "system:N" (a system colour) or a number stored as it is (0x00BBGGRR).
int32_t ReadColor(TableReader& table, const std::string& key, int32_t fallback);

// A file version "major.minor.release.build" (trailing parts may be left out).
struct ScriptFileVersion {
  int32_t ms = 0;
  int32_t ls = 0;
};
std::optional<ScriptFileVersion> ParseFileVersion(const std::string& text);

// A local time, as a TOML date-time (1998-06-01T12:00:00) or a string
// "1998-06-01 12:00:00", as FILETIME ticks.
std::optional<uint64_t> ReadLocalTime(TableReader& table, const std::string& key);

// A host file time as the local FILETIME the setup data keeps.
uint64_t LocalFileTime(const timespec& modified);

// Windows attribute bits from a list of "readonly", "hidden", "system", "archive" or a number.
uint32_t ReadAttributes(TableReader& table, const std::string& key);

// Registry root: "HKCR", "HKCU", "HKLM" or the full names.
int32_t ReadRootKey(TableReader& table, const std::string& key);

// One of `names` (by index), or `fallback` when the key is absent.
uint8_t ReadChoice(TableReader& table, const std::string& key, std::initializer_list<const char*> names,
                   uint8_t fallback);

// Registry value data for a value type: text, a dword number, or binary bytes written
// as hexadecimal text ("01 ff 20") or a list of numbers.
std::string ReadValueData(TableReader& table, const std::string& key, uint8_t valueType);

}  // namespace setupc
