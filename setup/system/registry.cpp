/*
 * Keeps an emulated registry in SQLite as two tables. keys is a tree linked by parent, with rows 1
 * and 2 as the real roots under parent 0; vals holds values keyed by key row and folded name. A
 * RegKey carries a root code, a row id and a path. ResolveParent maps a root handle to its row,
 * sending HKEY_CURRENT_USER to HKEY_USERS\.DEFAULT and HKEY_CLASSES_ROOT to
 * HKEY_LOCAL_MACHINE\SOFTWARE\Classes. Walk descends one path component at a time, and CheckOpen
 * confirms that an opened key's row still exists. Each write checks RootWritable and Mutate, then
 * runs in a Transaction on the db_ connection that OpenStore opens.
 */
#include "setup/system/registry.h"

#include "setup/base/ansi_text.h"
#include "setup/system/sqlite_util.h"
#include "setup/system/system.h"
#include "setup/system/win_errors.h"

namespace setup {

namespace {

// Row ids of the two real roots, fixed by the INSERT OR IGNORE in OpenStore.
constexpr int64_t kLocalMachineId = 1;
constexpr int64_t kUsersId = 2;
// Limits checked on each path component in Walk and on value names in SetValue.
constexpr size_t kMaxKeyName = 255;
constexpr size_t kMaxValueName = 16383;

// Stored names: UTF-8 as written, and the folded form that makes them unique.
std::string Stored(const std::string& name) { return AnsiToUtf8(name); }
std::string Folded(const std::string& name) { return AnsiToUtf8(AnsiUpperCase(name)); }

long ErrorFromCode(long code) { return code; }

}  // namespace

std::string RootKeyName(uint32_t root) {
  switch (root) {
    case kHkeyClassesRoot: return "HKEY_CLASSES_ROOT";
    case kHkeyCurrentUser: return "HKEY_CURRENT_USER";
    case kHkeyLocalMachine: return "HKEY_LOCAL_MACHINE";
    case kHkeyUsers: return "HKEY_USERS";
    default: return "";
  }
}

uint32_t RootKeyFromName(const std::string& name) {
  if (SameText(name, "HKEY_CLASSES_ROOT") || SameText(name, "HKCR")) return kHkeyClassesRoot;
  if (SameText(name, "HKEY_CURRENT_USER") || SameText(name, "HKCU")) return kHkeyCurrentUser;
  if (SameText(name, "HKEY_LOCAL_MACHINE") || SameText(name, "HKLM")) return kHkeyLocalMachine;
  if (SameText(name, "HKEY_USERS") || SameText(name, "HKU")) return kHkeyUsers;
  // 0 is never a root code, since every root code has its top bit set.
  return 0;
}

std::string ValueTypeName(uint32_t type) {
  switch (type) {
    case kRegNone: return "REG_NONE";
    case kRegSz: return "REG_SZ";
    case kRegExpandSz: return "REG_EXPAND_SZ";
    case kRegBinary: return "REG_BINARY";
    case kRegDword: return "REG_DWORD";
    case kRegMultiSz: return "REG_MULTI_SZ";
    // Unknown types are named by their number: 11 gives "REG_TYPE_11".
    default: return "REG_TYPE_" + std::to_string(type);
  }
}

Registry::Registry(System& system) : system_(system) {}

Registry::~Registry() {
  // Closes the connection OpenStore left, which may exist even when opening failed.
  if (db_) sqlite3_close(db_);
}

bool Registry::OpenStore(const std::string& file, std::string* error) {
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    *error = "cannot open the registry " + file + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
    return false;
  }
  // Waits up to 10000 ms for locks held by other connections before a statement fails as busy.
  sqlite3_busy_timeout(db_, 10000);
  // WAL with full synchronisation: a committed change survives a killed process and a
  // power cut alike.
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS keys(id INTEGER PRIMARY KEY AUTOINCREMENT, parent INTEGER NOT NULL,"
      " name TEXT NOT NULL, fold TEXT NOT NULL, UNIQUE(parent, fold));"
      "CREATE TABLE IF NOT EXISTS vals(key INTEGER NOT NULL, name TEXT NOT NULL, fold TEXT NOT NULL,"
      " type INTEGER NOT NULL, data BLOB NOT NULL, PRIMARY KEY(key, fold));"
      "INSERT OR IGNORE INTO keys(id, parent, name, fold) VALUES"
      " (1, 0, 'HKEY_LOCAL_MACHINE', 'HKEY_LOCAL_MACHINE'), (2, 0, 'HKEY_USERS', 'HKEY_USERS');";
  char* message = nullptr;
  // Root rows have parent 0, which no key uses as an id; INSERT OR IGNORE adds them only once, so
  // reopening a store changes nothing.
  if (sqlite3_exec(db_, setup, nullptr, nullptr, &message) != SQLITE_OK) {
    *error = "cannot open the registry " + file + ": " + (message ? message : "unknown error");
    sqlite3_free(message);
    return false;
  }
  // The keys behind HKEY_CURRENT_USER and HKEY_CLASSES_ROOT always exist.
  int64_t id = 0;
  std::string path;
  bool created = false;
  // On a fresh store, Walk with create makes the two backing keys; on an existing store it only
  // finds them.
  if (Walk(kUsersId, ".DEFAULT", true, &id, &path, &created) != 0 ||
      Walk(kLocalMachineId, "SOFTWARE\\Classes", true, &id, &path, &created) != 0) {
    *error = "cannot prepare the registry " + file;
    return false;
  }
  return true;
}

bool Registry::RootWritable(uint32_t root) const {
  // Everything is writable outside NT, for an administrator, or while laying out; otherwise only
  // HKEY_CURRENT_USER and HKEY_USERS are writable.
  if (!system_.IsNT() || system_.IsAdmin() || system_.LayingOut()) return true;
  return root != kHkeyLocalMachine && root != kHkeyClassesRoot;
}

// False when the system refuses to begin a change; writers report that as kErrorIoDevice before
// opening a transaction.
bool Registry::Mutate() { return system_.BeginChange(); }

long Registry::Walk(int64_t from, const std::string& subkey, bool create, int64_t* id, std::string* path,
                    bool* created) {
  *id = from;
  path->clear();
  if (!subkey.empty() && subkey[0] == '\\') return kErrorBadPathname;
  std::vector<std::string> parts;
  size_t start = 0;
  while (start < subkey.size()) {
    size_t end = subkey.find('\\', start);
    if (end == std::string::npos) end = subkey.size();
    const std::string part = subkey.substr(start, end - start);
    if (part.empty()) return kErrorBadPathname;
    if (part.size() > kMaxKeyName) return kErrorInvalidParameter;
    parts.push_back(part);
    start = end + 1;
  }
  *created = false;
  for (const std::string& part : parts) {
    Statement find(db_, "SELECT id, name FROM keys WHERE parent = ? AND fold = ?");
    find.Bind(1, *id).Bind(2, Folded(part));
    const int rc = find.Step();
    // Keys that are found add their stored spelling to path; keys that are created add the
    // spelling given.
    if (rc == SQLITE_ROW) {
      *id = find.Int(0);
      *path += (path->empty() ? "" : "\\") + Utf8ToAnsi(find.Text(1));
      continue;
    }
    if (rc != SQLITE_DONE) return kErrorBadDb;
    // Without create, the first missing component ends the walk, with *id left at the deepest key
    // found.
    if (!create) return kErrorFileNotFound;
    // Missing keys are inserted one level at a time, each under the id just found or made;
    // CreateKey runs this inside a Transaction.
    Statement insert(db_, "INSERT INTO keys(parent, name, fold) VALUES(?, ?, ?)");
    insert.Bind(1, *id).Bind(2, Stored(part)).Bind(3, Folded(part));
    if (insert.Step() != SQLITE_DONE) return kErrorBadDb;
    *id = sqlite3_last_insert_rowid(db_);
    *path += (path->empty() ? "" : "\\") + part;
    *created = true;
  }
  return kErrorSuccess;
}

long Registry::ResolveParent(const RegKey& parent, int64_t* id, std::string* path, uint32_t* root) {
  *root = parent.root_;
  // An opened key brings its own path and must still exist; a root key resolves to a row with an
  // empty path.
  if (!parent.IsRoot()) {
    *path = parent.path_;
    return CheckOpen(parent, id);
  }
  path->clear();
  bool created = false;
  std::string ignored;
  switch (parent.root_) {
    case kHkeyLocalMachine: *id = kLocalMachineId; return kErrorSuccess;
    case kHkeyUsers: *id = kUsersId; return kErrorSuccess;
    // The backing keys are found without creating them. Any other root number, including the 0 of
    // a default RegKey, gives kErrorInvalidHandle.
    case kHkeyCurrentUser: return Walk(kUsersId, ".DEFAULT", false, id, &ignored, &created);
    case kHkeyClassesRoot: return Walk(kLocalMachineId, "SOFTWARE\\Classes", false, id, &ignored, &created);
    default: return kErrorInvalidHandle;
  }
}

long Registry::CheckOpen(const RegKey& key, int64_t* id) {
  // ResolveParent never calls back here for a root, so the two functions cannot recurse endlessly.
  if (key.IsRoot()) {
    std::string path;
    uint32_t root = 0;
    return ResolveParent(key, id, &path, &root);
  }
  Statement find(db_, "SELECT 1 FROM keys WHERE id = ?");
  find.Bind(1, key.id_);
  const int rc = find.Step();
  // AUTOINCREMENT never reuses an id, so a deleted key's handle cannot reach a later key and
  // reports kErrorKeyDeleted instead.
  if (rc == SQLITE_DONE) return kErrorKeyDeleted;
  if (rc != SQLITE_ROW) return kErrorBadDb;
  *id = key.id_;
  return kErrorSuccess;
}

long Registry::OpenKey(const RegKey& parent, const std::string& subkey, uint32_t access, RegKey* result) {
  int64_t from = 0, id = 0;
  std::string base, path;
  uint32_t root = 0;
  bool created = false;
  if (long rc = ResolveParent(parent, &from, &base, &root)) return rc;
  if (long rc = Walk(from, subkey, false, &id, &path, &created)) return rc;
  const bool wantsWrite = (access & (kKeySetValue | kKeyCreateSubKey)) != 0;
  // Existence is checked first, so a missing key gives kErrorFileNotFound even on a read-only
  // root.
  if (wantsWrite && !RootWritable(root)) return kErrorAccessDenied;
  if (result) {
    RegKey k;
    k.root_ = root;
    k.id_ = id;
    // The parent's path and the walked path are joined: parent Software with subkey X\Y gives
    // Software\X\Y.
    k.path_ = base.empty() ? path : (path.empty() ? base : base + "\\" + path);
    // writable_ records whether write access was asked for; SetValue and DeleteValue check it on
    // opened keys.
    k.writable_ = wantsWrite;
    *result = k;
  }
  return kErrorSuccess;
}

long Registry::CreateKey(const RegKey& parent, const std::string& subkey, uint32_t access, RegKey* result,
                         bool* created) {
  int64_t from = 0, id = 0;
  std::string base, path;
  uint32_t root = 0;
  bool made = false;
  if (long rc = ResolveParent(parent, &from, &base, &root)) return rc;
  // Nothing to create: just open it.
  if (OpenKey(parent, subkey, 0, nullptr) == kErrorSuccess) {
    if (created) *created = false;
    return OpenKey(parent, subkey, access, result);
  }
  // Creating needs a writable root, then BeginChange through Mutate, then a transaction, in that
  // order.
  if (!RootWritable(root)) return kErrorAccessDenied;
  if (!Mutate()) return kErrorIoDevice;
  Transaction tx(db_);
  if (!tx.Ok()) return kErrorBadDb;
  // When Walk fails, this returns before Commit.
  if (long rc = Walk(from, subkey, true, &id, &path, &made)) return rc;
  if (!tx.Commit()) return kErrorBadDb;
  if (created) *created = made;
  // Reopening builds the result with its full path and checks access as an open would.
  return OpenKey(parent, subkey, access, result);
}

long Registry::DeleteSubtree(int64_t id) {
  // The keys behind HKEY_CURRENT_USER and HKEY_CLASSES_ROOT stay.
  int64_t user = 0, classes = 0;
  std::string ignored;
  bool created = false;
  Walk(kUsersId, ".DEFAULT", false, &user, &ignored, &created);
  Walk(kLocalMachineId, "SOFTWARE\\Classes", false, &classes, &ignored, &created);
  const char* tree =
      "WITH RECURSIVE t(id) AS (SELECT ?1 UNION ALL SELECT k.id FROM keys k JOIN t ON k.parent = t.id) ";
  {
    // The recursive query collects the key and every key below it through parent links. If that
    // set holds a root row or a backing key, nothing is deleted: deleting
    // HKEY_LOCAL_MACHINE\SOFTWARE reaches SOFTWARE\Classes and is refused.
    Statement guard(db_, (std::string(tree) + "SELECT COUNT(*) FROM t WHERE id IN (?2, ?3, 1, 2)").c_str());
    guard.Bind(1, id).Bind(2, user).Bind(3, classes);
    if (guard.Step() != SQLITE_ROW) return kErrorBadDb;
    if (guard.Int(0) != 0) return kErrorAccessDenied;
  }
  if (!Mutate()) return kErrorIoDevice;
  Transaction tx(db_);
  if (!tx.Ok()) return kErrorBadDb;
  // Values are deleted first, because each statement rebuilds the tree from keys; deleting the
  // keys first would leave their values behind.
  Statement values(db_, (std::string(tree) + "DELETE FROM vals WHERE key IN t").c_str());
  values.Bind(1, id);
  if (values.Step() != SQLITE_DONE) return kErrorBadDb;
  Statement keys(db_, (std::string(tree) + "DELETE FROM keys WHERE id IN t").c_str());
  keys.Bind(1, id);
  if (keys.Step() != SQLITE_DONE) return kErrorBadDb;
  return tx.Commit() ? kErrorSuccess : kErrorBadDb;
}

long Registry::DeleteKey(const RegKey& parent, const std::string& subkey) {
  // On NT only a key without subkeys may be deleted; on the Windows 95 family the whole subtree
  // goes.
  if (system_.IsNT()) {
    RegKey key;
    if (long rc = OpenKey(parent, subkey, kKeyRead, &key)) return rc;
    uint32_t subkeys = 0, values = 0;
    if (long rc = QueryInfoKey(key, &subkeys, &values)) return rc;
    if (subkeys > 0) return kErrorAccessDenied;
  }
  return DeleteKeyTree(parent, subkey);
}

long Registry::DeleteKeyTree(const RegKey& parent, const std::string& subkey) {
  // An empty subkey would name the parent itself, so it is refused.
  if (subkey.empty()) return kErrorAccessDenied;
  RegKey key;
  if (long rc = OpenKey(parent, subkey, kKeyRead, &key)) return rc;
  if (!RootWritable(key.root_)) return kErrorAccessDenied;
  return DeleteSubtree(key.id_);
}

long Registry::QueryValue(const RegKey& key, const std::string& name, uint32_t* type,
                          std::vector<uint8_t>* data) {
  int64_t id = 0;
  if (long rc = CheckOpen(key, &id)) return rc;
  Statement find(db_, "SELECT type, data FROM vals WHERE key = ? AND fold = ?");
  // Lookup is by the folded name, so case does not matter, and the empty name is the default
  // value; a null type or data pointer skips that output.
  find.Bind(1, id).Bind(2, Folded(name));
  const int rc = find.Step();
  if (rc == SQLITE_DONE) return kErrorFileNotFound;
  if (rc != SQLITE_ROW) return kErrorBadDb;
  if (type) *type = static_cast<uint32_t>(find.Int(0));
  if (data) {
    const auto blob = find.Blob(1);
    data->assign(blob.begin(), blob.end());
  }
  return kErrorSuccess;
}

long Registry::SetValue(const RegKey& key, const std::string& name, uint32_t type,
                        std::span<const uint8_t> data) {
  int64_t id = 0;
  if (long rc = CheckOpen(key, &id)) return rc;
  if (name.size() > kMaxValueName) return kErrorInvalidParameter;
  // A root handle is checked against the root's rules, and an opened key against the access it was
  // opened with.
  if (key.IsRoot() ? !RootWritable(key.root_) : !key.writable_) return kErrorAccessDenied;
  if (!Mutate()) return kErrorIoDevice;
  Transaction tx(db_);
  if (!tx.Ok()) return kErrorBadDb;
  Statement put(db_,
                "INSERT INTO vals(key, name, fold, type, data) VALUES(?, ?, ?, ?, ?) "
                "ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type, data = excluded.data");
  // On a clash, the stored name keeps its first spelling and only type and data change: setting
  // "path" after "Path" leaves "Path".
  put.Bind(1, id)
      .Bind(2, Stored(name))
      .Bind(3, Folded(name))
      .Bind(4, static_cast<int64_t>(type))
      .BindBlob(5, data);
  if (put.Step() != SQLITE_DONE) return kErrorBadDb;
  return tx.Commit() ? kErrorSuccess : kErrorBadDb;
}

long Registry::DeleteValue(const RegKey& key, const std::string& name) {
  int64_t id = 0;
  if (long rc = CheckOpen(key, &id)) return rc;
  if (key.IsRoot() ? !RootWritable(key.root_) : !key.writable_) return kErrorAccessDenied;
  // A missing value returns kErrorFileNotFound before any change is started.
  if (QueryValue(key, name, nullptr, nullptr) != kErrorSuccess) return kErrorFileNotFound;
  if (!Mutate()) return kErrorIoDevice;
  Transaction tx(db_);
  if (!tx.Ok()) return kErrorBadDb;
  Statement del(db_, "DELETE FROM vals WHERE key = ? AND fold = ?");
  del.Bind(1, id).Bind(2, Folded(name));
  if (del.Step() != SQLITE_DONE) return kErrorBadDb;
  return tx.Commit() ? kErrorSuccess : kErrorBadDb;
}

long Registry::EnumKey(const RegKey& key, uint32_t index, std::string* name) {
  int64_t id = 0;
  if (long rc = CheckOpen(key, &id)) return rc;
  // Each call reruns the query with OFFSET, in byte order of the folded names, so keys added or
  // removed between calls shift the indexes.
  Statement find(db_, "SELECT name FROM keys WHERE parent = ? ORDER BY fold LIMIT 1 OFFSET ?");
  find.Bind(1, id).Bind(2, static_cast<int64_t>(index));
  const int rc = find.Step();
  if (rc == SQLITE_DONE) return kErrorNoMoreItems;
  if (rc != SQLITE_ROW) return kErrorBadDb;
  *name = Utf8ToAnsi(find.Text(0));
  return kErrorSuccess;
}

long Registry::EnumValue(const RegKey& key, uint32_t index, RegValue* value) {
  int64_t id = 0;
  if (long rc = CheckOpen(key, &id)) return rc;
  // Values are numbered the same way EnumKey numbers subkeys.
  Statement find(db_, "SELECT name, type, data FROM vals WHERE key = ? ORDER BY fold LIMIT 1 OFFSET ?");
  find.Bind(1, id).Bind(2, static_cast<int64_t>(index));
  const int rc = find.Step();
  if (rc == SQLITE_DONE) return kErrorNoMoreItems;
  if (rc != SQLITE_ROW) return kErrorBadDb;
  value->name = Utf8ToAnsi(find.Text(0));
  value->type = static_cast<uint32_t>(find.Int(1));
  const auto blob = find.Blob(2);
  value->data.assign(blob.begin(), blob.end());
  return kErrorSuccess;
}

long Registry::QueryInfoKey(const RegKey& key, uint32_t* subkeys, uint32_t* values) {
  int64_t id = 0;
  if (long rc = CheckOpen(key, &id)) return rc;
  // Both counts cover direct children only, not the whole subtree.
  Statement k(db_, "SELECT COUNT(*) FROM keys WHERE parent = ?");
  k.Bind(1, id);
  Statement v(db_, "SELECT COUNT(*) FROM vals WHERE key = ?");
  v.Bind(1, id);
  if (k.Step() != SQLITE_ROW || v.Step() != SQLITE_ROW) return kErrorBadDb;
  if (subkeys) *subkeys = static_cast<uint32_t>(k.Int(0));
  if (values) *values = static_cast<uint32_t>(v.Int(0));
  return ErrorFromCode(kErrorSuccess);
}

}  // namespace setup
