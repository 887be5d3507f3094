/*
 * Builds the small product the install tests use and the system roots they install it into. SetUp
 * writes the source files under dir_/src. Script gives the setup script text, which Compile turns
 * into the disk files in setupDir_. MakeRoot creates a root that already holds an older
 * QCOMMON.DLL. HostPath maps a Windows path inside a root to its host file, so that tests can read
 * what an install left there.
 */
#include "tests/setup_install/product_fixture.h"

#include <memory>

#include "setup/system/system.h"
#include "setup/undo/shared_count.h"
#include "tests/setup_support/system_root.h"

namespace setup::testing {

namespace fs = std::filesystem;

void ProductTest::SetUp() {
  TempFolderTest::SetUp();
  setupDir_ = dir_ / "setup";
  const fs::path src = dir_ / "src";
  WriteHostFile(src / "GAME.EXE", kGameScript);
  WriteHostFile(src / "README.TXT", "Quiet Test\r\n\r\nRead me first.\r\n");
  WriteHostFile(src / "data" / "LAKE.DAT", std::string(3000, 'w') + "lake\n");
  WriteHostFile(src / "data" / "FISH.DAT", "perch 12\r\npike 40\r\n");
  // Random bytes do not compress: this one runs on from SETUP.1 into SETUP.2.
  std::string big(20000, '\0');
  // The fixed start state of 7 makes the bytes the same in each run. The first step gives 7 *
  // 214013 + 2531011 = 4029102, and 4029102 >> 16 = 61, so the first byte is 61.
  uint32_t state = 7;
  for (char& c : big) {
    state = state * 214013u + 2531011u;
    c = static_cast<char>(state >> 16);
  }
  WriteHostFile(src / "BIG.DAT", big);
  WriteHostFile(src / "QSHARED.DLL", "shared library\n");
  WriteHostFile(src / "QCOMMON.DLL", kCommonDllNew);
  // The length 4 is given because the literal holds NUL bytes, and the constructor would stop at
  // the first of them.
  WriteHostFile(src / "QFONT.TTF", std::string("\0\1\0\0", 4) + "glyphs");
  WriteHostFile(src / "SCRATCH.TMP", "scratch\n");
  WriteHostFile(src / "unins", "#!/bin/sh\nexit 0\n");
}

// setupKeys is spliced in at the end of the [setup] table, so it can only add setup keys. more
// comes after every other entry and can add further tables or array entries.
std::string ProductTest::Script(const std::string& setupKeys, const std::string& more) const {
  return R"toml([setup]
app_name = "Quiet Test"
app_ver_name = "Quiet Test 1.0"
default_dir_name = '{pf}\Quiet Test'
default_group_name = "Quiet Test"
)toml" + setupKeys +
         R"toml(
[output]
disk_size = 16384

[[dirs]]
name = '{app}\Data'
[[dirs]]
name = '{app}\Temp'
delete_after_install = true

[[files]]
source = "src/GAME.EXE"
dest = '{app}\GAME.EXE'
[[files]]
source = "src/README.TXT"
dest_dir = '{app}'
is_readme = true
[[files]]
source = "src/data/*"
dest_dir = '{app}\Data'
[[files]]
source = "src/BIG.DAT"
dest_dir = '{app}\Data'
[[files]]
source = "src/QSHARED.DLL"
dest = '{sys}\QSHARED.DLL'
shared_file = true
[[files]]
source = "src/QCOMMON.DLL"
dest = '{sys}\QCOMMON.DLL'
shared_file = true
[[files]]
source = "src/QFONT.TTF"
dest = '{fonts}\QFONT.TTF'
font = "Quiet Sans (TrueType)"
[[files]]
source = "src/SCRATCH.TMP"
dest = '{app}\Temp\SCRATCH.TMP'
delete_after_install = true
[[files]]
source = "src/unins"
uninstall_program = true

[[icons]]
name = '{group}\Quiet Test'
filename = '{app}\GAME.EXE'
working_dir = '{app}'
[[icons]]
name = '{group}\Read Me'
filename = '{app}\README.TXT'

[[ini]]
section = "Quiet Test"
key = "Path"
value = '{app}'
unins_delete_section = true
[[ini]]
section = "Quiet Test"
key = "Version"
value = "1.0"
unins_delete_entry = true

[[registry]]
root = "HKCU"
subkey = 'Software\Quiet Soft'
unins_delete_key_if_empty = true
[[registry]]
root = "HKCU"
subkey = 'Software\Quiet Soft\Quiet Test'
value_name = "Path"
value_type = "string"
value_data = '{app}'
unins_delete_key = true
[[registry]]
root = "HKCU"
subkey = 'Software\Quiet Soft\Quiet Test'
value_name = "Runs"
value_type = "dword"
value_data = 7

# Uninstall-delete entries are undone last, in this order: what the programs left,
# then the folder that only held it. (The uninstall program removes the application
# directory itself once it has deleted itself and its log.)
[[uninstall_delete]]
name = '{app}\Data\*.log'
[[uninstall_delete]]
name = '{app}\Data'
type = "dir_if_empty"

[[run]]
filename = '{app}\GAME.EXE'
parameters = "installed"
working_dir = '{app}\Data'

[[uninstall_run]]
filename = '{app}\GAME.EXE'
parameters = "uninstalling"
working_dir = '{app}\Data'
)toml" + more;
}

// The script is written to setup.toml in the temp folder, and the compiled output goes to
// setupDir_.
void ProductTest::Compile(const std::string& script) { CompileSetup(script, dir_ / "setup.toml", setupDir_); }

// When CreateRoot fails, the path is still returned and the caller fails later on opening it. The
// older DLL is always written, but it is counted as shared only when the profile has the new
// shell.
fs::path ProductTest::MakeRoot(const std::string& profileName, const std::string& name) {
  const fs::path root = dir_ / name;
  std::unique_ptr<System> system = CreateRoot(root, profileName);
  if (!system) return root;
  const std::string dll = system->GetSystemDirectory() + "\\QCOMMON.DLL";
  const std::string before = kCommonDllBefore;
  EXPECT_TRUE(system->files().WriteFileAtomically(
      dll, {reinterpret_cast<const uint8_t*>(before.data()), before.size()}));
  if (system->NewShell()) IncrementSharedCount(*system, dll, false);
  return root;
}

fs::path ProductTest::CopyRoot(const fs::path& root, const std::string& name) {
  const fs::path copy = dir_ / name;
  std::error_code ec;
  // Any earlier copy is removed first, and an error from that removal is ignored.
  fs::remove_all(copy, ec);
  EXPECT_EQ(RunProgram({"/bin/cp", "-a", root.string(), copy.string()}), 0);
  return copy;
}

fs::path ProductTest::HostPath(const fs::path& root, const std::string& windowsPath) {
  std::string error;
  std::unique_ptr<System> system = System::Open(root, &error);
  ResolvedPath resolved;
  // Each call opens the root anew. An empty path means the root could not be opened or the path
  // would not resolve.
  if (!system || !system->paths().Resolve(windowsPath, &resolved)) return {};
  return resolved.hostPath;
}

}  // namespace setup::testing
