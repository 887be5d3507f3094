#include "tests/setup_install/product_fixture.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "setup/system/system.h"
#include "setup/undo/shared_count.h"

extern char** environ;

namespace setup::testing {

namespace fs = std::filesystem;

std::string BuiltFile(const std::string& relative) { return std::string(B3_BINARY_DIR) + "/" + relative; }

int RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
  envStrings.insert(envStrings.end(), env.begin(), env.end());
  std::vector<char*> envp;
  for (auto& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ReadHostFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteHostFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

void ProductTest::SetUp() {
  std::string pattern = (fs::temp_directory_path() / "setup-install-XXXXXX").string();
  dir_ = ::mkdtemp(pattern.data());
  setupDir_ = dir_ / "setup";
  const fs::path src = dir_ / "src";
  WriteHostFile(src / "GAME.EXE", kGameScript);
  WriteHostFile(src / "README.TXT", "Quiet Test\r\n\r\nRead me first.\r\n");
  WriteHostFile(src / "data" / "LAKE.DAT", std::string(3000, 'w') + "lake\n");
  WriteHostFile(src / "data" / "FISH.DAT", "perch 12\r\npike 40\r\n");
  // Random bytes do not compress: this one runs on from SETUP.1 into SETUP.2.
  std::string big(20000, '\0');
  uint32_t state = 7;
  for (char& c : big) {
    state = state * 214013u + 2531011u;
    c = static_cast<char>(state >> 16);
  }
  WriteHostFile(src / "BIG.DAT", big);
  WriteHostFile(src / "QSHARED.DLL", "shared library\n");
  WriteHostFile(src / "QCOMMON.DLL", kCommonDllNew);
  WriteHostFile(src / "QFONT.TTF", std::string("\0\1\0\0", 4) + "glyphs");
  WriteHostFile(src / "SCRATCH.TMP", "scratch\n");
  WriteHostFile(src / "unins", "#!/bin/sh\nexit 0\n");
}

void ProductTest::TearDown() {
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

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

void ProductTest::Compile(const std::string& script) {
  WriteHostFile(dir_ / "setup.toml", script);
  ASSERT_EQ(
      RunProgram({BuiltFile("bin/setupc"), "-q", (dir_ / "setup.toml").string(), "-o", setupDir_.string()}),
      0);
}

fs::path ProductTest::MakeRoot(const std::string& profileName, const std::string& name) {
  const fs::path root = dir_ / name;
  PlatformProfile profile;
  EXPECT_TRUE(NamedProfile(profileName, &profile));
  std::string error;
  std::unique_ptr<System> system = System::Create(root, profile, &error);
  EXPECT_TRUE(system) << error;
  if (!system) return root;
  const std::string dll = system->GetSystemDirectory() + "\\QCOMMON.DLL";
  const std::string before = kCommonDllBefore;
  EXPECT_TRUE(system->files().WriteFileAtomically(
      dll, {reinterpret_cast<const uint8_t*>(before.data()), before.size()}));
  if (profile.newShell) IncrementSharedCount(*system, dll, false);
  return root;
}

fs::path ProductTest::CopyRoot(const fs::path& root, const std::string& name) {
  const fs::path copy = dir_ / name;
  std::error_code ec;
  fs::remove_all(copy, ec);
  EXPECT_EQ(RunProgram({"/bin/cp", "-a", root.string(), copy.string()}), 0);
  return copy;
}

fs::path ProductTest::HostPath(const fs::path& root, const std::string& windowsPath) {
  std::string error;
  std::unique_ptr<System> system = System::Open(root, &error);
  ResolvedPath resolved;
  if (!system || !system->paths().Resolve(windowsPath, &resolved)) return {};
  return resolved.hostPath;
}

}  // namespace setup::testing
