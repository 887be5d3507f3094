/*
 * Converts TOML values from a setup script into the numeric forms the setup records hold: packed
 * Windows version pairs, colours, file versions, FILETIME counts, attribute bits, registry root
 * keys, choice indices and registry value data. Each reader takes a TableReader and a key, returns
 * a fallback or empty result when the key is absent, and reports bad input through table.Fail.
 * Several readers end on table.Fail with no return value, so the code relies on Fail never
 * returning.
 */
#include "tools/setupc/script_values.h"

#include <cctype>
#include <charconv>
#include <vector>

#include "setup/base/byte_io.h"
#include "setup/data/setup_records.h"

namespace setupc {

namespace {

// Splits "a.b.c" into numbers; nothing when a part is not a number.
std::optional<std::vector<uint32_t>> DottedNumbers(const std::string& text) {
  // Each dot-separated part must be a nonempty run of decimal digits that fits in uint32_t; "4.10"
  // gives {4, 10}, while "4.", ".1", "4.x" and "" give nothing.
  std::vector<uint32_t> parts;
  size_t pos = 0;
  for (;;) {
    const size_t dot = text.find('.', pos);
    const std::string part = text.substr(pos, dot == std::string::npos ? std::string::npos : dot - pos);
    uint32_t value = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
    parts.push_back(value);
    if (dot == std::string::npos) return parts;
    pos = dot + 1;
  }
}

// An integer is used as the packed value itself; a string "major" or "major.minor" with each
// number at most 255 packs to major<<8 | minor, so "4.10" gives 0x040A, "3.51" gives 0x0333 and
// "0" gives 0.
uint16_t ReadVersionHalf(TableReader& table, const std::string& key, uint16_t fallback) {
  const toml::node* node = table.Node(key);
  if (!node) return fallback;
  if (const auto* i = node->as_integer()) {
    if (i->get() < 0 || i->get() > 0xFFFF) table.Fail(key, "a version number must lie between 0 and 65535");
    return static_cast<uint16_t>(i->get());
  }
  const auto* s = node->as_string();
  const auto parts = s ? DottedNumbers(s->get()) : std::nullopt;
  if (!parts || parts->size() > 2 || (*parts)[0] > 255 || (parts->size() == 2 && (*parts)[1] > 255)) {
    table.Fail(key,
               "\"" + key + "\" must be a Windows version such as \"4.0\", \"4.10\" or \"3.51\", or \"0\"");
  }
  const uint16_t minor = parts->size() == 2 ? static_cast<uint16_t>((*parts)[1]) : 0;
  return static_cast<uint16_t>(((*parts)[0] << 8) | minor);
}

// Days from 1601-01-01 to the given date (proleptic Gregorian calendar).
int64_t DaysSince1601(int64_t year, unsigned month, unsigned day) {
  // Counting years from March puts the leap day last, so January and February count in the year
  // before; the day is then found within a 400-year era of 146097 days, and 1601-01-01 gives year
  // 1600, era 4, day of era 306, which is -134774 days from 1970 and 0 here.
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(year - era * 400);
  const unsigned doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t daysSince1970 = era * 146097 + static_cast<int64_t>(doe) - 719468;
  return daysSince1970 + 134774;  // 1601-01-01 to 1970-01-01
}

uint64_t FileTimeOf(int64_t year, unsigned month, unsigned day, unsigned hour, unsigned minute,
                    unsigned second, uint32_t nanosecond) {
  const int64_t seconds = DaysSince1601(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
  // FILETIME counts 100-nanosecond ticks, so seconds are scaled by 10^7 and nanoseconds divided by
  // 100; 1970-01-01 00:00:00 gives 134774 * 86400 * 10^7 = 116444736000000000.
  return static_cast<uint64_t>(seconds) * 10000000ull + nanosecond / 100;
}

}  // namespace

// The fallbacks show the layout: the Windows half sits in the low 16 bits and the NT half in the
// high 16 bits, and a key left out keeps that half of the value passed in.
void ReadVersionRange(TableReader& table, uint32_t& minVersion, uint32_t& onlyBelowVersion) {
  const uint16_t minWindows = ReadVersionHalf(table, "min_windows", static_cast<uint16_t>(minVersion));
  const uint16_t minNT = ReadVersionHalf(table, "min_nt", static_cast<uint16_t>(minVersion >> 16));
  const uint16_t belowWindows =
      ReadVersionHalf(table, "only_below_windows", static_cast<uint16_t>(onlyBelowVersion));
  const uint16_t belowNT =
      ReadVersionHalf(table, "only_below_nt", static_cast<uint16_t>(onlyBelowVersion >> 16));
  minVersion = setup::MakeVersion(minWindows, minNT);
  onlyBelowVersion = setup::MakeVersion(belowWindows, belowNT);
}

// An integer from INT32_MIN to UINT32_MAX is kept bit for bit; "#RRGGBB" is reordered to
// 0x00BBGGRR, so "#FF8000" gives 0x000080FF; "system:N" with N below 256 gives 0x80000000 + N.
int32_t ReadColor(TableReader& table, const std::string& key, int32_t fallback) {
  const toml::node* node = table.Node(key);
  if (!node) return fallback;
  if (const auto* i = node->as_integer()) {
    if (i->get() < INT32_MIN || i->get() > UINT32_MAX) table.Fail(key, "the colour does not fit in 32 bits");
    return static_cast<int32_t>(static_cast<uint32_t>(i->get()));
  }
  const auto* s = node->as_string();
  const std::string text = s ? s->get() : std::string();
  uint32_t value = 0;
  if (text.size() == 7 && text[0] == '#') {
    auto [end, ec] = std::from_chars(text.data() + 1, text.data() + 7, value, 16);
    if (ec == std::errc() && end == text.data() + 7) {
      const uint32_t r = value >> 16, g = (value >> 8) & 0xFF, b = value & 0xFF;
      return static_cast<int32_t>(r | (g << 8) | (b << 16));
    }
  } else if (text.rfind("system:", 0) == 0) {
    auto [end, ec] = std::from_chars(text.data() + 7, text.data() + text.size(), value);
    if (ec == std::errc() && end == text.data() + text.size() && text.size() > 7 && value < 256) {
      return static_cast<int32_t>(0x80000000u + value);
    }
  }
  // A non-string, a string matching neither form, or an out-of-range number all end here.
  table.Fail(key, "\"" + key + "\" must be \"#RRGGBB\", \"system:N\" or a number");
}

// Takes up to four parts of at most 65535 each, with missing parts taken as zero; "1.2.3" gives ms
// 0x00010002 and ls 0x00030000.
std::optional<ScriptFileVersion> ParseFileVersion(const std::string& text) {
  const auto parts = DottedNumbers(text);
  if (!parts || parts->size() > 4) return std::nullopt;
  uint32_t v[4] = {};
  for (size_t i = 0; i < parts->size(); ++i) {
    if ((*parts)[i] > 0xFFFF) return std::nullopt;
    v[i] = (*parts)[i];
  }
  return ScriptFileVersion{static_cast<int32_t>((v[0] << 16) | v[1]),
                           static_cast<int32_t>((v[2] << 16) | v[3])};
}

// A TOML date-time must carry no offset; a string must put a space, not "T", between date and
// time, has no fractional seconds, and rejects trailing text because %c then makes sscanf return
// 7.
std::optional<uint64_t> ReadLocalTime(TableReader& table, const std::string& key) {
  const toml::node* node = table.Node(key);
  if (!node) return std::nullopt;
  const std::string expected = "\"" + key + "\" must be a local date and time such as 1998-06-01T12:00:00";
  if (const auto* dt = node->as_date_time()) {
    const toml::date_time& t = dt->get();
    if (t.offset) table.Fail(key, "the time must be a local time, without a time zone");
    return FileTimeOf(t.date.year, t.date.month, t.date.day, t.time.hour, t.time.minute, t.time.second,
                      t.time.nanosecond);
  }
  const auto* s = node->as_string();
  if (!s) table.Fail(key, expected);
  int year = 0;
  unsigned month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  if (std::sscanf(s->get().c_str(), "%d-%u-%u %u:%u:%u%c", &year, &month, &day, &hour, &minute, &second,
                  &tail) != 6 ||
      year < 1601 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
      second > 59) {
    table.Fail(key, expected);
  }
  return FileTimeOf(year, month, day, hour, minute, second, 0);
}

// Converts a modification time into a FILETIME counted in the local time zone, the same basis
// ReadLocalTime uses for times written in a script.
uint64_t LocalFileTime(const timespec& modified) {
  tm local{};
  const time_t seconds = modified.tv_sec;
  localtime_r(&seconds, &local);
  return FileTimeOf(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                    static_cast<unsigned>(local.tm_mday), static_cast<unsigned>(local.tm_hour),
                    static_cast<unsigned>(local.tm_min), static_cast<unsigned>(local.tm_sec),
                    static_cast<uint32_t>(modified.tv_nsec));
}

// An integer is taken as the raw bits; a list ORs readonly 0x01, hidden 0x02, system 0x04 and
// archive 0x20, so ["readonly", "archive"] gives 0x21, repeated names change nothing and an empty
// list gives 0.
uint32_t ReadAttributes(TableReader& table, const std::string& key) {
  const toml::node* node = table.Node(key);
  if (!node) return 0;
  if (const auto* i = node->as_integer()) {
    if (i->get() < 0 || i->get() > UINT32_MAX) table.Fail(key, "the attributes do not fit in 32 bits");
    return static_cast<uint32_t>(i->get());
  }
  const auto* list = node->as_array();
  if (!list) table.Fail(key, "\"" + key + "\" must be a list such as [\"readonly\", \"hidden\"]");
  uint32_t bits = 0;
  for (const toml::node& item : *list) {
    const auto* s = item.as_string();
    const std::string name = s ? s->get() : std::string();
    if (name == "readonly")
      bits |= 0x01;
    else if (name == "hidden")
      bits |= 0x02;
    else if (name == "system")
      bits |= 0x04;
    else if (name == "archive")
      bits |= 0x20;
    else
      table.Fail(key, "unknown attribute \"" + name + "\" (readonly, hidden, system, archive)");
  }
  return bits;
}

// The key is required; the short and the full HKEY_ spellings are both accepted, matched with
// exact case.
int32_t ReadRootKey(TableReader& table, const std::string& key) {
  using E = setup::SetupRegistryEntry;
  const auto name = table.OptionalUtf8(key);
  if (!name) table.Fail(key, "\"" + key + "\" is missing (HKCR, HKCU or HKLM)");
  if (*name == "HKCR" || *name == "HKEY_CLASSES_ROOT") return E::kHkeyClassesRoot;
  if (*name == "HKCU" || *name == "HKEY_CURRENT_USER") return E::kHkeyCurrentUser;
  if (*name == "HKLM" || *name == "HKEY_LOCAL_MACHINE") return E::kHkeyLocalMachine;
  table.Fail(key, "unknown root key \"" + *name + "\" (HKCR, HKCU or HKLM)");
}

// Returns the value's position in names, so with names {"a", "b", "c"} the value "c" gives 2; an
// unknown value fails with every name listed.
uint8_t ReadChoice(TableReader& table, const std::string& key, std::initializer_list<const char*> names,
                   uint8_t fallback) {
  const auto value = table.OptionalUtf8(key);
  if (!value) return fallback;
  uint8_t index = 0;
  std::string all;
  for (const char* name : names) {
    if (*value == name) return index;
    all += (index ? ", " : "") + std::string(name);
    ++index;
  }
  table.Fail(key, "\"" + key + "\" must be one of " + all);
}

// The data's form follows valueType: string types take a string converted by ToAnsi, a dword takes
// one 32-bit integer written through ByteWriter::U32, and every other type takes a list of bytes
// or hexadecimal text; an absent key gives empty data.
std::string ReadValueData(TableReader& table, const std::string& key, uint8_t valueType) {
  using E = setup::SetupRegistryEntry;
  const toml::node* node = table.Node(key);
  if (!node) return {};
  switch (valueType) {
    case E::kTypeNone: table.Fail(key, "a value of type \"none\" has no data");
    case E::kTypeString:
    case E::kTypeExpandString: {
      const auto* s = node->as_string();
      if (!s) table.Fail(key, "\"" + key + "\" must be a string for this value type");
      return ToAnsi(s->get(), table.File(), table.Line(key));
    }
    case E::kTypeDword: {
      const auto* i = node->as_integer();
      if (!i || i->get() < INT32_MIN || i->get() > UINT32_MAX) {
        table.Fail(key, "\"" + key + "\" must be a 32-bit number for a dword value");
      }
      setup::ByteWriter out;
      out.U32(static_cast<uint32_t>(i->get()));
      return std::string(out.Bytes().begin(), out.Bytes().end());
    }
    default: break;
  }
  std::string bytes;
  if (const auto* list = node->as_array()) {
    for (const toml::node& item : *list) {
      const auto* i = item.as_integer();
      if (!i || i->get() < 0 || i->get() > 255) table.Fail(key, "binary data must be numbers from 0 to 255");
      bytes.push_back(static_cast<char>(i->get()));
    }
    return bytes;
  }
  const auto* s = node->as_string();
  if (!s) table.Fail(key, "binary data must be hexadecimal text such as \"01 ff 20\" or a list of numbers");
  // Whitespace anywhere is skipped, so "01 ff 20" and "01ff20" both give the bytes 0x01, 0xFF,
  // 0x20.
  std::string digits;
  for (char c : s->get()) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    if (!std::isxdigit(static_cast<unsigned char>(c)))
      table.Fail(key, "binary data must be hexadecimal digits");
    digits.push_back(c);
  }
  if (digits.size() % 2) table.Fail(key, "binary data must have two hexadecimal digits per byte");
  for (size_t i = 0; i < digits.size(); i += 2) {
    bytes.push_back(static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

}  // namespace setupc
