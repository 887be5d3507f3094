/*
 * Converts an uninstall log between its byte form and UndoLogContents. The file begins with a
 * 340-byte header: the signature, a 32-bit record count at byte 8, a length-prefixed name in bytes
 * 12–75, a zero-terminated directory in bytes 76–335, and an admin flag at byte 336. Records
 * follow; each has 8 zero bytes, 32-bit flags, a type byte, a 16-bit length and that many data
 * bytes. FormatUndoLog writes the records first and patches the header in afterwards. ParseUndoLog
 * checks every field and length before using it and reports the first problem it finds.
 */
#include "setup/undo/undo_log.h"

#include <algorithm>
#include <cstring>

#include "setup/base/byte_io.h"
#include "setup/base/format.h"

namespace setup {

namespace {

constexpr size_t kAppNameField = 64;
constexpr size_t kAppDirField = 260;

void WriteRecord(ByteWriter& out, const UndoRecord& record) {
  // Data longer than kMaxUndoDataLength is cut here, and the length field records the cut length.
  const size_t length = std::min(record.Data.size(), kMaxUndoDataLength);
  for (int i = 0; i < 8; ++i) out.U8(0);
  out.I32(record.RecordFlags);
  out.U8(record.RecordType);
  out.U16(static_cast<uint16_t>(length));
  out.Raw(record.Data.data(), length);
}

}  // namespace

std::vector<uint8_t> FormatUndoLog(const UndoLogContents& log) {
  // Like the file is written: 340 zero bytes, the records while counting them, then the
  // header over the first 340 bytes.
  ByteWriter out;
  // The header space is zero-filled, so unused name and directory bytes and the three bytes after
  // the admin flag stay zero.
  out.Bytes().assign(kUndoLogHeaderSize, 0);
  uint32_t count = 0;
  for (const UndoRecord& record : log.Records) {
    WriteRecord(out, record);
    ++count;
  }
  std::vector<uint8_t>& bytes = out.Bytes();
  std::memcpy(bytes.data(), kUndoLogSignature, sizeof kUndoLogSignature);
  out.PatchU32(8, count);
  const size_t nameLength = std::min(log.AppName.size(), kUndoLogMaxAppName);
  // The name is stored as a length byte and then the bytes, without a terminator.
  bytes[12] = static_cast<uint8_t>(nameLength);
  std::memcpy(bytes.data() + 13, log.AppName.data(), nameLength);
  const size_t dirLength = std::min(log.AppDir.size(), kUndoLogMaxAppDir);
  // The directory's terminator comes from the zero fill.
  std::memcpy(bytes.data() + 12 + kAppNameField, log.AppDir.data(), dirLength);
  // Byte 336 is 12 + 64 + 260, the first byte after the directory field.
  bytes[336] = log.IsAdmin ? 1 : 0;
  return bytes;
}

UndoLogStatus ParseUndoLog(std::span<const uint8_t> bytes, UndoLogContents* out, std::string* reason) {
  auto damaged = [&](const std::string& why) {
    if (reason) *reason = why;
    return UndoLogStatus::Damaged;
  };
  ByteReader in(bytes);
  const auto signature = in.Take(sizeof kUndoLogSignature);
  // A file shorter than the signature also ends up here, as NotALog rather than Damaged.
  if (in.Failed() || std::memcmp(signature.data(), kUndoLogSignature, sizeof kUndoLogSignature) != 0) {
    if (reason) *reason = "it is not an uninstall log of this version of Setup";
    return UndoLogStatus::NotALog;
  }
  // After this single size check, the header reads below cannot run past the data.
  if (bytes.size() < kUndoLogHeaderSize) return damaged("its header is cut off");

  UndoLogContents log;
  const int32_t count = in.I32();
  const auto nameField = in.Take(kAppNameField);
  const auto dirField = in.Take(kAppDirField);
  log.IsAdmin = in.U8() != 0;
  in.Take(3);
  if (count < 0) return damaged(Format("its record count %d is negative", count));
  // A length byte above kUndoLogMaxAppName is refused before the name is copied.
  if (nameField[0] > kUndoLogMaxAppName) return damaged("the application name in its header is too long");
  log.AppName.assign(reinterpret_cast<const char*>(nameField.data()) + 1, nameField[0]);
  const auto dirEnd = std::find(dirField.begin(), dirField.end(), uint8_t{0});
  if (dirEnd == dirField.end()) return damaged("the application directory in its header is not terminated");
  log.AppDir.assign(dirField.begin(), dirEnd);

  // Every record takes at least its header, so the count can be checked before reading.
  if (static_cast<uint64_t>(count) > in.Remaining() / kUndoRecordHeaderSize)
    return damaged(Format("it should hold %d records, but it is too short for them", count));
  // The count has just been bounded by the remaining bytes. With 1000 bytes left and the 15-byte
  // record header read below, at most 66 records pass.
  log.Records.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    UndoRecord record;
    // The first 8 bytes of each record are skipped; FormatUndoLog writes them as zeros.
    in.Take(8);
    record.RecordFlags = in.I32();
    record.RecordType = in.U8();
    const uint16_t length = in.U16();
    // A failure here means the bytes ended inside a record header. Records are numbered from 1 in
    // messages.
    if (in.Failed()) return damaged(Format("record %d of %d is cut off", i + 1, count));
    if (record.RecordType >= kUndoRecordTypeCount)
      return damaged(Format("record %d of %d has the unknown type %u", i + 1, count, record.RecordType));
    if (length > kMaxUndoDataLength)
      return damaged(Format("record %d of %d is longer than a record can be", i + 1, count));
    const auto data = in.Take(length);
    if (in.Failed()) return damaged(Format("record %d of %d is cut off", i + 1, count));
    record.Data.assign(data.begin(), data.end());
    log.Records.push_back(std::move(record));
  }
  // Trailing bytes make the whole log Damaged, with a reason such as "5 bytes follow its last
  // record".
  if (!in.AtEnd()) return damaged(Format("%zu bytes follow its last record", in.Remaining()));
  // out is set only on success, so the caller's contents are kept otherwise.
  if (out) *out = std::move(log);
  return UndoLogStatus::Ok;
}

}  // namespace setup
