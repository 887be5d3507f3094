/*
 * Builds SETUP.0 bytes from a SetupData, for tests and fuzzing of the reader.
 * EncodeSetupHeaderFile writes the signature and then a header produced by CompleteHeader, so the
 * counts and text sizes in the header always agree with what follows. It then writes the texts,
 * entry lists and file locations in exactly the order ReadHeaderAndEntries reads them. Every block
 * uses the same BlockStorage mode.
 */
#include "setup/data/setup_data_writer.h"

#include <cstring>

#include "setup/base/byte_io.h"

namespace setup {

namespace {

template <typename T>
void WriteEntries(ByteWriter& out, const std::vector<T>& entries, BlockStorage storage) {
  // Each entry is written as its own record block, one per list element, so the reader's per-entry
  // loop lines up.
  for (const T& e : entries) out.Raw(EncodeRecordBlock(e.Encode(), storage));
}

void WriteText(ByteWriter& out, const std::string& text, BlockStorage storage) {
  // An empty text writes nothing. The header size of 0 tells the reader to skip it.
  if (text.empty()) return;
  out.Raw(EncodeCompressedBlock(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), storage));
}

}  // namespace

// Copies the caller's header and then overwrites every count and size. The header fields of `data`
// therefore never need to be kept in sync by hand.
SetupHeader CompleteHeader(const SetupData& data) {
  SetupHeader h = data.Header;
  h.DirEntryCount = static_cast<int32_t>(data.DirEntries.size());
  h.FileEntryCount = static_cast<int32_t>(data.FileEntries.size());
  h.IconEntryCount = static_cast<int32_t>(data.IconEntries.size());
  h.IniEntryCount = static_cast<int32_t>(data.IniEntries.size());
  h.RegistryEntryCount = static_cast<int32_t>(data.RegistryEntries.size());
  h.InstallDeleteEntryCount = static_cast<int32_t>(data.InstallDeleteEntries.size());
  h.UninstallDeleteEntryCount = static_cast<int32_t>(data.UninstallDeleteEntries.size());
  h.RunEntryCount = static_cast<int32_t>(data.RunEntries.size());
  h.UninstallRunEntryCount = static_cast<int32_t>(data.UninstallRunEntries.size());
  h.LicenseSize = static_cast<int32_t>(data.LicenseText.size());
  h.InfoBeforeSize = static_cast<int32_t>(data.InfoBeforeText.size());
  h.InfoAfterSize = static_cast<int32_t>(data.InfoAfterText.size());
  return h;
}

std::vector<uint8_t> EncodeSetupHeaderFile(const SetupData& data, BlockStorage storage) {
  ByteWriter out;
  out.Raw(kSetupSignature, sizeof kSetupSignature);
  out.Raw(EncodeRecordBlock(CompleteHeader(data).Encode(), storage));
  WriteText(out, data.LicenseText, storage);
  WriteText(out, data.InfoBeforeText, storage);
  WriteText(out, data.InfoAfterText, storage);
  WriteEntries(out, data.DirEntries, storage);
  WriteEntries(out, data.FileEntries, storage);
  // Exactly one location block is written per file entry. Missing locations are padded with a
  // default entry and extra ones are ignored, so the reader's count always matches.
  for (size_t i = 0; i < data.FileEntries.size(); ++i) {
    const SetupFileLocationEntry location =
        i < data.FileLocationEntries.size() ? data.FileLocationEntries[i] : SetupFileLocationEntry{};
    out.Raw(EncodeCompressedBlock(location.Encode(), storage));
  }
  WriteEntries(out, data.IconEntries, storage);
  WriteEntries(out, data.IniEntries, storage);
  WriteEntries(out, data.RegistryEntries, storage);
  WriteEntries(out, data.InstallDeleteEntries, storage);
  WriteEntries(out, data.UninstallDeleteEntries, storage);
  WriteEntries(out, data.RunEntries, storage);
  WriteEntries(out, data.UninstallRunEntries, storage);
  return std::move(out.Bytes());
}

}  // namespace setup
