/*
 * Tests the SETUP.0 reader against the writer in setup_data_writer. Most tests build a SetupData,
 * encode it with EncodeSetupHeaderFile, read it back through ReadSetupData from memory and compare
 * the result. Other tests damage the bytes or change version ranges and check which error or which
 * filtered lists come out. The last tests go through LoadSetupData with real files in a temporary
 * folder.
 */
#include "setup/data/setup_data.h"

#include <gtest/gtest.h>

#include "setup/data/compressed_block.h"
#include "setup/data/data_test_util.h"
#include "setup/data/setup_data_writer.h"
#include "setup/data/zlib_stream.h"

namespace setup {
namespace {

constexpr uint32_t kAll = MakeVersion(0x0400, 0x0333);  // Windows 4.0, NT 3.51
// These four platforms cover both Windows families and a version below and above 4.0 in each
// family.
const WindowsPlatform kWin95{false, 0x0400};
const WindowsPlatform kWin98{false, 0x040A};
const WindowsPlatform kNT4{true, 0x0400};
const WindowsPlatform kNT351{true, 0x0333};

// Setup data with every entry type and every field set to something distinct.
SetupData FullData() {
  SetupData d;
  SetupHeader& h = d.Header;
  h.AppName = "Bogwaddle III";
  h.AppVerName = "Bogwaddle III version 3.0";
  h.AppNotice = "Copyright \xA9 1998 Quiet Pond";
  h.DefaultDirName = "{pf}\\Bogwaddle";
  h.DefaultGroupName = "Bogwaddle III";
  h.UninstallIconName = "Remove Bogwaddle";
  h.MinVersion = kAll;
  h.OnlyBelowVersion = MakeVersion(0x0500, 0);
  // The top bit is set so that the signed BackColor survives the round trip as a negative value.
  h.BackColor = static_cast<int32_t>(0x80000001u);
  h.Options1 = 0xFE;
  h.Options2 = 0x07;
  d.LicenseText = "Licence\r\nline 2";
  d.InfoBeforeText = "Before";
  // The 3000-byte text is long enough that compressed storage actually differs from uncompressed
  // storage.
  d.InfoAfterText = std::string(3000, 'A');

  d.DirEntries.push_back(
      {"{app}\\data", kAll, 0, SetupDirEntry::kNeverUninstall | SetupDirEntry::kAlwaysUninstall});
  SetupFileEntry f;
  f.DestName = "{app}\\bog.exe";
  f.FontInstall = "Bog Sans";
  f.MinVersion = kAll;
  f.OnlyBelowVersion = MakeVersion(0x0500, 0x0500);
  f.FileTime = 0x01BD8A2B12345678ull;
  f.FileVersionMS = 0x00030001;
  f.FileVersionLS = 0x00020007;
  f.UncompressedSize = 123456;
  f.CompressedSize = 4567;
  f.Adler = 0xDEADBEEF;
  f.Attributes = 0x21;
  f.CopyMode = SetupFileEntry::kAlwaysSkipIfSameOrOlder;
  f.Options1 = 0xFF;
  f.Options2 = SetupFileEntry::kCompareTimeStamp | SetupFileEntry::kHasVersionInfo | 0x02;
  d.FileEntries.push_back(f);
  d.FileLocationEntries.push_back({2, 3, 987654});
  d.IconEntries.push_back({"{group}\\Bog", "{app}\\bog.exe", "/play", "{app}", "{app}\\bog.ico", kAll, 0, 2,
                           SetupIconEntry::kRunMinimized | SetupIconEntry::kOnlyIfFileExists});
  d.IniEntries.push_back({"{win}\\bog.ini", "Options", "Sound", "on", kAll, 0, 0x1F});
  d.RegistryEntries.push_back({"Software\\Bog", "Path", "{app}", kAll, 0,
                               SetupRegistryEntry::kHkeyLocalMachine, SetupRegistryEntry::kTypeExpandString,
                               0x1F});
  d.RegistryEntries.push_back({"Software\\Bog", "Runs", std::string("\x05\x00\x00\x00", 4), kAll, 0,
                               SetupRegistryEntry::kHkeyCurrentUser, SetupRegistryEntry::kTypeDword, 0});
  d.InstallDeleteEntries.push_back({"{app}\\*.tmp", kAll, 0, SetupDeleteEntry::kFiles});
  d.UninstallDeleteEntries.push_back({"{app}\\saves", kAll, 0, SetupDeleteEntry::kFilesAndOrDirs});
  d.UninstallDeleteEntries.push_back({"{app}", kAll, 0, SetupDeleteEntry::kDirIfEmpty});
  d.RunEntries.push_back({"{app}\\bog.exe", "/first", "{app}", kAll, 0, SetupRunEntry::kNoWait});
  d.UninstallRunEntries.push_back({"{app}\\bog.exe", "/clean", "", kAll, 0, 0});
  return d;
}

// Defaults to Windows 95, which every range in FullData allows, so nothing is filtered unless a
// test narrows a range.
SetupData ReadBack(const std::vector<uint8_t>& bytes, const WindowsPlatform& platform = kWin95) {
  MemorySource source(bytes);
  return ReadSetupData(source, platform);
}

void ExpectSame(const SetupData& a, const SetupData& b) {
  // The decoded header carries the counts and sizes the writer filled in, so it is compared with
  // CompleteHeader of the source and not with the raw source header.
  EXPECT_EQ(CompleteHeader(a), b.Header);
  EXPECT_EQ(a.LicenseText, b.LicenseText);
  EXPECT_EQ(a.InfoBeforeText, b.InfoBeforeText);
  EXPECT_EQ(a.InfoAfterText, b.InfoAfterText);
  EXPECT_EQ(a.DirEntries, b.DirEntries);
  EXPECT_EQ(a.FileEntries, b.FileEntries);
  EXPECT_EQ(a.FileLocationEntries, b.FileLocationEntries);
  EXPECT_EQ(a.IconEntries, b.IconEntries);
  EXPECT_EQ(a.IniEntries, b.IniEntries);
  EXPECT_EQ(a.RegistryEntries, b.RegistryEntries);
  EXPECT_EQ(a.InstallDeleteEntries, b.InstallDeleteEntries);
  EXPECT_EQ(a.UninstallDeleteEntries, b.UninstallDeleteEntries);
  EXPECT_EQ(a.RunEntries, b.RunEntries);
  EXPECT_EQ(a.UninstallRunEntries, b.UninstallRunEntries);
}

// Returns the SetupDataError text, or "(loaded)" on success. Any other exception type escapes to
// the test.
std::string LoadError(const std::vector<uint8_t>& bytes, const WindowsPlatform& platform = kWin95) {
  try {
    ReadBack(bytes, platform);
  } catch (const SetupDataError& e) {
    return e.what();
  }
  return "(loaded)";
}

// Each storage mode must decode to the same data, since the reader never needs to know which mode
// was used.
TEST(SetupData, EveryEntryTypeAndFieldRoundTrips) {
  const SetupData d = FullData();
  for (BlockStorage storage :
       {BlockStorage::kSmallest, BlockStorage::kUncompressed, BlockStorage::kCompressed}) {
    ExpectSame(d, ReadBack(EncodeSetupHeaderFile(d, storage)));
  }
}

TEST(SetupData, HeaderCountsAndSizesFollowTheLists) {
  const SetupHeader h = ReadBack(EncodeSetupHeaderFile(FullData())).Header;
  EXPECT_EQ(h.DirEntryCount, 1);
  EXPECT_EQ(h.RegistryEntryCount, 2);
  EXPECT_EQ(h.UninstallDeleteEntryCount, 2);
  // The licence text is 7 bytes, plus 2 for CR LF, plus 6, which gives 15.
  EXPECT_EQ(h.LicenseSize, 15);
  EXPECT_EQ(h.InfoAfterSize, 3000);
  // Options1 = 0xFE sets enough bits for all four header flags that are checked here.
  EXPECT_TRUE(h.Uninstallable() && h.AlwaysRestart() && h.SolidBackground() && h.OverwriteUninstRegEntries());
}

// With no file records, the writer emits no location blocks either, and the icon list that follows
// must still decode in place.
TEST(SetupData, NoFilesMeansNoLocationRecords) {
  SetupData d = FullData();
  d.FileEntries.clear();
  d.FileLocationEntries.clear();
  ExpectSame(d, ReadBack(EncodeSetupHeaderFile(d)));
}

TEST(SetupData, WrongOrMissingSignatureIsIncompatible) {
  auto bytes = EncodeSetupHeaderFile(FullData());
  // Byte 3 lies inside the 8-byte signature, so changing it gives a different signature.
  bytes[3] = '2';
  EXPECT_EQ(LoadError(bytes), kSetupIncompatibleMessage);
  EXPECT_EQ(LoadError({'q', '1'}), kSetupIncompatibleMessage);
  EXPECT_EQ(LoadError({}), kSetupIncompatibleMessage);
}

TEST(SetupData, DamagedBlockAnywhereIsCorrupted) {
  const SetupData d = FullData();
  const auto good = EncodeSetupHeaderFile(d, BlockStorage::kUncompressed);
  // Flip one byte in each block in turn: the header, a text, an entry, the last record.
  const size_t offsets[] = {8 + 20, 8 + 200, good.size() / 2, good.size() - 3};
  for (size_t at : offsets) {
    auto bytes = good;
    bytes[at] ^= 0x10;
    EXPECT_EQ(LoadError(bytes), kSetupCorruptedMessage) << at;
  }
}

TEST(SetupData, FileEndingEarlyIsAnInputOutputError) {
  const auto good = EncodeSetupHeaderFile(FullData());
  const std::vector<uint8_t> cut(good.begin(), good.end() - 10);
  // Truncation is not a zlib data error, so it stays an InOutError and is not turned into a
  // start-up message.
  EXPECT_THROW(ReadBack(cut), InOutError);
}

TEST(SetupData, RecordWithWrongFixedPartIsCorrupted) {
  // A header announcing one directory, followed by a directory record whose fixed part
  // is one byte too long.
  SetupData d;
  d.Header.MinVersion = kAll;
  d.DirEntries.push_back({"x", kAll, 0, 0});
  RawRecord badDir = d.DirEntries[0].Encode();
  badDir.fixed.push_back(0);
  // The file is built by hand because the writer would produce a correct directory record.
  std::vector<uint8_t> file(kSetupSignature, kSetupSignature + 8);
  for (const auto& block : {EncodeRecordBlock(CompleteHeader(d).Encode()), EncodeRecordBlock(badDir)}) {
    file.insert(file.end(), block.begin(), block.end());
  }
  EXPECT_EQ(LoadError(file), kSetupCorruptedMessage);
}

TEST(SetupData, HeaderVersionRangeExcludingTheRunningWindowsGivesItsMessage) {
  struct Case {
    uint32_t min, below;
    WindowsPlatform platform;
    const char* message;
  };
  // A zero in either half of the minimum excludes that family. A non-zero OnlyBelowVersion half
  // excludes versions at or above it, and 0x040A is printed as 4.1.
  const Case cases[] = {
      {MakeVersion(0x0400, 0), 0, kNT4, "This program will not run on Windows NT."},
      {MakeVersion(0x0400, 0), 0, kWin95, nullptr},
      {MakeVersion(0, 0x0400), 0, kWin95, "This program must be run on Windows NT."},
      {MakeVersion(0x040A, 0x0400), 0, kWin95, "This program requires Windows version 4.1 or later."},
      {MakeVersion(0x0400, 0x0400), 0, kNT351, "This program requires Windows NT version 4.0 or later."},
      {kAll, MakeVersion(0x040A, 0), kWin98,
       "This program cannot be installed on Windows version 4.1 or later."},
      {kAll, MakeVersion(0x040A, 0), kWin95, nullptr},
      {kAll, MakeVersion(0, 0x0333), kNT4,
       "This program cannot be installed on Windows NT version 3.51 or later."},
      {kAll, MakeVersion(0, 0x0403), kNT4, nullptr},
  };
  for (const Case& c : cases) {
    SetupData d = FullData();
    d.Header.MinVersion = c.min;
    d.Header.OnlyBelowVersion = c.below;
    EXPECT_EQ(LoadError(EncodeSetupHeaderFile(d), c.platform), c.message ? c.message : "(loaded)")
        << std::hex << c.min << " " << c.below;
  }
}

TEST(SetupData, EntriesOutsideTheirRangeAreDropped) {
  SetupData d = FullData();
  // On Windows 95 "ntonly" is dropped, and on NT4 "9xonly" is dropped, so "both" ends up first in
  // one result and second in the other.
  d.DirEntries = {{"ntonly", MakeVersion(0, 0x0400), 0, 0},
                  {"both", kAll, 0, 0},
                  {"9xonly", MakeVersion(0x0400, 0), 0, 0}};
  d.IconEntries[0].MinVersion = MakeVersion(0x0400, 0);
  // On NT4, version 0x0400 is not below 0x0400, so the run entry is dropped there. On Windows 95
  // the zero Windows half sets no upper limit.
  d.RunEntries[0].OnlyBelowVersion = MakeVersion(0, 0x0400);
  const SetupData on95 = ReadBack(EncodeSetupHeaderFile(d), kWin95);
  ASSERT_EQ(on95.DirEntries.size(), 2u);
  EXPECT_EQ(on95.DirEntries[0].DirName, "both");
  EXPECT_EQ(on95.IconEntries.size(), 1u);
  EXPECT_EQ(on95.RunEntries.size(), 1u);
  const SetupData onNT = ReadBack(EncodeSetupHeaderFile(d), kNT4);
  ASSERT_EQ(onNT.DirEntries.size(), 2u);
  EXPECT_EQ(onNT.DirEntries[1].DirName, "both");
  EXPECT_TRUE(onNT.IconEntries.empty());
  EXPECT_TRUE(onNT.RunEntries.empty());
}

TEST(SetupData, DroppedFileTakesExactlyItsOwnLocation) {
  SetupData d = FullData();
  d.FileEntries.clear();
  d.FileLocationEntries.clear();
  // Entries 1 and 3 are NT-only. Windows 95 therefore keeps files 0, 2 and 4, with start offsets
  // 0, 200 and 400 and a total of 1000 + 3000 + 5000.
  const uint32_t ranges[] = {kAll, MakeVersion(0, 0x0400), kAll, MakeVersion(0, 0x0400), kAll};
  for (int i = 0; i < 5; ++i) {
    SetupFileEntry f;
    f.DestName = "file" + std::to_string(i);
    f.MinVersion = ranges[i];
    f.UncompressedSize = 1000 * (i + 1);
    d.FileEntries.push_back(f);
    d.FileLocationEntries.push_back({1, 1, 100 * i});
  }
  const SetupData on95 = ReadBack(EncodeSetupHeaderFile(d), kWin95);
  ASSERT_EQ(on95.FileEntries.size(), 3u);
  ASSERT_EQ(on95.FileLocationEntries.size(), 3u);
  const int kept[] = {0, 2, 4};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(on95.FileEntries[i].DestName, "file" + std::to_string(kept[i]));
    EXPECT_EQ(on95.FileLocationEntries[i].StartOffset, 100 * kept[i]);
  }
  EXPECT_EQ(TotalSize(on95), 1000u + 3000u + 5000u);
  // NT4 keeps all five, because both NT minimums (3.51 and 4.0) are met.
  EXPECT_EQ(ReadBack(EncodeSetupHeaderFile(d), kNT4).FileEntries.size(), 5u);
}

TEST(LoadSetupData, FindsSetup0BesideTheProgramOrSaysItIsMissing) {
  testing::TempDir dir;
  SetupDataLocation location;
  location.SourceDir = dir.Path();
  try {
    LoadSetupData(location);
    FAIL();
  } catch (const SetupDataError& e) {
    EXPECT_STREQ(e.what(), kSetupMissingMessage);
  }
  // The file is written in lower case to exercise the case-insensitive fallback of
  // FindFileInFolder.
  testing::WriteFile(dir / "setup.0", EncodeSetupHeaderFile(FullData()));  // copied in lower case
  EXPECT_EQ(LoadSetupData(location).Header.AppName, "Bogwaddle III");
}

TEST(LoadSetupData, LoaderModeReadsTheHeaderAtItsOffset) {
  testing::TempDir dir;
  std::vector<uint8_t> loader(777, 0xCC);
  const auto header = EncodeSetupHeaderFile(FullData());
  loader.insert(loader.end(), header.begin(), header.end());
  testing::WriteFile(dir / "bundle.bin", loader);
  SetupDataLocation location;
  location.LoaderMode = true;
  location.LoaderFile = dir / "bundle.bin";
  location.HeaderOffset = 777;
  location.Platform = kNT4;
  EXPECT_EQ(LoadSetupData(location).InfoBeforeText, "Before");
  // One byte early, the reader sees a 0xCC filler byte followed by the first seven signature
  // bytes, so the signature check fails.
  location.HeaderOffset = 776;
  EXPECT_THROW(LoadSetupData(location), SetupDataError);
  location.LoaderFile = dir / "absent.bin";
  // A file that cannot be opened surfaces as InOutError, not as a start-up message.
  EXPECT_THROW(LoadSetupData(location), InOutError);
}

// The minor number is printed as two decimal digits with a trailing zero dropped, so 0x0A gives
// "1" and 0x03 gives "03".
TEST(VersionToString, PrintsMinorNumbersTheWayWindowsIsNamed) {
  EXPECT_EQ(VersionToString(0x0400), "4.0");
  EXPECT_EQ(VersionToString(0x040A), "4.1");
  EXPECT_EQ(VersionToString(0x0333), "3.51");
  EXPECT_EQ(VersionToString(0x0403), "4.03");
}

}  // namespace
}  // namespace setup
