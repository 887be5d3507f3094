/*
 * Loads SETUP.0 into a SetupData. LoadSetupData picks the file and the offset, and ReadSetupData
 * checks the signature. ReadHeaderAndEntries then reads the header, the three texts and the entry
 * lists in the same order the writer emits them. Each record is read even when it is dropped, so
 * the stream stays aligned. Records whose version range excludes the running Windows are
 * discarded. zlib data errors anywhere in the file become the single "corrupted" start-up message.
 */
#include "setup/data/setup_data.h"

#include <array>
#include <cstring>

#include "setup/data/compressed_block.h"
#include "setup/data/data_source.h"
#include "setup/data/host_paths.h"
#include "setup/data/zlib_stream.h"

namespace setup {

namespace {

// A size of zero reads no block at all, matching the writer, which emits nothing for an empty
// text.
std::string ReadText(DataSource& file, int32_t size) {
  if (size == 0) return {};
  const std::vector<uint8_t> bytes = ReadCompressedBlock(file, static_cast<uint32_t>(size));
  return std::string(bytes.begin(), bytes.end());
}

// Reads `count` records of type T and keeps those the running Windows allows.
template <typename T>
std::vector<T> ReadFilteredEntries(DataSource& file, int32_t count, const WindowsPlatform& platform) {
  std::vector<T> kept;
  for (int32_t i = 0; i < count; ++i) {
    T entry = ReadEntry<T>(file);
    // The entry is read before it is tested, so a dropped record still consumes its bytes.
    if (IsVersionAllowed(entry.Range(), platform)) kept.push_back(std::move(entry));
  }
  return kept;
}

// File records come first, then their location records; an excluded file record is
// dropped together with the location record of the same index, so the kept files
// still find their data.
void ReadFileEntries(DataSource& file, int32_t count, const WindowsPlatform& platform, SetupData& data) {
  // All file records are decoded before any location record. Only then are both lists filtered
  // together by index. For example, with five files where the second and fourth are excluded,
  // files 0, 2 and 4 are kept, together with locations 0, 2 and 4.
  std::vector<SetupFileEntry> files;
  for (int32_t i = 0; i < count; ++i) files.push_back(ReadEntry<SetupFileEntry>(file));
  std::vector<SetupFileLocationEntry> locations;
  for (int32_t i = 0; i < count; ++i) {
    locations.push_back(
        SetupFileLocationEntry::Decode(ReadCompressedBlock(file, SetupFileLocationEntry::kSize)));
  }
  for (size_t i = 0; i < files.size(); ++i) {
    if (!IsVersionAllowed(files[i].Range(), platform)) continue;
    data.FileEntries.push_back(std::move(files[i]));
    data.FileLocationEntries.push_back(locations[i]);
  }
}

void ReadHeaderAndEntries(DataSource& file, const WindowsPlatform& platform, SetupData& data) {
  data.Header = ReadEntry<SetupHeader>(file);
  const SetupHeader& h = data.Header;
  // The header's own range is checked before any text is read. An excluded platform therefore
  // aborts with the specific version message rather than producing a partial load.
  const VersionCheckResult check = CheckVersionRange(h.Range(), platform);
  if (check != VersionCheckResult::kAllowed) {
    throw SetupDataError(HeaderVersionMessage(check, h.Range(), platform));
  }

  data.LicenseText = ReadText(file, h.LicenseSize);
  data.InfoBeforeText = ReadText(file, h.InfoBeforeSize);
  data.InfoAfterText = ReadText(file, h.InfoAfterSize);

  // The order of these reads must stay identical to EncodeSetupHeaderFile; swapping two lists
  // would decode one record type as another.
  data.DirEntries = ReadFilteredEntries<SetupDirEntry>(file, h.DirEntryCount, platform);
  ReadFileEntries(file, h.FileEntryCount, platform, data);
  data.IconEntries = ReadFilteredEntries<SetupIconEntry>(file, h.IconEntryCount, platform);
  data.IniEntries = ReadFilteredEntries<SetupIniEntry>(file, h.IniEntryCount, platform);
  data.RegistryEntries = ReadFilteredEntries<SetupRegistryEntry>(file, h.RegistryEntryCount, platform);
  data.InstallDeleteEntries =
      ReadFilteredEntries<SetupDeleteEntry>(file, h.InstallDeleteEntryCount, platform);
  data.UninstallDeleteEntries =
      ReadFilteredEntries<SetupDeleteEntry>(file, h.UninstallDeleteEntryCount, platform);
  data.RunEntries = ReadFilteredEntries<SetupRunEntry>(file, h.RunEntryCount, platform);
  data.UninstallRunEntries = ReadFilteredEntries<SetupRunEntry>(file, h.UninstallRunEntryCount, platform);
}

}  // namespace

SetupData ReadSetupData(DataSource& file, const WindowsPlatform& platform) {
  // A file too short for the signature is no setup data either.
  std::array<uint8_t, sizeof kSetupSignature> signature{};
  // A short read and a wrong signature both give the "incompatible" message; the tests pass in an
  // empty file and a two-byte file.
  if (file.Read(signature) != signature.size() ||
      std::memcmp(signature.data(), kSetupSignature, signature.size()) != 0) {
    throw SetupDataError(kSetupIncompatibleMessage);
  }
  SetupData data;
  try {
    ReadHeaderAndEntries(file, platform, data);
  } catch (const EZlibDataError&) {
    throw SetupDataError(kSetupCorruptedMessage);
  }
  return data;
}

SetupData LoadSetupData(const SetupDataLocation& location) {
  std::string path;
  uint64_t offset = 0;
  // In loader mode the header lies inside another file. A negative offset is reported as reading
  // past the end instead of being cast to a huge unsigned seek.
  if (location.LoaderMode) {
    path = location.LoaderFile;
    if (location.HeaderOffset < 0) throw InOutError(kReadPastEndMessage);
    offset = static_cast<uint64_t>(location.HeaderOffset);
  } else {
    // The folder lookup is case-insensitive, so "setup.0" is accepted too.
    path = FindFileInFolder(location.SourceDir, kHeaderFileName);
    if (path.empty()) throw SetupDataError(kSetupMissingMessage);
  }
  HostFile file(path);
  file.Seek(offset);
  return ReadSetupData(file, location.Platform);
}

// Each signed size is cast to 32 bits and the sum is kept in uint32_t arithmetic.
uint32_t TotalSize(const SetupData& data) {
  uint32_t total = 0;
  for (const SetupFileEntry& f : data.FileEntries) total += static_cast<uint32_t>(f.UncompressedSize);
  return total;
}

}  // namespace setup
