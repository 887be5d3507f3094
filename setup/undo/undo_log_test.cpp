/*
 * Checks the uninstall log format against a hand-built byte image, reads the image back, and
 * confirms what is cut, what is refused and how TUndoChanges saves and loads the file. SampleLog
 * and ExpectedSampleBytes describe the same log twice, once as contents and once as raw bytes, so
 * the byte comparison, the round trip and the save test all depend on the two agreeing. Each
 * damage case starts from the formatted sample and changes one field, so the offsets it touches
 * follow the header layout of undo_log.h.
 */
#include "setup/undo/undo_log.h"

#include <gtest/gtest.h>

#include "setup/system/test_root.h"
#include "setup/undo/undo_changes.h"

namespace setup {
namespace {

using Bytes = std::vector<uint8_t>;

void Put(Bytes& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }
void PutU32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Writes one record header in the log's little-endian order: eight zero bytes, the flags, the
// type, then the data length with its low byte first. The length gets only two bytes, so callers
// keep the data at most 65535 bytes long.
void PutRecord(Bytes& b, int32_t flags, uint8_t type, const std::string& data) {
  b.insert(b.end(), 8, 0);
  PutU32(b, static_cast<uint32_t>(flags));
  b.push_back(type);
  b.push_back(static_cast<uint8_t>(data.size()));
  b.push_back(static_cast<uint8_t>(data.size() >> 8));
  Put(b, data);
}

// Longer than the 63 characters the header holds, so both formatting and reading back show the
// cut.
const std::string kLongName = "Bogwaddle III - The Complete Angler's Edition With All Worlds Included";  // 70

UndoLogContents SampleLog() {
  UndoLogContents log;
  log.AppName = kLongName;
  log.AppDir = "C:\\Program Files\\Bogwaddle";
  log.IsAdmin = true;
  log.Records.push_back({static_cast<uint8_t>(UndoRecordType::DeleteTree), undo_flags::kIsDir,
                         JoinUndoStrings({"C:\\Program Files\\Bogwaddle"})});
  log.Records.push_back({static_cast<uint8_t>(UndoRecordType::DeleteFile),
                         undo_flags::kExisted | undo_flags::kShared | undo_flags::kRegisteredServer,
                         JoinUndoStrings({"C:\\WINDOWS\\SYSTEM\\B3FISH.DLL", "", "", ""})});
  log.Records.push_back({static_cast<uint8_t>(UndoRecordType::DeleteRegKey),
                         static_cast<int32_t>(kHkeyLocalMachine),
                         JoinUndoStrings({"Software\\Quorvel\\Bogwaddle"})});
  return log;
}

// The log of SampleLog(), written out by hand.
Bytes ExpectedSampleBytes() {
  // If the name were 63 characters or fewer nothing would be cut, and the tests that rely on the
  // cut would prove less.
  EXPECT_EQ(kLongName.size(), 70u);
  Bytes b;
  Put(b, std::string("u111-32\x1A", 8));
  PutU32(b, 3);
  // The length byte holds the cut length, 63, not the name's full 70.
  b.push_back(63);
  Put(b, kLongName.substr(0, 63));
  Put(b, "C:\\Program Files\\Bogwaddle");
  // The directory is 26 characters long and ends at offset 102. Zeros fill from there up to the
  // admin flag at 336, which also gives the directory its terminator.
  b.resize(336, 0);
  b.push_back(1);
  b.resize(340, 0);
  // The type bytes 1, 2 and 6 and these flags must equal the enum and flag values SampleLog uses.
  // Each data block is its strings, each followed by a zero: the 26-character path takes 27 bytes,
  // and the 28-character DLL path plus four zeros takes 32.
  PutRecord(b, 0x02, 1, std::string("C:\\Program Files\\Bogwaddle\0", 27));
  PutRecord(b, 0x19, 2, std::string("C:\\WINDOWS\\SYSTEM\\B3FISH.DLL\0\0\0\0", 32));
  PutRecord(b, static_cast<int32_t>(0x80000002), 6, std::string("Software\\Quorvel\\Bogwaddle\0", 27));
  return b;
}

TEST(UndoLog, FormatMatchesTheLayoutByteForByte) {
  const Bytes expected = ExpectedSampleBytes();
  const Bytes written = FormatUndoLog(SampleLog());
  ASSERT_EQ(written.size(), expected.size());
  // Comparing byte by byte reports the first offset that differs, which points at the wrong header
  // field or record.
  for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(written[i], expected[i]) << "byte " << i;
}

TEST(UndoLog, ReadsBackWhatWasWritten) {
  UndoLogContents read;
  std::string reason;
  ASSERT_EQ(ParseUndoLog(FormatUndoLog(SampleLog()), &read, &reason), UndoLogStatus::Ok) << reason;
  EXPECT_EQ(read.AppName, kLongName.substr(0, 63));
  EXPECT_EQ(read.AppDir, "C:\\Program Files\\Bogwaddle");
  EXPECT_TRUE(read.IsAdmin);
  // Only the name is cut. The records come back equal as whole values, and Strings(4) splits the
  // DLL record's data back into the path and three empty strings.
  EXPECT_EQ(read.Records, SampleLog().Records);
  EXPECT_EQ(read.Records[1].Strings(4),
            (std::vector<std::string>{"C:\\WINDOWS\\SYSTEM\\B3FISH.DLL", "", "", ""}));
}

TEST(UndoLog, LongDataAndDirectoriesAreCut) {
  const std::string huge(70000, 'x');
  // JoinUndoStrings itself cuts the 70000 characters, so the record already holds exactly
  // kMaxUndoDataLength bytes before formatting.
  EXPECT_EQ(JoinUndoStrings({huge}).size(), kMaxUndoDataLength);
  UndoLogContents log;
  log.AppDir = std::string(300, 'd');
  log.Records.push_back({4, 0, JoinUndoStrings({huge})});
  const Bytes bytes = FormatUndoLog(log);
  EXPECT_EQ(bytes.size(), kUndoLogHeaderSize + kUndoRecordHeaderSize + kMaxUndoDataLength);
  // Of the 300-character directory, 259 characters stay at offsets 76 to 334, and offset 335 stays
  // zero.
  EXPECT_EQ(bytes[76 + 258], 'd');
  EXPECT_EQ(bytes[76 + 259], 0);  // the terminating zero stays
  // Cut data has lost its terminating zero; it is still a record this program wrote.
  UndoLogContents read;
  std::string reason;
  ASSERT_EQ(ParseUndoLog(bytes, &read, &reason), UndoLogStatus::Ok) << reason;
  EXPECT_EQ(read.AppDir, std::string(259, 'd'));
  EXPECT_EQ(read.Records[0].String(0), std::string(kMaxUndoDataLength, 'x'));
}

TEST(UndoLog, DamagedLogsAreRefusedWithAReason) {
  const Bytes good = FormatUndoLog(SampleLog());
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
    UndoLogStatus status;
    const char* reason;
  };
  // Offset 3 lies in the signature; 8 and 11 are the low and high bytes of the record count; 12 is
  // the name's length byte; 76 to 335 is the directory; 340 + 12 is the first record's type byte,
  // after its eight unused and four flag bytes. A count of 4 reads three good records and then
  // runs out of bytes, while a count of 2 leaves the third record over as trailing bytes. Setting
  // the last record's low length byte to 0xFF claims 255 data bytes where only 27 remain.
  const Case cases[] = {
      {"empty file", [](Bytes& b) { b.clear(); }, UndoLogStatus::NotALog, "not an uninstall log"},
      {"other signature", [](Bytes& b) { b[3] = '2'; }, UndoLogStatus::NotALog, "not an uninstall log"},
      {"header cut", [](Bytes& b) { b.resize(200); }, UndoLogStatus::Damaged, "header is cut off"},
      {"negative count", [](Bytes& b) { b[11] = 0x80; }, UndoLogStatus::Damaged, "negative"},
      {"count too big", [](Bytes& b) { b[8] = 200; }, UndoLogStatus::Damaged, "too short"},
      {"one record more", [](Bytes& b) { b[8] = 4; }, UndoLogStatus::Damaged, "record 4 of 4 is cut off"},
      {"one record less", [](Bytes& b) { b[8] = 2; }, UndoLogStatus::Damaged, "bytes follow"},
      {"name too long", [](Bytes& b) { b[12] = 64; }, UndoLogStatus::Damaged, "application name"},
      {"directory unterminated", [](Bytes& b) { std::fill(b.begin() + 76, b.begin() + 336, 'x'); },
       UndoLogStatus::Damaged, "not terminated"},
      {"unknown type", [](Bytes& b) { b[340 + 12] = 10; }, UndoLogStatus::Damaged, "unknown type 10"},
      {"length past the end", [](Bytes& b) { b[b.size() - 27 - 2] = 0xFF; }, UndoLogStatus::Damaged,
       "record 3 of 3 is cut off"},
      {"last record cut", [](Bytes& b) { b.resize(b.size() - 5); }, UndoLogStatus::Damaged,
       "record 3 of 3 is cut off"},
  };
  for (const Case& c : cases) {
    Bytes bytes = good;
    c.damage(bytes);
    UndoLogContents read;
    // The sentinel name shows that a refused log leaves the output unchanged.
    read.AppName = "untouched";
    std::string reason;
    EXPECT_EQ(ParseUndoLog(bytes, &read, &reason), c.status) << c.what;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
    EXPECT_EQ(read.AppName, "untouched") << c.what;
  }
}

TEST(UndoLog, SaveToFileWritesTheLogInPlaceAndLoadReadsIt) {
  TestRoot root;
  System& sys = root.sys();
  ASSERT_TRUE(sys.files().CreateDirectory("C:\\Program Files\\Bogwaddle"));
  const std::string path = "C:\\Program Files\\Bogwaddle\\unins000.dat";
  // The install creates the log empty first; saving replaces it.
  ASSERT_TRUE(sys.files().WriteFileAtomically(path, {}));

  const UndoLogContents sample = SampleLog();
  // The same three records as SampleLog, added oldest first. Here 0x19 must equal the DLL record's
  // three flags, or the saved bytes would differ from ExpectedSampleBytes.
  TUndoChanges undo(sys, sample.AppName, sample.IsAdmin);
  undo.AppDir = sample.AppDir;
  undo.Add(UndoRecordType::DeleteTree, {"C:\\Program Files\\Bogwaddle"}, undo_flags::kIsDir);
  undo.Add(UndoRecordType::DeleteFile, {"C:\\WINDOWS\\SYSTEM\\B3FISH.DLL", "", "", ""}, 0x19);
  undo.Add(UndoRecordType::DeleteRegKey, {"Software\\Quorvel\\Bogwaddle"},
           static_cast<int32_t>(kHkeyLocalMachine));
  undo.SaveToFile(path);

  EXPECT_EQ(sys.files().ReadWholeFile(path).value_or(Bytes{}), ExpectedSampleBytes());
  // Nothing but the log is left in the folder (no temporary file).
  const auto entries = sys.files().FindFiles("C:\\Program Files\\Bogwaddle\\*");
  ASSERT_TRUE(entries);
  EXPECT_EQ(entries->size(), 3u);  // ".", ".." and the log

  TUndoChanges loaded(sys);
  std::string reason;
  // Loading gives back the cut name, not the 70-character name the object was built with.
  ASSERT_EQ(loaded.LoadFromFile(path, &reason), UndoLogStatus::Ok) << reason;
  EXPECT_EQ(loaded.AppName, kLongName.substr(0, 63));
  EXPECT_EQ(loaded.AppDir, sample.AppDir);
  EXPECT_TRUE(loaded.IsAdmin);
  EXPECT_EQ(loaded.Records(), sample.Records);
}

TEST(UndoLog, LoadFromAMissingOrDamagedFileKeepsTheList) {
  TestRoot root;
  System& sys = root.sys();
  TUndoChanges undo(sys, "Kept");
  undo.Add(UndoRecordType::DeleteIniEntry, {"GAME.INI", "Options", "Sound"}, 0);
  std::string reason;
  // A file that cannot be read is reported as Damaged, not NotALog, and gets its own reason.
  EXPECT_EQ(undo.LoadFromFile("C:\\nowhere\\unins000.dat", &reason), UndoLogStatus::Damaged);
  EXPECT_NE(reason.find("cannot be read"), std::string::npos);
  // The right signature followed by too few bytes is Damaged rather than NotALog. PutFile's
  // relative path lands at C:\bad.dat.
  root.PutFile("bad.dat", "u111-32\x1A but nothing more");
  EXPECT_EQ(undo.LoadFromFile("C:\\bad.dat", &reason), UndoLogStatus::Damaged);
  // Neither failed load replaced the name or the record added before it.
  EXPECT_EQ(undo.AppName, "Kept");
  EXPECT_EQ(undo.Count(), 1u);
}

TEST(UndoLog, SaveToFileFailsWithAMessage) {
  TestRoot root;
  TUndoChanges undo(root.sys(), "Game");
  try {
    // The folder does not exist, so the write fails and SaveToFile throws instead of returning a
    // status.
    undo.SaveToFile("C:\\missing folder\\unins000.dat");
    FAIL() << "no error";
  } catch (const SystemError& e) {
    EXPECT_NE(std::string(e.what()).find("Unable to write the uninstall log"), std::string::npos);
  }
}

}  // namespace
}  // namespace setup
