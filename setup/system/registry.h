#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct sqlite3;

namespace setup {

class System;

// Root keys, numbered as the setup data stores them.
constexpr uint32_t kHkeyClassesRoot = 0x80000000;
constexpr uint32_t kHkeyCurrentUser = 0x80000001;
constexpr uint32_t kHkeyLocalMachine = 0x80000002;
constexpr uint32_t kHkeyUsers = 0x80000003;

// Value types.
constexpr uint32_t kRegNone = 0;
constexpr uint32_t kRegSz = 1;
constexpr uint32_t kRegExpandSz = 2;
constexpr uint32_t kRegBinary = 3;
constexpr uint32_t kRegDword = 4;
constexpr uint32_t kRegMultiSz = 7;

// Access rights asked when a key is opened.
constexpr uint32_t kKeyQueryValue = 0x0001;
constexpr uint32_t kKeySetValue = 0x0002;
constexpr uint32_t kKeyCreateSubKey = 0x0004;
constexpr uint32_t kKeyEnumerateSubKeys = 0x0008;
constexpr uint32_t kKeyRead = 0x20019;
constexpr uint32_t kKeyWrite = 0x20006;
constexpr uint32_t kKeyAllAccess = 0xF003F;

// "HKEY_LOCAL_MACHINE" and so on; "" for other numbers.
std::string RootKeyName(uint32_t root);
// The root of a name ("HKEY_LOCAL_MACHINE" or "HKLM", any case), or 0.
uint32_t RootKeyFromName(const std::string& name);
// "REG_SZ" and so on.
std::string ValueTypeName(uint32_t type);

// An open key. A root key is a RegKey too (RegKey(kHkeyLocalMachine)). Copies share
// nothing but the key's identity; a key deleted while open fails with kErrorKeyDeleted.
class RegKey {
 public:
  RegKey() = default;
  RegKey(uint32_t root) : root_(root) {}  // NOLINT: a root converts like an HKEY
  bool IsRoot() const { return id_ == 0; }
  uint32_t Root() const { return root_; }
  const std::string& Path() const { return path_; }  // subkey path below the root
  bool Writable() const { return writable_; }

 private:
  friend class Registry;
  uint32_t root_ = 0;
  int64_t id_ = 0;  // 0 for a root key
  std::string path_;
  bool writable_ = false;
};

// One value as stored.
struct RegValue {
  std::string name;
  uint32_t type = kRegNone;
  std::vector<uint8_t> data;
};

// The registry of the emulated system, kept in registry.db (SQLite) in the root. Names of
// keys and values are compared without regard to case and keep their case; the value of
// the empty name is the key's default value. Every change is one transaction, so a
// killed process leaves every change it completed. HKEY_CURRENT_USER is a view of
// HKEY_USERS\.DEFAULT, HKEY_CLASSES_ROOT of HKEY_LOCAL_MACHINE\SOFTWARE\Classes. On NT
// without administrator rights, HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT are read-only.
//
// The functions return Windows error codes (0 = kErrorSuccess), as the registry API does;
// strings are Windows-1252. String data is stored as Windows stores it: the characters
// and a terminating zero.
class Registry {
 public:
  explicit Registry(System& system);
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // Opens the store (creating its tables). False with a message when it cannot be opened.
  bool OpenStore(const std::string& file, std::string* error);

  // RegOpenKeyEx: the subkey must exist (kErrorFileNotFound otherwise). An empty subkey
  // opens the key itself.
  long OpenKey(const RegKey& parent, const std::string& subkey, uint32_t access, RegKey* result);
  // RegCreateKeyEx: opens the subkey, creating every missing key on the way.
  long CreateKey(const RegKey& parent, const std::string& subkey, uint32_t access, RegKey* result,
                 bool* created = nullptr);
  // RegDeleteKey: on the Windows 95 family deletes the whole subtree; on NT fails with
  // kErrorAccessDenied when the key has subkeys. DeleteKeyTree deletes the subtree always.
  long DeleteKey(const RegKey& parent, const std::string& subkey);
  long DeleteKeyTree(const RegKey& parent, const std::string& subkey);

  // RegQueryValueEx: kErrorFileNotFound when the value is not set.
  long QueryValue(const RegKey& key, const std::string& name, uint32_t* type, std::vector<uint8_t>* data);
  // RegSetValueEx: the data as given (string types: the caller includes the zero).
  long SetValue(const RegKey& key, const std::string& name, uint32_t type, std::span<const uint8_t> data);
  long DeleteValue(const RegKey& key, const std::string& name);

  // RegEnumKeyEx / RegEnumValue by index in name order; kErrorNoMoreItems past the end.
  long EnumKey(const RegKey& key, uint32_t index, std::string* name);
  long EnumValue(const RegKey& key, uint32_t index, RegValue* value);
  // RegQueryInfoKey: numbers of subkeys and values.
  long QueryInfoKey(const RegKey& key, uint32_t* subkeys, uint32_t* values);

  // Conveniences over the functions above, by root and subkey path.
  bool KeyExists(uint32_t root, const std::string& subkey);
  bool ValueExists(uint32_t root, const std::string& subkey, const std::string& name);
  // A value of type REG_SZ or REG_EXPAND_SZ (without its terminating zero).
  bool QueryString(uint32_t root, const std::string& subkey, const std::string& name, std::string* value);
  bool QueryDword(uint32_t root, const std::string& subkey, const std::string& name, uint32_t* value);
  // The strings of a REG_MULTI_SZ value.
  bool QueryMultiString(uint32_t root, const std::string& subkey, const std::string& name,
                        std::vector<std::string>* strings);
  // Create the key if needed, then write; return an error code.
  long WriteString(uint32_t root, const std::string& subkey, const std::string& name,
                   const std::string& value, uint32_t type = kRegSz);
  long WriteDword(uint32_t root, const std::string& subkey, const std::string& name, uint32_t value);
  long WriteBinary(uint32_t root, const std::string& subkey, const std::string& name,
                   std::span<const uint8_t> data);
  long WriteMultiString(uint32_t root, const std::string& subkey, const std::string& name,
                        const std::vector<std::string>& strings);

  // Every value below a key (or a whole root with an empty subkey), depth first in name
  // order, as text lines for listings: "[HKEY_LOCAL_MACHINE\Software\X]" then
  // "\"Name\"=REG_SZ:\"text\"" lines (see registry_dump.cpp). Empty when the key is missing.
  std::string Dump(uint32_t root, const std::string& subkey);

 private:
  struct KeyRow;
  long ResolveParent(const RegKey& parent, int64_t* id, std::string* path, uint32_t* root);
  long Walk(int64_t from, const std::string& subkey, bool create, int64_t* id, std::string* path,
            bool* created);
  long CheckOpen(const RegKey& key, int64_t* id);
  bool RootWritable(uint32_t root) const;
  long DeleteSubtree(int64_t id);
  bool Mutate();

  System& system_;
  sqlite3* db_ = nullptr;
};

}  // namespace setup
