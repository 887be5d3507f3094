#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "setup/undo/undo_records.h"

namespace setup {

// The uninstall log ("unins000.dat" beside "unins000.exe"), little-endian:
//
//   0    8    signature "u111-32" and the byte 0x1A
//   8    4    number of records
//   12   64   application name: a length byte and at most 63 characters, then zeros
//   76   260  application directory: at most 259 characters, zero-terminated, then zeros
//   336  1    administrator flag (1: the Add/Remove Programs entry is under
//             HKEY_LOCAL_MACHINE, else under HKEY_CURRENT_USER)
//   337  3    zero
//   340  ...  the records, oldest first: 8 bytes without meaning (zero), int32 flags,
//             uint8 type, uint16 length of the data, the data
inline constexpr uint8_t kUndoLogSignature[8] = {'u', '1', '1', '1', '-', '3', '2', 0x1A};
inline constexpr size_t kUndoLogHeaderSize = 340;
inline constexpr size_t kUndoLogMaxAppName = 63;
inline constexpr size_t kUndoLogMaxAppDir = 259;
// 8 unused bytes, flags, type and data length.
inline constexpr size_t kUndoRecordHeaderSize = 15;

// What a log holds.
struct UndoLogContents {
  std::string AppName;
  std::string AppDir;
  bool IsAdmin = false;
  std::vector<UndoRecord> Records;
};

// The bytes of a log. The application name is cut to 63 characters, the directory to
// 259, a record's data to kMaxUndoDataLength.
std::vector<uint8_t> FormatUndoLog(const UndoLogContents& log);

enum class UndoLogStatus {
  Ok,
  NotALog,  // the signature is wrong: not a log, or one of another version
  Damaged,  // the header or a record does not fit what was read
};

// Reads a log. Every count and length is checked against the bytes: a wrong signature
// gives NotALog, anything else that does not fit gives Damaged with a reason ("record 3
// of 10 is cut off"). `out` is only filled for Ok.
UndoLogStatus ParseUndoLog(std::span<const uint8_t> bytes, UndoLogContents* out, std::string* reason);

}  // namespace setup
