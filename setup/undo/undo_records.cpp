/*
 * Turns record type numbers into names and splits or joins the zero-terminated strings held in an
 * undo record's data. Strings walks the data once from the start. String reuses Strings, so asking
 * for string 2 splits strings 0 to 2.
 */
#include "setup/undo/undo_records.h"

#include "setup/base/format.h"

namespace setup {

std::string UndoRecordTypeName(uint8_t type) {
  static const char* const kNames[kUndoRecordTypeCount] = {
      "RunProgram",       "DeleteTree",   "DeleteFile",    "DeleteGroupItem",     "DeleteIniEntry",
      "DeleteIniSection", "DeleteRegKey", "ClearRegValue", "DeleteRegKeyIfEmpty", "DeleteRegValue"};
  // Numbers from 10 up come out as text such as "type 12".
  return type < kUndoRecordTypeCount ? kNames[type] : Format("type %u", type);
}

std::vector<std::string> UndoRecord::Strings(size_t count) const {
  std::vector<std::string> out;
  size_t pos = 0;
  for (size_t i = 0; i < count; ++i) {
    // Once the data runs out, the remaining strings are empty: data "a\0" with count 3 gives "a",
    // "", "".
    if (pos >= Data.size()) {
      out.emplace_back();
      continue;
    }
    const size_t end = Data.find('\0', pos);
    // A last string with no zero byte, as left when JoinUndoStrings cut the data, is taken up to
    // the end.
    if (end == std::string::npos) {
      out.push_back(Data.substr(pos));
      pos = Data.size();
    } else {
      out.push_back(Data.substr(pos, end - pos));
      pos = end + 1;
    }
  }
  return out;
}

std::string UndoRecord::String(size_t index) const { return Strings(index + 1)[index]; }

std::string JoinUndoStrings(const std::vector<std::string>& strings) {
  std::string data;
  for (const std::string& s : strings) {
    data += s;
    data += '\0';
  }
  // Cutting can drop the last zero byte or whole strings; Strings then reads a short last string
  // or empty ones.
  if (data.size() > kMaxUndoDataLength) data.resize(kMaxUndoDataLength);
  return data;
}

}  // namespace setup
