/*
 * Reads, adjusts and writes the reference count of a shared file in the SharedDLLs registry key.
 * Both public functions open or create the key, query the file's value and parse it with
 * ParseCount into a count plus its stored type. They then change the count and write it back with
 * WriteCount in that same type, so a string count stays a string. Failing to open the key or write
 * the value raises SetupError, while unparseable data falls back to a default count.
 */
#include "setup/undo/shared_count.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <vector>

#include "setup/base/errors.h"
#include "setup/base/format.h"
#include "setup/system/system.h"

namespace setup {

namespace {

// The type defaults to a dword, so a count that was missing or unreadable is written back as a
// dword.
struct SharedCount {
  int64_t count = 0;
  uint32_t type = kRegDword;
};

RegKey OpenSharedDllsKey(System& system) {
  RegKey key;
  // The key is created when missing. Query and set rights are both requested because every caller
  // reads and then writes.
  if (system.registry().CreateKey(kHkeyLocalMachine, kSharedDllsKey, kKeyQueryValue | kKeySetValue, &key) !=
      0)
    throw SetupError(Format("Error opening registry key:\r\n%s\\%s", RootKeyName(kHkeyLocalMachine).c_str(),
                            kSharedDllsKey));
  return key;
}

// The count as stored, or nothing when the value holds no count we can read.
std::optional<SharedCount> ParseCount(uint32_t type, const std::vector<uint8_t>& data) {
  if (type == kRegSz || type == kRegExpandSz) {
    std::string text(data.begin(), data.end());
    while (!text.empty() && text.back() == '\0') text.pop_back();
    if (text.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(text.c_str(), &end, 10);
    // Trailing characters such as "3x", a strtoll overflow, or a number outside the 32-bit range
    // make the count unreadable rather than clamped.
    if (errno != 0 || *end != '\0' || n < INT32_MIN || n > INT32_MAX) return std::nullopt;
    return SharedCount{n, type};
  }
  if (type == kRegBinary && !data.empty() && data.size() <= 4) {
    uint32_t n = 0;
    // The bytes are read little-endian over 1 to 4 bytes: {0x05, 0x01} gives 0x0105, which is 261.
    for (size_t i = 0; i < data.size(); ++i) n |= static_cast<uint32_t>(data[i]) << (8 * i);
    // The cast to int32_t turns a set high bit negative: FF FF FF FF gives -1, which
    // IncrementSharedCount then treats as 0.
    return SharedCount{static_cast<int32_t>(n), type};
  }
  if (type == kRegDword && data.size() == 4) {
    const uint32_t n = data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<uint32_t>(data[3]) << 24);
    return SharedCount{static_cast<int32_t>(n), type};
  }
  return std::nullopt;
}

void WriteCount(System& system, const RegKey& key, const std::string& path, const SharedCount& c) {
  std::vector<uint8_t> data;
  if (c.type == kRegSz || c.type == kRegExpandSz) {
    const std::string text = Format("%lld", static_cast<long long>(c.count));
    data.assign(text.begin(), text.end());
    data.push_back(0);
  } else {
    // Binary and dword counts are written back as 4 bytes, whatever size they were read from.
    const auto n = static_cast<uint32_t>(c.count);
    data = {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n >> 16),
            static_cast<uint8_t>(n >> 24)};
  }
  if (system.registry().SetValue(key, path, c.type, data) != 0)
    throw SetupError(Format("Error writing to registry key:\r\n%s\\%s",
                            RootKeyName(kHkeyLocalMachine).c_str(), kSharedDllsKey));
}

}  // namespace

void IncrementSharedCount(System& system, const std::string& path, bool alreadyExisted) {
  const RegKey key = OpenSharedDllsKey(system);
  uint32_t type = 0;
  std::vector<uint8_t> data;
  SharedCount c;
  // A failed query or unparseable data leaves c at 0 as a dword.
  if (system.registry().QueryValue(key, path, &type, &data) == 0) c = ParseCount(type, data).value_or(c);
  if (c.count < 0) c.count = 0;
  // Example: a file already on disk with no count becomes 1 and then 2, so removing this install's
  // reference later leaves it at 1.
  if (c.count == 0 && alreadyExisted) c.count = 1;
  ++c.count;
  WriteCount(system, key, path, c);
}

bool DecrementSharedCount(System& system, const std::string& path) {
  const RegKey key = OpenSharedDllsKey(system);
  // A missing value returns false before anything is read or written, so an uncounted file is
  // never reported as unused.
  if (!system.registry().ValueExists(kHkeyLocalMachine, kSharedDllsKey, path)) return false;
  uint32_t type = 0;
  std::vector<uint8_t> data;
  // The default of 2 means an unreadable count drops to 1 and is rewritten as a dword instead of
  // being deleted.
  SharedCount c{2, kRegDword};
  if (system.registry().QueryValue(key, path, &type, &data) == 0) c = ParseCount(type, data).value_or(c);
  --c.count;
  // A count of 1 reaches 0 and its value is deleted. A count already at 0 or below is deleted as
  // well.
  if (c.count > 0) {
    WriteCount(system, key, path, c);
    return false;
  }
  system.registry().DeleteValue(key, path);
  return true;
}

}  // namespace setup
