/*
 * Exercises the emulated registry through a TestRoot per test, reached as root.sys().registry().
 * The tests cover case-insensitive names that keep their first spelling, typed values and the
 * default value, and rejected paths. They also cover key deletion under both the win95 and nt40
 * profiles, write refusal for a non-admin NT user, values surviving Reopen, and values committed
 * by a writer process that is killed mid-loop.
 */
#include "setup/system/registry.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "setup/system/test_root.h"

namespace setup {
namespace {

// Used under HKEY_CURRENT_USER in one test and under HKEY_LOCAL_MACHINE in others.
constexpr const char* kKey = "Software\\Quorvel\\Test";

// Copies the characters only, with no terminating zero; callers append '\0' where string data must
// carry one.
std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

TEST(Registry, NamesIgnoreCaseAndKeepIt) {
  TestRoot root;
  Registry& reg = root.sys().registry();
  ASSERT_EQ(reg.WriteString(kHkeyLocalMachine, "Software\\Quorvel\\MixedCase", "Value", "one"), 0);
  std::string v;
  ASSERT_TRUE(reg.QueryString(kHkeyLocalMachine, "SOFTWARE\\QUORVEL\\mixedcase", "VALUE", &v));
  EXPECT_EQ(v, "one");
  // Writing through another spelling changes the same value and keeps the first spelling.
  ASSERT_EQ(reg.WriteString(kHkeyLocalMachine, "software\\quorvel\\MIXEDCASE", "value", "two"), 0);
  RegKey key;
  ASSERT_EQ(reg.OpenKey(kHkeyLocalMachine, "Software\\Quorvel", kKeyRead, &key), 0);
  std::string name;
  ASSERT_EQ(reg.EnumKey(key, 0, &name), 0);
  EXPECT_EQ(name, "MixedCase");
  // Index 1 is already past the end: both spellings named one subkey, and it kept the first
  // spelling.
  EXPECT_EQ(reg.EnumKey(key, 1, &name), static_cast<long>(kErrorNoMoreItems));
  ASSERT_EQ(reg.OpenKey(kHkeyLocalMachine, "Software\\Quorvel\\MixedCase", kKeyRead, &key), 0);
  RegValue value;
  ASSERT_EQ(reg.EnumValue(key, 0, &value), 0);
  EXPECT_EQ(value.name, "Value");
  // String data keeps its terminating zero, so "two" is stored as four bytes.
  EXPECT_EQ(value.data, Bytes(std::string("two") + '\0'));
}

TEST(Registry, TypedValuesAndTheDefaultValue) {
  TestRoot root;
  Registry& reg = root.sys().registry();
  RegKey key;
  bool created = false;
  // created is true only because no earlier write in this test made the key.
  ASSERT_EQ(reg.CreateKey(kHkeyCurrentUser, kKey, kKeyAllAccess, &key, &created), 0);
  EXPECT_TRUE(created);
  // The default value does not exist until it is set.
  EXPECT_EQ(reg.QueryValue(key, "", nullptr, nullptr), static_cast<long>(kErrorFileNotFound));
  EXPECT_FALSE(reg.ValueExists(kHkeyCurrentUser, kKey, ""));
  ASSERT_EQ(reg.SetValue(key, "", kRegSz, Bytes(std::string("default") + '\0')), 0);
  EXPECT_TRUE(reg.ValueExists(kHkeyCurrentUser, kKey, ""));
  ASSERT_EQ(reg.WriteString(kHkeyCurrentUser, kKey, "Path", "%SystemRoot%\\x", kRegExpandSz), 0);
  // 0x01020304 has a distinct value in each byte, so a wrong byte order would show in the query
  // and in the Dump line (decimal 16909060).
  ASSERT_EQ(reg.WriteDword(kHkeyCurrentUser, kKey, "Count", 0x01020304), 0);
  const uint8_t bin[] = {0, 1, 2, 255};
  ASSERT_EQ(reg.WriteBinary(kHkeyCurrentUser, kKey, "Blob", bin), 0);
  ASSERT_EQ(reg.WriteMultiString(kHkeyCurrentUser, kKey, "List", {"a", "bc"}), 0);

  uint32_t type = 0, dword = 0;
  std::vector<uint8_t> data;
  std::string s;
  // The lower-case "path" still finds "Path", and QueryString accepts REG_EXPAND_SZ as well as
  // REG_SZ.
  ASSERT_TRUE(reg.QueryString(kHkeyCurrentUser, kKey, "path", &s));
  EXPECT_EQ(s, "%SystemRoot%\\x");
  ASSERT_TRUE(reg.QueryDword(kHkeyCurrentUser, kKey, "COUNT", &dword));
  EXPECT_EQ(dword, 0x01020304u);
  ASSERT_EQ(reg.QueryValue(key, "Blob", &type, &data), 0);
  EXPECT_EQ(type, kRegBinary);
  EXPECT_EQ(data, std::vector<uint8_t>(bin, bin + 4));
  std::vector<std::string> list;
  ASSERT_TRUE(reg.QueryMultiString(kHkeyCurrentUser, kKey, "List", &list));
  EXPECT_EQ(list, (std::vector<std::string>{"a", "bc"}));
  // A dword is not a string.
  EXPECT_FALSE(reg.QueryString(kHkeyCurrentUser, kKey, "Count", &s));
  // HKEY_CURRENT_USER is HKEY_USERS\.DEFAULT.
  EXPECT_TRUE(reg.ValueExists(kHkeyUsers, std::string(".DEFAULT\\") + kKey, "Count"));
  // subkeys starts at 9, so the check for 0 proves that QueryInfoKey wrote it.
  uint32_t subkeys = 9, values = 0;
  ASSERT_EQ(reg.QueryInfoKey(key, &subkeys, &values), 0);
  EXPECT_EQ(subkeys, 0u);
  // Five values: the default value, Path, Count, Blob and List.
  EXPECT_EQ(values, 5u);
  ASSERT_EQ(reg.DeleteValue(key, "blob"), 0);
  // The first call matched "Blob" through the lower-case "blob"; the second finds nothing left.
  EXPECT_EQ(reg.DeleteValue(key, "blob"), static_cast<long>(kErrorFileNotFound));
  const std::string dump = reg.Dump(kHkeyCurrentUser, kKey);
  // The values come out by name (Count, List, Path) rather than in write order, with the default
  // value "@" first. The backslash in the Path value is printed unescaped.
  EXPECT_EQ(dump,
            "[HKEY_CURRENT_USER\\Software\\Quorvel\\Test]\n"
            "@=REG_SZ:\"default\"\n"
            "\"Count\"=REG_DWORD:0x01020304 (16909060)\n"
            "\"List\"=REG_MULTI_SZ:\"a\",\"bc\"\n"
            "\"Path\"=REG_EXPAND_SZ:\"%SystemRoot%\\x\"\n");
}

TEST(Registry, BadPathsAndMissingKeys) {
  TestRoot root;
  Registry& reg = root.sys().registry();
  RegKey key;
  EXPECT_EQ(reg.OpenKey(kHkeyLocalMachine, "Software\\Nothing", kKeyRead, &key),
            static_cast<long>(kErrorFileNotFound));
  // A leading backslash is an empty first component, and "a\\\\b" has an empty middle one; both
  // are bad pathnames.
  EXPECT_EQ(reg.CreateKey(kHkeyLocalMachine, "\\Software", kKeyAllAccess, &key),
            static_cast<long>(kErrorBadPathname));
  EXPECT_EQ(reg.CreateKey(kHkeyLocalMachine, "a\\\\b", kKeyAllAccess, &key),
            static_cast<long>(kErrorBadPathname));
  // A single 256-character component is refused as an invalid parameter, not as a bad path.
  EXPECT_EQ(reg.CreateKey(kHkeyLocalMachine, std::string(256, 'k'), kKeyAllAccess, &key),
            static_cast<long>(kErrorInvalidParameter));
  // A key opened for reading cannot be written.
  ASSERT_EQ(reg.OpenKey(kHkeyLocalMachine, "Software", kKeyRead, &key), 0);
  EXPECT_EQ(reg.SetValue(key, "x", kRegSz, Bytes("y")), static_cast<long>(kErrorAccessDenied));
}

TEST(Registry, DeleteKeyFollowsThePlatform) {
  // Each profile gets its own TestRoot. IsNT decides which outcome of the same DeleteKey call is
  // expected.
  for (const char* profile : {"win95", "nt40"}) {
    TestRoot root(profile);
    Registry& reg = root.sys().registry();
    ASSERT_EQ(reg.WriteString(kHkeyLocalMachine, "Software\\Q\\A\\B", "v", "1"), 0);
    RegKey open;
    // This handle to the deepest key stays open across the deletion and is checked afterwards.
    ASSERT_EQ(reg.OpenKey(kHkeyLocalMachine, "Software\\Q\\A\\B", kKeyAllAccess, &open), 0);
    const long rc = reg.DeleteKey(kHkeyLocalMachine, "Software\\Q");
    if (root.sys().IsNT()) {
      // NT deletes only keys without subkeys.
      EXPECT_EQ(rc, static_cast<long>(kErrorAccessDenied)) << profile;
      EXPECT_TRUE(reg.KeyExists(kHkeyLocalMachine, "Software\\Q\\A\\B"));
      // On NT the tree is removed leaf first: B, then A, then Q.
      ASSERT_EQ(reg.DeleteKey(kHkeyLocalMachine, "Software\\Q\\A\\B"), 0);
      ASSERT_EQ(reg.DeleteKey(kHkeyLocalMachine, "Software\\Q\\A"), 0);
      ASSERT_EQ(reg.DeleteKey(kHkeyLocalMachine, "Software\\Q"), 0);
    } else {
      EXPECT_EQ(rc, 0) << profile;
    }
    EXPECT_FALSE(reg.KeyExists(kHkeyLocalMachine, "Software\\Q"));
    // The open handle notices.
    EXPECT_EQ(reg.SetValue(open, "x", kRegSz, Bytes("y")), static_cast<long>(kErrorKeyDeleted));
    // The keys behind the aliases stay.
    EXPECT_EQ(reg.DeleteKeyTree(kHkeyUsers, ".DEFAULT"), static_cast<long>(kErrorAccessDenied));
    EXPECT_EQ(reg.DeleteKeyTree(kHkeyLocalMachine, "Software"), static_cast<long>(kErrorAccessDenied));
  }
}

TEST(Registry, LocalMachineIsReadOnlyForUsersOnNT) {
  PlatformProfile p;
  NamedProfile("nt40", &p);
  // nt40 with isAdmin cleared makes a user who can read HKEY_LOCAL_MACHINE but not write it.
  p.isAdmin = false;
  TestRoot root(p);
  Registry& reg = root.sys().registry();
  std::string pf;
  EXPECT_TRUE(reg.QueryString(kHkeyLocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion",
                              "ProgramFilesDir", &pf));
  EXPECT_EQ(reg.WriteString(kHkeyLocalMachine, "Software\\X", "v", "1"),
            static_cast<long>(kErrorAccessDenied));
  EXPECT_EQ(reg.WriteString(kHkeyCurrentUser, "Software\\X", "v", "1"), 0);
}

TEST(Registry, ChangesPersistAcrossRuns) {
  TestRoot root;
  ASSERT_EQ(root.sys().registry().WriteDword(kHkeyLocalMachine, kKey, "Runs", 7), 0);
  // The value is read again through root.sys() after Reopen, not through the handle that wrote it.
  root.Reopen();
  uint32_t v = 0;
  ASSERT_TRUE(root.sys().registry().QueryDword(kHkeyLocalMachine, kKey, "Runs", &v));
  EXPECT_EQ(v, 7u);
}

// A writer killed in the middle of its work leaves every change it committed.
TEST(Registry, KilledWriterLosesNothingCommitted) {
  // The child opens its own System on the same root directory, so the parent sees only what the
  // store holds after the kill.
  TestRoot root;
  const auto rootDir = root.Root();
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    std::string error;
    auto sys = System::Open(rootDir, &error);
    // Exit codes 2, 3 and 4 mark an open, write or pipe failure in the child. Any of them fails
    // the WIFSIGNALED check below.
    if (!sys) ::_exit(2);
    for (uint32_t i = 0;; ++i) {
      // i % 50 spreads the writes over keys K0 to K49; for example, i = 123 writes V123 into K23.
      if (sys->registry().WriteDword(kHkeyLocalMachine, "Software\\Kill\\K" + std::to_string(i % 50),
                                     "V" + std::to_string(i), i) != 0)
        ::_exit(3);
      // Report each commit: the parent knows which changes must be there.
      if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(4);
    }
  }
  ::close(pipeFds[1]);
  uint32_t last = 0, n = 0;
  bool any = false;
  // Reading stops once at least change 60 is reported, or when the pipe gives a short read or end
  // of file.
  while (!(any && last >= 60) && ::read(pipeFds[0], &n, sizeof n) == sizeof n) {
    last = n;
    any = true;
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Drain what the child reported before it died.
  while (::read(pipeFds[0], &n, sizeof n) == sizeof n) last = n;
  ::close(pipeFds[0]);
  ASSERT_TRUE(any);
  // Confirms that the child died from SIGKILL rather than stopping on its own.
  ASSERT_TRUE(WIFSIGNALED(status));

  root.Reopen();
  Registry& reg = root.sys().registry();
  // Inclusive bound: every change up to and including the last one reported must be present.
  for (uint32_t i = 0; i <= last; ++i) {
    uint32_t v = 0;
    ASSERT_TRUE(reg.QueryDword(kHkeyLocalMachine, "Software\\Kill\\K" + std::to_string(i % 50),
                               "V" + std::to_string(i), &v))
        << "change " << i << " of " << last << " is lost";
    EXPECT_EQ(v, i);
  }
  // The store is whole and still takes changes.
  EXPECT_EQ(reg.WriteDword(kHkeyLocalMachine, "Software\\Kill", "After", 1), 0);
}

}  // namespace
}  // namespace setup
