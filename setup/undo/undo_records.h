#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace setup {

// The kinds of undo records. The numbers are stored in the uninstall log.
enum class UndoRecordType : uint8_t {
  RunProgram = 0,           // file name, parameters, working directory
  DeleteTree = 1,           // path
  DeleteFile = 2,           // destination, pending temporary file, font name, font file value
  DeleteGroupItem = 3,      // group name, item name (empty: the group itself)
  DeleteIniEntry = 4,       // INI file (empty: WIN.INI), section, key
  DeleteIniSection = 5,     // INI file, section
  DeleteRegKey = 6,         // subkey
  ClearRegValue = 7,        // subkey, value name
  DeleteRegKeyIfEmpty = 8,  // subkey
  DeleteRegValue = 9,       // subkey, value name
};
inline constexpr uint8_t kUndoRecordTypeCount = 10;

// "RunProgram", "DeleteTree", ... ("type N" for other numbers).
std::string UndoRecordTypeName(uint8_t type);

// Flag bits of the record types. Registry records carry their root key as flags instead.
namespace undo_flags {
// RunProgram
inline constexpr int32_t kNoWait = 0x01;
// DeleteTree
inline constexpr int32_t kUninstallOnly = 0x01;
inline constexpr int32_t kIsDir = 0x02;
inline constexpr int32_t kDeleteFiles = 0x04;
inline constexpr int32_t kDeleteSubdirs = 0x08;
inline constexpr int32_t kNotifyDir = 0x10;
// DeleteFile
inline constexpr int32_t kExisted = 0x01;
inline constexpr int32_t kKeepOnRollback = 0x02;
inline constexpr int32_t kFontFile = 0x04;
inline constexpr int32_t kShared = 0x08;
inline constexpr int32_t kRegisteredServer = 0x10;
inline constexpr int32_t kNotifyFile = 0x20;
// DeleteIniSection
inline constexpr int32_t kOnlyIfEmpty = 0x01;
// The flags the install-delete and uninstall-delete entry types give DeleteTree records.
inline constexpr int32_t kUninstallDeleteFiles = 0x05;           // type Files
inline constexpr int32_t kUninstallDeleteFilesAndOrDirs = 0x0D;  // type FilesAndOrDirs
inline constexpr int32_t kUninstallDeleteDirIfEmpty = 0x03;      // type DirIfEmpty
}  // namespace undo_flags

// The most data a record holds; longer data is cut to this length.
inline constexpr size_t kMaxUndoDataLength = 64985;

// One undo record: its type, its flags and its strings, each followed by a zero byte.
struct UndoRecord {
  uint8_t RecordType = 0;
  int32_t RecordFlags = 0;
  std::string Data;

  UndoRecordType Type() const { return static_cast<UndoRecordType>(RecordType); }
  // The strings of the data, in order; a missing string (data cut short) is empty.
  std::vector<std::string> Strings(size_t count) const;
  // String i alone.
  std::string String(size_t index) const;
  bool operator==(const UndoRecord&) const = default;
};

// Joins strings, each followed by a zero byte, and cuts the result to kMaxUndoDataLength.
std::string JoinUndoStrings(const std::vector<std::string>& strings);

// How the records are processed: rollback of a failed install, or uninstall.
enum class UndoMode { Rollback, Uninstall };

}  // namespace setup
