// Conveniences over the registry functions, and the listing of a subtree.

#include <algorithm>

#include "setup/base/ansi_text.h"
#include "setup/base/format.h"
#include "setup/system/registry.h"
#include "setup/system/win_errors.h"

namespace setup {

namespace {

// Appends the terminating zero that string values carry; an empty string becomes a single zero
// byte.
std::vector<uint8_t> StringData(const std::string& s) {
  std::vector<uint8_t> data(s.begin(), s.end());
  data.push_back(0);
  return data;
}

// A string value's characters: the data up to its first zero.
std::string StringFromData(const std::vector<uint8_t>& data) {
  // Without any zero, the whole data is taken.
  const auto end = std::find(data.begin(), data.end(), 0);
  return std::string(data.begin(), end);
}

// Escapes quotes, CR and LF, and writes other control bytes as upper-case \xHH (a tab becomes
// \x09). Backslashes and bytes from 128 up pass through unchanged.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"')
      out += "\\\"";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\n')
      out += "\\n";
    else if (b < 32)
      out += Format("\\x%02X", b);
    else
      out += c;
  }
  return out;
}

std::string FormatValue(const RegValue& v) {
  // The default value, whose name is empty, is printed as @.
  std::string line = v.name.empty() ? "@" : "\"" + Escape(v.name) + "\"";
  line += "=" + ValueTypeName(v.type) + ":";
  switch (v.type) {
    case kRegSz:
    case kRegExpandSz: line += "\"" + Escape(StringFromData(v.data)) + "\""; break;
    case kRegDword:
      if (v.data.size() == 4) {
        // Little-endian: bytes 04 03 02 01 give 0x01020304. The top byte is cast to uint32_t
        // before the shift by 24, so the shift is done on an unsigned value.
        const uint32_t n =
            v.data[0] | v.data[1] << 8 | v.data[2] << 16 | static_cast<uint32_t>(v.data[3]) << 24;
        line += Format("0x%08X (%u)", n, n);
        break;
      }
      // A dword whose data is not four bytes passes through the multi-string case (its type check
      // fails) and ends in the hex dump.
      [[fallthrough]];
    case kRegMultiSz:
      if (v.type == kRegMultiSz) {
        std::string item;
        bool first = true;
        for (size_t i = 0; i < v.data.size(); ++i) {
          if (v.data[i] != 0) {
            item += static_cast<char>(v.data[i]);
            continue;
          }
          // The data 'a',0,'b','c',0,0 prints "a","bc".
          if (item.empty()) break;  // the final empty string ends the list
          line += (first ? "\"" : ",\"") + Escape(item) + "\"";
          first = false;
          item.clear();
        }
        break;
      }
      [[fallthrough]];
    default:
      // Space-separated hex bytes; for example, {0, 1, 2, 255} prints 00 01 02 FF.
      for (size_t i = 0; i < v.data.size(); ++i) line += Format(i ? " %02X" : "%02X", v.data[i]);
  }
  return line;
}

}  // namespace

bool Registry::KeyExists(uint32_t root, const std::string& subkey) {
  // Passing nullptr asks only whether the key opens, and keeps no handle.
  return OpenKey(root, subkey, kKeyRead, nullptr) == kErrorSuccess;
}

bool Registry::ValueExists(uint32_t root, const std::string& subkey, const std::string& name) {
  RegKey key;
  // The value query runs only when the key opened.
  return OpenKey(root, subkey, kKeyRead, &key) == kErrorSuccess &&
         QueryValue(key, name, nullptr, nullptr) == kErrorSuccess;
}

bool Registry::QueryString(uint32_t root, const std::string& subkey, const std::string& name,
                           std::string* value) {
  RegKey key;
  uint32_t type = 0;
  std::vector<uint8_t> data;
  if (OpenKey(root, subkey, kKeyRead, &key) != kErrorSuccess) return false;
  if (QueryValue(key, name, &type, &data) != kErrorSuccess) return false;
  // Any other type, such as a dword, gives false and leaves *value untouched.
  if (type != kRegSz && type != kRegExpandSz) return false;
  *value = StringFromData(data);
  return true;
}

bool Registry::QueryDword(uint32_t root, const std::string& subkey, const std::string& name,
                          uint32_t* value) {
  RegKey key;
  uint32_t type = 0;
  std::vector<uint8_t> data;
  if (OpenKey(root, subkey, kKeyRead, &key) != kErrorSuccess) return false;
  // A REG_DWORD whose data is not exactly four bytes is treated as not a dword.
  if (QueryValue(key, name, &type, &data) != kErrorSuccess || type != kRegDword || data.size() != 4)
    return false;
  *value = data[0] | data[1] << 8 | data[2] << 16 | static_cast<uint32_t>(data[3]) << 24;
  return true;
}

bool Registry::QueryMultiString(uint32_t root, const std::string& subkey, const std::string& name,
                                std::vector<std::string>* strings) {
  RegKey key;
  uint32_t type = 0;
  std::vector<uint8_t> data;
  if (OpenKey(root, subkey, kKeyRead, &key) != kErrorSuccess) return false;
  if (QueryValue(key, name, &type, &data) != kErrorSuccess || type != kRegMultiSz) return false;
  // Cleared only once the value is known to be a multi-string, so a false result leaves *strings
  // as it was.
  strings->clear();
  std::string item;
  for (uint8_t b : data) {
    if (b != 0) {
      item += static_cast<char>(b);
      continue;
    }
    // The first empty item ends the list, so an empty string in the middle also cuts off whatever
    // follows it.
    if (item.empty()) break;
    strings->push_back(item);
    item.clear();
  }
  // A last item with no closing zero is still kept.
  if (!item.empty()) strings->push_back(item);
  return true;
}

long Registry::WriteString(uint32_t root, const std::string& subkey, const std::string& name,
                           const std::string& value, uint32_t type) {
  RegKey key;
  // CreateKey opens the key or creates it, including missing keys along the path; its nonzero code
  // is returned unchanged.
  if (long rc = CreateKey(root, subkey, kKeyWrite | kKeyQueryValue, &key)) return rc;
  return SetValue(key, name, type, StringData(value));
}

long Registry::WriteDword(uint32_t root, const std::string& subkey, const std::string& name, uint32_t value) {
  RegKey key;
  if (long rc = CreateKey(root, subkey, kKeyWrite | kKeyQueryValue, &key)) return rc;
  // The same little-endian order that QueryDword reads back.
  const uint8_t data[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                           static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  return SetValue(key, name, kRegDword, data);
}

long Registry::WriteBinary(uint32_t root, const std::string& subkey, const std::string& name,
                           std::span<const uint8_t> data) {
  RegKey key;
  if (long rc = CreateKey(root, subkey, kKeyWrite | kKeyQueryValue, &key)) return rc;
  return SetValue(key, name, kRegBinary, data);
}

long Registry::WriteMultiString(uint32_t root, const std::string& subkey, const std::string& name,
                                const std::vector<std::string>& strings) {
  RegKey key;
  if (long rc = CreateKey(root, subkey, kKeyWrite | kKeyQueryValue, &key)) return rc;
  std::vector<uint8_t> data;
  for (const std::string& s : strings) {
    data.insert(data.end(), s.begin(), s.end());
    data.push_back(0);
  }
  // The extra zero closes the list, so {"a","bc"} becomes 'a',0,'b','c',0,0 and an empty vector
  // becomes a single zero.
  data.push_back(0);
  return SetValue(key, name, kRegMultiSz, data);
}

std::string Registry::Dump(uint32_t root, const std::string& subkey) {
  RegKey key;
  // A key that does not open gives an empty string, so it contributes nothing to a parent's dump.
  if (OpenKey(root, subkey, kKeyRead, &key) != kErrorSuccess) return {};
  std::string out;
  // For the root itself Path() is empty and the header is just the root name, with no trailing
  // backslash.
  const std::string header = RootKeyName(root) + (key.Path().empty() ? "" : "\\" + key.Path());
  out += "[" + header + "]\n";
  RegValue value;
  for (uint32_t i = 0; EnumValue(key, i, &value) == kErrorSuccess; ++i) out += FormatValue(value) + "\n";
  std::vector<std::string> children;
  std::string name;
  // Subkey names are all collected before recursing. Each child is then dumped after this key's
  // values, depth first, by its path from the root.
  for (uint32_t i = 0; EnumKey(key, i, &name) == kErrorSuccess; ++i) children.push_back(name);
  for (const std::string& child : children)
    out += Dump(root, key.Path().empty() ? child : key.Path() + "\\" + child);
  return out;
}

}  // namespace setup
