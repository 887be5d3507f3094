/*
 * Tests disk lookup, items that span disk files, and rejection of damaged headers, entries and
 * streams. Each test packs NoisyBytes contents with DiskWriter into a temporary folder and reads
 * them back through ExtractFileData. A fresh DiskSet is built per extraction (except where reuse
 * is part of the test), so no file is kept open from before.
 */
#include "setup/data/disk_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "setup/data/data_test_util.h"
#include "setup/data/setup_data.h"

namespace setup {
namespace {

using testing::TempDir;

// Two files packed into disk files of `diskSize` bytes in `dir`.
struct Packed {
  // Contents in packing order; files and locations hold the matching entries at the same index.
  std::vector<std::vector<uint8_t>> contents;
  std::vector<SetupFileEntry> files;
  std::vector<SetupFileLocationEntry> locations;
  int disks = 0;
};

// A diskSize of 0 gives a single disk of any size; Finish writes the last disk's stored size.
Packed Pack(const std::string& dir, uint64_t diskSize, const std::vector<std::vector<uint8_t>>& contents) {
  Packed p;
  p.contents = contents;
  DiskWriter out = DiskWriter::ForDisks(dir, diskSize);
  for (const auto& c : contents) {
    p.files.emplace_back();
    p.locations.push_back(testing::AddItem(out, c, p.files.back()));
  }
  out.Finish();
  p.disks = out.DiskCount();
  return p;
}

// Packs alone into an unlimited disk to learn the compressed size; packing the same contents at
// the same level again gives the same size.
uint64_t CompressedSizeOf(const std::vector<uint8_t>& contents) {
  TempDir scratch;
  return static_cast<uint64_t>(Pack(scratch.Path(), 0, {contents}).files[0].CompressedSize);
}

// Accepts every chunk whole and adds each progress report to *progressTotal when it is given.
std::vector<uint8_t> Extract(DiskSet& disks, const SetupFileEntry& f, const SetupFileLocationEntry& l,
                             uint64_t* progressTotal = nullptr) {
  std::vector<uint8_t> out;
  ExtractFileData(
      disks, f, l,
      [&](std::span<const uint8_t> chunk) {
        out.insert(out.end(), chunk.begin(), chunk.end());
        return chunk.size();
      },
      [&](size_t n) {
        if (progressTotal) *progressTotal += n;
      });
  return out;
}

DiskSet DisksIn(const std::string& dir) {
  DiskSet disks;
  disks.SourceDir = disks.DiskDir = dir;
  return disks;
}

// The first file leaves exactly 10 bytes of SETUP.1, where the second one begins.
class SpanningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto first = testing::NoisyBytes(700, 1);
    const auto second = testing::NoisyBytes(600, 2);
    // Header, the first item's 4 signature bytes and its stream, plus 10 spare bytes. Ten bytes is
    // enough room for the second item's signature and one byte, so it starts on disk 1.
    diskSize_ = kDiskHeaderSize + 4 + CompressedSizeOf(first) + 10;
    packed_ = Pack(dir_.Path(), diskSize_, {first, second});
  }

  TempDir dir_;
  uint64_t diskSize_ = 0;
  Packed packed_;
};

TEST_F(SpanningTest, ItemBeginningTenBytesBeforeTheEndContinuesOnTheNextDisk) {
  const SetupFileLocationEntry& l = packed_.locations[1];
  EXPECT_EQ(l.FirstDisk, 1);
  EXPECT_EQ(l.LastDisk, 2);
  EXPECT_EQ(static_cast<uint64_t>(l.StartOffset), diskSize_ - 10);
  EXPECT_EQ(std::filesystem::file_size(dir_ / "SETUP.1"), diskSize_);

  DiskSet disks = DisksIn(dir_.Path());
  uint64_t progress = 0;
  // Progress must equal CompressedSize exactly, showing the signature bytes are not counted.
  EXPECT_EQ(Extract(disks, packed_.files[1], l, &progress), packed_.contents[1]);
  EXPECT_EQ(progress, static_cast<uint64_t>(packed_.files[1].CompressedSize));
  // The first item is read after the second, through the same DiskSet, whose kept file is then
  // SETUP.2 rather than SETUP.1.
  EXPECT_EQ(Extract(disks, packed_.files[0], packed_.locations[0]), packed_.contents[0]);
}

TEST_F(SpanningTest, SameItemWithLastDiskOneIsCorrupted) {
  SetupFileLocationEntry l = packed_.locations[1];
  // With LastDisk 1, running out of SETUP.1 must fail instead of opening SETUP.2.
  l.LastDisk = 1;
  DiskSet disks = DisksIn(dir_.Path());
  EXPECT_THROW(Extract(disks, packed_.files[1], l), SourceCorruptedError);
}

TEST_F(SpanningTest, DamagedDiskHeadersAreCorrupted) {
  const auto good = testing::ReadFile(dir_ / "SETUP.2");
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // A changed signature byte, a size mismatch either way, and a file too short to hold a header;
  // each case rewrites SETUP.2 and uses a fresh DiskSet.
  auto wrongSignature = good;
  wrongSignature[1] = 'D';
  auto truncated = std::vector<uint8_t>(good.begin(), good.end() - 1);
  auto longer = good;
  longer.push_back(0);
  const Case cases[] = {{"signature", wrongSignature},
                        {"truncated copy", truncated},
                        {"longer copy", longer},
                        {"shorter than a header", {'q', 'd'}}};
  for (const Case& c : cases) {
    testing::WriteFile(dir_ / "SETUP.2", c.bytes);
    DiskSet disks = DisksIn(dir_.Path());
    try {
      Extract(disks, packed_.files[1], packed_.locations[1]);
      ADD_FAILURE() << c.name;
    } catch (const SourceCorruptedError& e) {
      EXPECT_STREQ(e.what(), "The source file is corrupted");
    }
  }
}

TEST_F(SpanningTest, MissingDiskIsAskedForAndItsFolderKept) {
  TempDir elsewhere;
  std::filesystem::rename(dir_ / "SETUP.2", elsewhere / "SETUP.2");
  std::vector<std::string> asked;
  DiskSet disks = DisksIn(dir_.Path());
  // Records each prompt's arguments; the first answer names the folder the file was moved out of,
  // so the lookup fails and the prompt is shown again.
  disks.PromptForDisk = [&](int disk, const std::string& name, std::string& folder) {
    asked.push_back(std::to_string(disk) + " " + name + " " + folder);
    // First answer a folder without the file; the prompt is shown again.
    folder = asked.size() == 1 ? dir_.Path() : elsewhere.Path();
    return true;
  };
  EXPECT_EQ(Extract(disks, packed_.files[1], packed_.locations[1]), packed_.contents[1]);
  ASSERT_EQ(asked.size(), 2u);
  // The first prompt offers SourceDir.
  EXPECT_EQ(asked[0], "2 SETUP.2 " + dir_.Path());
  // The folder from mkdtemp is already absolute with no trailing slash, so it comes back unchanged
  // as DiskDir.
  EXPECT_EQ(disks.DiskDir, elsewhere.Path());
  // The next lookup finds it in DiskDir without asking.
  EXPECT_EQ(FindDiskFile(disks, 2), elsewhere / "SETUP.2");
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(SpanningTest, CancelledDiskPromptAborts) {
  std::filesystem::remove(dir_ / "SETUP.2");
  DiskSet disks = DisksIn(dir_.Path());
  disks.PromptForDisk = [](int, const std::string&, std::string&) { return false; };
  EXPECT_THROW(Extract(disks, packed_.files[1], packed_.locations[1]), SilentAbort);
}

TEST(DiskLookup, FindsDisksInSiblingDiskFolders) {
  TempDir root;
  std::filesystem::create_directories(root / "DISK1");
  std::filesystem::create_directories(root / "Disk2");
  testing::WriteFile(root / "DISK1/SETUP.1", {});
  testing::WriteFile(root / "Disk2/setup.2", {});
  // Starting in DISK1, disk 2 is found through ../Disk2 with a lower-case file name.
  DiskSet disks = DisksIn(root / "DISK1");
  EXPECT_EQ(FindDiskFile(disks, 1), root / "DISK1/SETUP.1");
  EXPECT_EQ(FindDiskFile(disks, 2), root / "Disk2/setup.2");
  // No folder holds SETUP.3 and there is no prompt to ask with.
  EXPECT_THROW(FindDiskFile(disks, 3), SetupError);  // no prompt to ask with
}

TEST(DiskWriter, ItemNeverStartsWithoutRoomForItsSignature) {
  TempDir dir;
  const auto first = testing::NoisyBytes(300, 5);
  // Only 3 bytes remain after the first item, fewer than a signature plus one byte, so the second
  // item moves to disk 2 right after its header.
  const uint64_t diskSize = kDiskHeaderSize + 4 + CompressedSizeOf(first) + 3;
  const Packed p = Pack(dir.Path(), diskSize, {first, testing::NoisyBytes(50, 6)});
  EXPECT_EQ(p.locations[1].FirstDisk, 2);
  EXPECT_EQ(p.locations[1].StartOffset, static_cast<int32_t>(kDiskHeaderSize));
  DiskSet disks = DisksIn(dir.Path());
  EXPECT_EQ(Extract(disks, p.files[1], p.locations[1]), p.contents[1]);
}

TEST(DiskWriter, LargeItemSpansManyDisks) {
  TempDir dir;
  const auto big = testing::NoisyBytes(200000, 8);
  // 200000 poorly compressing bytes in disks of 30000 bytes need at least 7 disk files, and the
  // item ends on the last of them.
  const Packed p = Pack(dir.Path(), 30000, {big});
  EXPECT_EQ(p.locations[0].LastDisk, p.disks);
  EXPECT_GE(p.disks, 7);
  DiskSet disks = DisksIn(dir.Path());
  EXPECT_EQ(Extract(disks, p.files[0], p.locations[0]), big);
}

class ItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 9000 equal bytes deflate to a short stream, so the altered entries below stay within
    // SETUP.1.
    packed_ = Pack(dir_.Path(), 0, {testing::NoisyBytes(3000, 4), std::vector<uint8_t>(9000, 'w')});
  }
  void ExpectCorrupted(const SetupFileEntry& f, const SetupFileLocationEntry& l) {
    DiskSet disks = DisksIn(dir_.Path());
    EXPECT_THROW(Extract(disks, f, l), SourceCorruptedError);
  }
  TempDir dir_;
  Packed packed_;
};

TEST_F(ItemTest, WrongSizesChecksumOrOffsetAreCorrupted) {
  const SetupFileEntry good = packed_.files[1];
  const SetupFileLocationEntry at = packed_.locations[1];
  SetupFileEntry f = good;
  f.UncompressedSize -= 1;  // the stream inflates one byte too long
  ExpectCorrupted(f, at);
  f = good;
  f.UncompressedSize += 1;
  ExpectCorrupted(f, at);
  f = good;
  f.Adler ^= 0x100;
  ExpectCorrupted(f, at);
  f = good;
  // Three bytes short, the stream cannot reach its end before the input runs out.
  f.CompressedSize -= 3;  // the stream is cut short
  ExpectCorrupted(f, at);
  SetupFileLocationEntry l = at;
  // One byte past the start, the signature no longer matches.
  l.StartOffset += 1;  // no item signature there
  ExpectCorrupted(good, l);
  // Far past the end of SETUP.1, so the offset check in Start fails.
  l.StartOffset = 1 << 30;
  ExpectCorrupted(good, l);
  f = good;
  // Reading reaches the end of SETUP.1, and LastDisk 1 allows no further disk.
  f.CompressedSize += 100;  // runs past the end of the last disk
  ExpectCorrupted(f, at);
}

TEST_F(ItemTest, DamagedStreamIsCorrupted) {
  auto bytes = testing::ReadFile(dir_ / "SETUP.1");
  // Offset 40 into the first item lies past its signature and inside the deflate stream of 3000
  // noisy bytes.
  bytes[static_cast<size_t>(packed_.locations[0].StartOffset) + 40] ^= 0xFF;
  testing::WriteFile(dir_ / "SETUP.1", bytes);
  ExpectCorrupted(packed_.files[0], packed_.locations[0]);
}

TEST(LoaderData, ItemsLieAtDataOffsetWithoutDiskHeaders) {
  TempDir dir;
  const auto contents = testing::NoisyBytes(5000, 11);
  SetupFileEntry f;
  SetupFileLocationEntry l;
  {
    DiskWriter out = DiskWriter::ForLoaderData(dir / "data.part");
    testing::AddItem(out, std::vector<uint8_t>(100, 'p'), f);
    l = testing::AddItem(out, contents, f);
    out.Finish();
  }
  // DataOffset must equal this 4321-byte prefix, because the locations count from the start of
  // data.part.
  std::vector<uint8_t> loader(4321, 0xAB);  // the header part would lie here
  const auto part = testing::ReadFile(dir / "data.part");
  loader.insert(loader.end(), part.begin(), part.end());
  testing::WriteFile(dir / "setup.bin", loader);

  DiskSet disks = DisksIn(dir.Path());
  disks.LoaderMode = true;
  disks.LoaderFile = dir / "setup.bin";
  disks.DataOffset = 4321;
  EXPECT_EQ(Extract(disks, f, l), contents);

  // A read past the end of the loader file has no next disk to go on to.
  SetupFileEntry tooLong = f;
  tooLong.CompressedSize += 10;
  // LastDisk is raised so that only loader mode stops the read from going on to another disk.
  l.LastDisk = 5;
  EXPECT_THROW(Extract(disks, tooLong, l), SourceCorruptedError);
}

}  // namespace
}  // namespace setup
