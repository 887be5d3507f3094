/*
 * Builds a setup from a TOML script that uses every section, then loads the written output with
 * the setup library and checks that each header field, text, entry and file payload comes back as
 * scripted. Before each test the fixture writes the script, two text files and a payload tree into
 * a fresh temporary folder. Load reads the default output folder "out" for a chosen platform, and
 * Extract rebuilds one file through a disk set. Further tests cover disk spanning, a single loader
 * file, file times, rebuilds, defines, version data and script error messages.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "setup/data/data_test_util.h"
#include "setup/data/disk_files.h"
#include "setup/data/setup_data.h"
#include "tools/setupc/setup_builder.h"
#include "tools/setupc/setup_script.h"

namespace setupc {
namespace {

using setup::testing::TempDir;
namespace fs = std::filesystem;
using namespace setup;

// Writes the string's bytes unchanged, so line endings and non-ASCII bytes reach the file exactly
// as given.
void WriteText(const std::string& path, const std::string& text) {
  setup::testing::WriteFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// The version range the script reader fills in when a script sets no minimum versions; the defines
// test compares against it.
constexpr uint32_t kDefaultRange = MakeVersion(0x0400, 0x0333);

// A script using every section, entry type, field and option.
const char kFullScript[] = R"(
[setup]
app_name = "Bogwaddle III"
app_ver_name = "Bogwaddle III 3.0"
app_notice = "© 1998 Quiet Pond Software"
default_dir_name = "{pf}\\Bogwaddle III"
default_group_name = "Games\\Bogwaddle"
uninstall_icon_name = "Remove Bogwaddle"
min_windows = "4.0"
min_nt = "4.0"
only_below_windows = "4.10"
only_below_nt = 0x0500
back_color = "#102030"
uninstallable = true
create_app_dir = true
disable_dir_page = true
disable_dir_exists_warning = true
disable_program_group_page = true
allow_no_icons = true
always_restart = true
solid_background = true
always_create_uninstall_icon = true
overwrite_uninst_reg_entries = true
license_file = "licence.txt"
info_before_text = "Before\nyou start"
info_after_file = "after.txt"

[output]
dir = "out"
disk_size = 20000
compression_level = 9

[[dirs]]
name = "{app}\\saves"
never_uninstall = true
delete_after_install = true
always_uninstall = true
min_windows = "0"

[[files]]
source = "payload/bog"
dest = "{app}\\bog.exe"
font = "Bog Sans"
copy_mode = "always_skip_if_same_or_older"
confirm_overwrite = true
never_uninstall = true
restart_replace = true
delete_after_install = true
register_server = true
shared_file = true
is_readme = true
compare_time_stamp = true
attributes = ["readonly", "hidden", "system", "archive"]
version = "3.1.2.7"
time = 1998-06-01T12:34:56
only_below_nt = "5.0"

[[files]]
source = "payload/unins"
uninstall_program = true
copy_mode = "only_if_doesnt_exist"
version = "none"

[[files]]
source = "payload/data/*.b3"
dest_dir = "{app}\\data"
recursive = true
copy_mode = "always_overwrite"
attributes = 0x20

[[icons]]
name = "{group}\\Bogwaddle III"
filename = "{app}\\bog.exe"
parameters = "/play"
working_dir = "{app}"
icon_filename = "{app}\\bog.ico"
icon_index = 3
never_uninstall = true
run_minimized = true
only_if_file_exists = true

[[ini]]
filename = "{win}\\bog.ini"
section = "Options"
key = "Sound"
value = "on"
create_key_if_doesnt_exist = true
unins_delete_entry = true
unins_delete_section = true
unins_delete_section_if_empty = true

[[ini]]
section = "Bog"

[[registry]]
root = "HKLM"
subkey = "Software\\Bog"
value_name = "Path"
value_type = "expandsz"
value_data = "{app}"
create_value_if_doesnt_exist = true
unins_delete_value = true
unins_clear_value = true
unins_delete_key = true
unins_delete_key_if_empty = true

[[registry]]
root = "HKEY_CURRENT_USER"
subkey = "Software\\Bog"
value_name = "Runs"
value_type = "dword"
value_data = 0x01020304

[[registry]]
root = "HKCR"
subkey = ".bog"
value_type = "binary"
value_data = "00 ff 7F"

[[registry]]
root = "HKCU"
subkey = "Software\\Bog\\Empty"
value_type = "none"

[[install_delete]]
name = "{app}\\*.tmp"

[[uninstall_delete]]
name = "{app}\\saves"
type = "files_and_or_dirs"

[[uninstall_delete]]
name = "{app}"
type = "dir_if_empty"

[[run]]
filename = "{app}\\bog.exe"
parameters = "/first"
working_dir = "{app}"
no_wait = true

[[uninstall_run]]
filename = "{app}\\bog.exe"
parameters = "/clean"
)";

// gtest builds a new fixture object for each test, so each test starts from its own TempDir and
// its own payload files.
class SetupcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteText(dir_ / "setup.toml", kFullScript);
    // Lone \n and an existing \r\n are mixed here on purpose: the loaded licence must end up with
    // every break as a single \r\n, and the two-byte UTF-8 letter must shrink to the one byte
    // \xE9.
    WriteText(dir_ / "licence.txt", "Licence\nline \xC3\xA9\r\nend");  // UTF-8
    // These bytes are not valid UTF-8, and the header test expects them back unchanged in
    // InfoAfterText.
    WriteText(dir_ / "after.txt", "After \xE9");                       // already Windows-1252
    // This is 45000 noisy bytes against the script's 20000-byte disk_size; the spanning test
    // expects this file to start and end on different disks.
    contents_["bog"] = setup::testing::NoisyBytes(45000, 1);           // spans disks
    contents_["unins"] = setup::testing::NoisyBytes(3000, 2);
    contents_["data/a.b3"] = std::vector<uint8_t>(10000, 'a');
    // An empty file still gets its own entry (index 3) and must extract to zero bytes.
    contents_["data/b.b3"] = {};
    // This file is only picked up because the wildcard [[files]] entry sets recursive = true.
    contents_["data/deep/c.b3"] = setup::testing::NoisyBytes(100, 3);
    // It does not match *.b3, so it must not appear among the five file entries.
    contents_["data/skip.txt"] = {1};
    // Every payload file lives under payload/, which matches the source paths in the script.
    for (const auto& [name, bytes] : contents_) setup::testing::WriteFile(dir_ / ("payload/" + name), bytes);
  }

  // The default platform is non-NT version 0x0400. The loader drops entries whose range excludes
  // the platform, which is why the entry test loads as NT.
  SetupData Load(const WindowsPlatform& platform = {false, 0x0400}) {
    SetupDataLocation location;
    location.SourceDir = dir_ / "out";
    location.Platform = platform;
    return LoadSetupData(location);
  }

  // Rebuilds file i by appending every chunk handed to the callback. Index i picks both
  // FileEntries and FileLocationEntries, so the test relies on the two lists running in step.
  std::vector<uint8_t> Extract(DiskSet& disks, const SetupData& d, size_t i) {
    std::vector<uint8_t> out;
    ExtractFileData(disks, d.FileEntries[i], d.FileLocationEntries[i], [&](std::span<const uint8_t> c) {
      out.insert(out.end(), c.begin(), c.end());
      return c.size();
    });
    return out;
  }

  // Root for the script, the payload tree and the out folder; all paths below are joined onto it.
  TempDir dir_;
  // Payload bytes keyed by their path under payload/; extracted files and Adler32 sums are
  // compared against these.
  std::map<std::string, std::vector<uint8_t>> contents_;
};

TEST_F(SetupcTest, EveryHeaderFieldAndTextRoundTrips) {
  SetupScript script = ReadSetupScript(dir_ / "setup.toml");
  BuildSetup(script);
  const SetupData d = Load();
  const SetupHeader& h = d.Header;
  EXPECT_EQ(h.AppName, "Bogwaddle III");
  EXPECT_EQ(h.AppVerName, "Bogwaddle III 3.0");
  EXPECT_EQ(h.AppNotice, "\xA9 1998 Quiet Pond Software");
  EXPECT_EQ(h.DefaultDirName, "{pf}\\Bogwaddle III");
  EXPECT_EQ(h.DefaultGroupName, "Games\\Bogwaddle");
  EXPECT_EQ(h.UninstallIconName, "Remove Bogwaddle");
  // Both "4.0" strings land in one packed value, with the Windows part first and the NT part
  // second.
  EXPECT_EQ(h.MinVersion, MakeVersion(0x0400, 0x0400));
  // Worked example: only_below_windows "4.10" becomes 0x040A, so the minor part is read as decimal
  // ten, not as a fraction. only_below_nt was given as the raw integer 0x0500 and passes through.
  EXPECT_EQ(h.OnlyBelowVersion, MakeVersion(0x040A, 0x0500));
  // "#102030" is read as red 0x10, green 0x20 and blue 0x30, then stored with red in the lowest
  // byte, giving 0x00302010.
  EXPECT_EQ(static_cast<uint32_t>(h.BackColor), 0x00302010u);
  EXPECT_EQ(h.Options1, 0xFE);
  EXPECT_EQ(h.Options2, 0x07);
  EXPECT_EQ(d.LicenseText, "Licence\r\nline \xE9\r\nend");
  // Inline text gets the same \n to \r\n conversion as text read from a file.
  EXPECT_EQ(d.InfoBeforeText, "Before\r\nyou start");
  EXPECT_EQ(d.InfoAfterText, "After \xE9");
}

TEST_F(SetupcTest, EveryEntryTypeFieldAndOptionRoundTrips) {
  SetupScript script = ReadSetupScript(dir_ / "setup.toml");
  BuildSetup(script);
  // Every entry without its own version keys inherits the header's minimum and limit, which these
  // two values mirror.
  const uint32_t range = MakeVersion(0x0400, 0x0400);
  const uint32_t below = MakeVersion(0x040A, 0x0500);
  const SetupData d = Load({true, 0x0400});  // the directory is for NT only

  ASSERT_EQ(d.DirEntries.size(), 1u);
  // min_windows = "0" clears only the Windows part of the inherited minimum; the NT part keeps
  // 0x0400 from the header.
  EXPECT_EQ(d.DirEntries[0], (SetupDirEntry{"{app}\\saves", MakeVersion(0, 0x0400), below, 0x07}));

  ASSERT_EQ(d.FileEntries.size(), 5u);
  const SetupFileEntry& bog = d.FileEntries[0];
  EXPECT_EQ(bog.DestName, "{app}\\bog.exe");
  EXPECT_EQ(bog.FontInstall, "Bog Sans");
  EXPECT_EQ(bog.MinVersion, range);
  // The entry's own only_below_nt "5.0" equals the header's NT limit, so the packed value is the
  // same.
  EXPECT_EQ(bog.OnlyBelowVersion, MakeVersion(0x040A, 0x0500));
  EXPECT_EQ(bog.CopyMode, SetupFileEntry::kAlwaysSkipIfSameOrOlder);
  EXPECT_EQ(bog.Options1, 0x7F);
  EXPECT_EQ(bog.Options2, SetupFileEntry::kCompareTimeStamp | SetupFileEntry::kHasVersionInfo);
  // The four attribute names are ORed together into 0x27.
  EXPECT_EQ(bog.Attributes, 0x27u);
  EXPECT_EQ(bog.FileVersionMS, 0x00030001);
  EXPECT_EQ(bog.FileVersionLS, 0x00020007);
  // FileTime counts 100-nanosecond ticks, the Windows FILETIME unit.
  EXPECT_EQ(bog.FileTime, 125411780960000000ull);  // 1998-06-01 12:34:56
  EXPECT_EQ(bog.UncompressedSize, 45000);
  // The checksum covers the uncompressed source bytes.
  EXPECT_EQ(bog.Adler, Adler32(contents_["bog"]));

  const SetupFileEntry& unins = d.FileEntries[1];
  // An uninstall_program entry needs no dest, so its name stays empty.
  EXPECT_EQ(unins.DestName, "");
  EXPECT_EQ(unins.Options1, SetupFileEntry::kIsUninstallProgram);
  EXPECT_EQ(unins.CopyMode, SetupFileEntry::kOnlyIfDoesntExist);
  // version = "none" leaves Options2 at 0, with no version-info flag.
  EXPECT_EQ(unins.Options2, 0);

  // The wildcard takes matching files in name order, sub-folders included.
  EXPECT_EQ(d.FileEntries[2].DestName, "{app}\\data\\a.b3");
  EXPECT_EQ(d.FileEntries[3].DestName, "{app}\\data\\b.b3");
  EXPECT_EQ(d.FileEntries[4].DestName, "{app}\\data\\deep\\c.b3");
  // attributes may also be a bare integer, which is stored as given.
  EXPECT_EQ(d.FileEntries[4].Attributes, 0x20u);
  EXPECT_EQ(d.FileEntries[4].CopyMode, SetupFileEntry::kAlwaysOverwrite);

  ASSERT_EQ(d.IconEntries.size(), 1u);
  EXPECT_EQ(d.IconEntries[0], (SetupIconEntry{"{group}\\Bogwaddle III", "{app}\\bog.exe", "/play", "{app}",
                                              "{app}\\bog.ico", range, below, 3, 0x07}));
  ASSERT_EQ(d.IniEntries.size(), 2u);
  EXPECT_EQ(d.IniEntries[0], (SetupIniEntry{"{win}\\bog.ini", "Options", "Sound", "on", range, below, 0x1F}));
  // A [[ini]] table with only a section is accepted; the missing strings load as empty and the
  // options as 0.
  EXPECT_EQ(d.IniEntries[1], (SetupIniEntry{"", "Bog", "", "", range, below, 0}));
  ASSERT_EQ(d.RegistryEntries.size(), 4u);
  EXPECT_EQ(d.RegistryEntries[0], (SetupRegistryEntry{"Software\\Bog", "Path", "{app}", range, below,
                                                      SetupRegistryEntry::kHkeyLocalMachine, 2, 0x1F}));
  // The dword 0x01020304 is stored little-endian, low byte first.
  EXPECT_EQ(d.RegistryEntries[1].ValueData, std::string("\x04\x03\x02\x01", 4));
  // The long root name HKEY_CURRENT_USER is accepted like the short HKCU.
  EXPECT_EQ(d.RegistryEntries[1].RootKey, SetupRegistryEntry::kHkeyCurrentUser);
  // Hex pairs separated by spaces, in either letter case, become raw bytes.
  EXPECT_EQ(d.RegistryEntries[2].ValueData, std::string("\x00\xFF\x7F", 3));
  EXPECT_EQ(d.RegistryEntries[2].RootKey, SetupRegistryEntry::kHkeyClassesRoot);
  EXPECT_EQ(d.RegistryEntries[3].ValueType, SetupRegistryEntry::kTypeNone);
  ASSERT_EQ(d.InstallDeleteEntries.size(), 1u);
  EXPECT_EQ(d.InstallDeleteEntries[0],
            (SetupDeleteEntry{"{app}\\*.tmp", range, below, SetupDeleteEntry::kFiles}));
  ASSERT_EQ(d.UninstallDeleteEntries.size(), 2u);
  EXPECT_EQ(d.UninstallDeleteEntries[0].Type, SetupDeleteEntry::kFilesAndOrDirs);
  EXPECT_EQ(d.UninstallDeleteEntries[1].Type, SetupDeleteEntry::kDirIfEmpty);
  ASSERT_EQ(d.RunEntries.size(), 1u);
  // no_wait = true shows up as option value 1; the uninstall run entry below, which lacks it, has
  // 0.
  EXPECT_EQ(d.RunEntries[0], (SetupRunEntry{"{app}\\bog.exe", "/first", "{app}", range, below, 1}));
  ASSERT_EQ(d.UninstallRunEntries.size(), 1u);
  EXPECT_EQ(d.UninstallRunEntries[0], (SetupRunEntry{"{app}\\bog.exe", "/clean", "", range, below, 0}));

  // On Windows 95 the NT-only directory is dropped.
  EXPECT_TRUE(Load({false, 0x0400}).DirEntries.empty());
}

TEST_F(SetupcTest, FilesSpanDisksAndExtractToTheirContents) {
  SetupScript script = ReadSetupScript(dir_ / "setup.toml");
  const BuildResult result = BuildSetup(script);
  // The payload totals 58100 bytes, most of it noise, against 20000-byte disks, so at least three
  // disk files are expected.
  EXPECT_GE(result.disks, 3);
  // SETUP.1 up to the one before the last must each be exactly disk_size; only the final disk may
  // be shorter.
  for (int n = 1; n < result.disks; ++n) {
    EXPECT_EQ(fs::file_size(dir_ / ("out/SETUP." + std::to_string(n))), 20000u);
  }
  const SetupData d = Load();
  // The large file starts on one disk and ends on a later one.
  EXPECT_GT(d.FileLocationEntries[0].LastDisk, d.FileLocationEntries[0].FirstDisk);
  DiskSet disks;
  // Disks are read from the same folder the header came from.
  disks.SourceDir = disks.DiskDir = dir_ / "out";
  const char* names[] = {"bog", "unins", "data/a.b3", "data/b.b3", "data/deep/c.b3"};
  // Each of the five entries must rebuild byte for byte, including the empty one and the one split
  // across disks.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Extract(disks, d, i), contents_[names[i]]) << names[i];
}

TEST_F(SetupcTest, LoaderFileHoldsHeaderAndDataAtItsOffsets) {
  SetupScript script = ReadSetupScript(dir_ / "setup.toml");
  // Setting loaderFile switches the build to one combined file in place of the SETUP.n set.
  script.output.loaderFile = dir_ / "dist/bundle.bin";
  const BuildResult result = BuildSetup(script);
  // The header sits at the very start of the bundle, and the file data follows at a later offset.
  EXPECT_EQ(result.headerOffset, 0);
  EXPECT_GT(result.dataOffset, 0);
  // No separate header disk is written in loader mode.
  EXPECT_FALSE(fs::exists(dir_ / "out/SETUP.0"));

  SetupDataLocation location;
  location.LoaderMode = true;
  location.LoaderFile = dir_ / "dist/bundle.bin";
  // The loader reads the header at the offset the build returned, and the disk set below reads
  // file data at dataOffset.
  location.HeaderOffset = result.headerOffset;
  const SetupData d = LoadSetupData(location);
  DiskSet disks;
  disks.SourceDir = disks.DiskDir = dir_ / "dist";
  disks.LoaderMode = true;
  disks.LoaderFile = location.LoaderFile;
  disks.DataOffset = result.dataOffset;
  // Extracting the first and the last entry checks the offsets inside the bundle at both ends of
  // the data.
  EXPECT_EQ(Extract(disks, d, 0), contents_["bog"]);
  EXPECT_EQ(Extract(disks, d, 4), contents_["data/deep/c.b3"]);
}

TEST_F(SetupcTest, FileTimeComesFromTheFileInLocalTime) {
  WriteText(dir_ / "small.toml", R"([setup]
app_name = "X"
default_dir_name = "{pf}\\X"
[[files]]
source = "payload/unins"
dest_dir = "{app}"
)");
  // UTIME_OMIT keeps the access time, so only the modification time is set, given in seconds since
  // the Unix epoch.
  const timespec times[2] = {{0, UTIME_OMIT}, {898691696, 0}};  // 1998-06-24 12:34:56 UTC
  ASSERT_EQ(::utimensat(AT_FDCWD, (dir_ / "payload/unins").c_str(), times, 0), 0);
  ::setenv("TZ", "UTC+2", 1);
  ::tzset();
  // The build runs while TZ is set, because it converts the file's time to local time; in POSIX,
  // "UTC+2" means two hours behind UTC.
  SetupScript script = ReadSetupScript(dir_ / "small.toml");
  // small.toml has no [output] section, so the output is pointed at the folder Load reads.
  script.output.dir = dir_ / "out";
  BuildSetup(script);
  ::unsetenv("TZ");
  ::tzset();
  // Two hours behind UTC: 10:34:56 local.
  EXPECT_EQ(Load().FileEntries[0].FileTime, (898691696ull - 7200 + 11644473600ull) * 10000000ull);
  // The destination name is dest_dir plus the source's file name.
  EXPECT_EQ(Load().FileEntries[0].DestName, "{app}\\unins");
}

TEST_F(SetupcTest, RebuildWithFewerDisksRemovesTheStaleOnes) {
  SetupScript script = ReadSetupScript(dir_ / "setup.toml");
  const int before = BuildSetup(script).disks;
  // A disk size of 0 puts everything on a single disk.
  script.output.diskSize = 0;
  EXPECT_EQ(BuildSetup(script).disks, 1);
  // Both the highest old disk number and SETUP.2 must be gone after the one-disk rebuild.
  EXPECT_FALSE(fs::exists(dir_ / ("out/SETUP." + std::to_string(before))));
  EXPECT_FALSE(fs::exists(dir_ / "out/SETUP.2"));
}

TEST_F(SetupcTest, DefinesReplaceNamesInSourcePaths) {
  WriteText(dir_ / "defines.toml", R"([setup]
app_name = "X"
default_dir_name = "{pf}\\X"
[[files]]
source = "${payload}/unins"
dest_dir = "{app}"
)");
  // The define map turns ${payload} into the fixture's payload folder when the script is read.
  SetupScript script = ReadSetupScript(dir_ / "defines.toml", {{"payload", dir_ / "payload"}});
  EXPECT_EQ(script.sources[0].hostPath, dir_ / "payload/unins");
  // No default_group_name is given, so it falls back to app_name.
  EXPECT_EQ(script.data.Header.DefaultGroupName, "X");
  // With no version keys, the header takes kDefaultRange.
  EXPECT_EQ(script.data.Header.MinVersion, kDefaultRange);
}

TEST_F(SetupcTest, VersionComesFromTheScriptOrTheFile) {
  // "a.b3" carries a version block at its end; "bog" has a version in the script.
  auto bytes = contents_["data/a.b3"];
  // Two 32-bit words, the most significant first, as in FileVersionMS and FileVersionLS.
  const auto block = VersionBlock({0x00020003, 0x00040005});
  bytes.insert(bytes.end(), block.begin(), block.end());
  setup::testing::WriteFile(dir_ / "payload/data/a.b3", bytes);
  SetupScript script = ReadSetupScript(dir_ / "setup.toml");
  script.output.diskSize = 0;
  BuildSetup(script);
  const SetupData d = Load();
  EXPECT_EQ(d.FileEntries[2].FileVersionMS, 0x00020003);  // from the file
  EXPECT_EQ(d.FileEntries[2].FileVersionLS, 0x00040005);
  EXPECT_TRUE(d.FileEntries[2].Options2 & SetupFileEntry::kHasVersionInfo);
  EXPECT_EQ(d.FileEntries[0].FileVersionMS, 0x00030001);                      // from the script
  // b.b3 is empty and its entry sets no version, so no version flag is set.
  EXPECT_FALSE(d.FileEntries[3].Options2 & SetupFileEntry::kHasVersionInfo);  // none anywhere
}

TEST_F(SetupcTest, StampedVersionTravelsWithTheInstalledFile) {
  WriteText(dir_ / "stamp.toml", R"([setup]
app_name = "X"
default_dir_name = "{pf}\\X"
[[files]]
source = "payload/unins"
dest_dir = "{app}"
version = "1.2.3.4"
stamp_version = true
)");
  SetupScript script = ReadSetupScript(dir_ / "stamp.toml");
  script.output.dir = dir_ / "out";
  BuildSetup(script);
  const SetupData d = Load();
  DiskSet disks;
  disks.SourceDir = disks.DiskDir = dir_ / "out";
  const auto installed = Extract(disks, d, 0);
  // Stamping adds 16 bytes to the installed copy beyond the source file's size.
  EXPECT_EQ(installed.size(), contents_["unins"].size() + 16);
  setup::testing::WriteFile(dir_ / "installed", installed);
  // The version is read back from the extracted bytes, not from the setup data.
  const auto version = ReadFileVersion(dir_ / "installed");
  ASSERT_TRUE(version);
  EXPECT_EQ(version->ms, 0x00010002);
  EXPECT_EQ(version->ls, 0x00030004);
}

TEST_F(SetupcTest, ScriptFaultsNameTheFileAndLine) {
  const std::string head = "[setup]\napp_name = \"X\"\ndefault_dir_name = \"{pf}\\\\X\"\n";
  struct Case {
    std::string script;
    std::string message;  // expected start after the file name
  };
  const Case cases[] = {
      {head + "colour = 1\n", ":4: [setup]: unknown key \"colour\""},
      {head + "min_nt = \"four\"\n", ":4: [setup]: \"min_nt\" must be a Windows version"},
      {head + "back_color = \"blue\"\n", ":4: [setup]: \"back_color\" must be"},
      {head + "uninstallable = 1\n", ":4: [setup]: \"uninstallable\" must be true or false"},
      {head + "app_notice = \"\xE2\x82\xAC \xE2\x98\x83\"\n", ":4: the text holds a character"},
      {head + "license_file = \"nowhere.txt\"\n", ":4: [setup]: cannot read"},
      {"[setup]\napp_notice = \"x\"\n", ":1: [setup]: \"app_name\" is required"},
      {head + "[[files]]\nsource = \"payload/none\"\ndest_dir = \"{app}\"\n", ":5: [[files]]: no file"},
      {head + "\n[[files]]\nsource = \"payload/unins\"\n",
       ":5: [[files]]: \"dest\" or \"dest_dir\" is required"},
      {head + "[[files]]\nsource = \"${where}/x\"\ndest_dir = \"{app}\"\n",
       ":5: [[files]]: \"${where}\" is not"},
      {head + "[[files]]\nsource = \"payload/unins\"\ndest = \"a\"\nversion = \"1.x\"\n",
       ":7: [[files]]: \"version\""},
      {head + "[[files]]\nsource = \"payload/unins\"\ndest = \"a\"\ncopy_mode = \"sometimes\"\n",
       ":7: [[files]]: \"copy_mode\" must be one of normal"},
      {head + "[[registry]]\nroot = \"HKXX\"\nsubkey = \"a\"\n", ":5: [[registry]]: unknown root key"},
      {head + "[[registry]]\nroot = \"HKLM\"\nsubkey = \"a\"\nvalue_type = \"dword\"\nvalue_data = \"7\"\n",
       ":8: [[registry]]: \"value_data\" must be a 32-bit number"},
      {head + "[[registry]]\nroot = \"HKLM\"\nsubkey = \"a\"\nvalue_type = \"binary\"\nvalue_data = \"0g\"\n",
       ":8: [[registry]]: binary data must be hexadecimal"},
      {head + "[[icons]]\nname = \"x\"\n", ":4: [[icons]]: \"filename\" is required"},
      {head + "[[ini]]\nsection = \"s\"\nvalue = 3\n", ":6: [[ini]]: \"value\" must be a string"},
      {head + "[[run]]\nfilename = \"x\"\nwait = true\n", ":6: [[run]]: unknown key \"wait\""},
      {head + "[[uninstall_delete]]\nname = \"x\"\ntype = \"all\"\n", ":6: [[uninstall_delete]]: \"type\""},
      {head + "[output]\ndisk_size = 10\n", ":5: [output]: a disk must hold"},
      {head + "[extras]\n", ":4: unknown section \"extras\""},
      {head + "app_name = \"twice\"\n", ":4: "},
      {head + "[[dirs]]\nname = \"a\"\nmin_windows = \"4.300\"\n", ":6: [[dirs]]: \"min_windows\""},
      {head + "[[files]]\nsource = \"payload/unins\"\ndest = \"a\"\nstamp_version = true\n",
       ":7: [[files]]: stamp_version needs"},
  };
  for (const Case& c : cases) {
    WriteText(dir_ / "bad.toml", c.script);
    try {
      ReadSetupScript(dir_ / "bad.toml");
      ADD_FAILURE() << "accepted: " << c.script;
    } catch (const ScriptError& e) {
      // Only the start of the message is compared, so text after the fixed prefix may change
      // freely.
      const std::string expected = (dir_ / "bad.toml") + c.message;
      EXPECT_EQ(std::string(e.what()).substr(0, expected.size()), expected) << e.what();
    }
  }
}

TEST_F(SetupcTest, UnreadableSourceAtBuildTimeNamesItsLine) {
  SetupScript script = ReadSetupScript(dir_ / "setup.toml");
  // The source is removed after the script was read, so the failure comes from the build step and
  // must still name the script location and the missing path.
  fs::remove(dir_ / "payload/unins");
  try {
    BuildSetup(script);
    FAIL();
  } catch (const ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("setup.toml:"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("payload/unins"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace setupc

namespace setupc {
namespace {

// Builds the example script from the source tree and spot-checks what loads back.
TEST(SetupcExample, TheDocumentedExampleBuildsAndLoads) {
  TempDir out;
  SetupScript script = ReadSetupScript(std::string(B3_SOURCE_DIR) + "/tools/setupc/example/example.toml");
  // Output goes to a temporary folder, which leaves the source tree untouched.
  script.output.dir = out.Path();
  BuildSetup(script);
  SetupDataLocation location;
  location.SourceDir = out.Path();
  const SetupData d = LoadSetupData(location);
  EXPECT_EQ(d.Header.AppName, "Pond Notes");
  EXPECT_EQ(d.FileEntries.size(), 5u);
  EXPECT_EQ(d.FileEntries[2].DestName, "{app}\\Data\\places.txt");
  EXPECT_EQ(d.IconEntries.size(), 1u);
  EXPECT_EQ(d.RunEntries.size(), 1u);
}

}  // namespace
}  // namespace setupc
