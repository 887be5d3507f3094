/*
 * Builds, saves and loads the list of undo records for an install. Records are appended in order
 * with Add or AddRecord. SaveToFile turns the header fields and records into uninstall-log bytes
 * with FormatUndoLog and writes them atomically. LoadFromFile reads a log back with ParseUndoLog
 * and replaces this object's fields only when the log parses.
 */
#include "setup/undo/undo_changes.h"

#include "setup/base/format.h"
#include "setup/core/msg_box.h"
#include "setup/system/system.h"

namespace setup {

namespace {

// Logs of the biggest installs stay far below this.
constexpr uint64_t kMaxLogSize = 256u << 20;

}  // namespace

TUndoChanges::TUndoChanges(System& system, std::string appName, bool isAdmin)
    : AppName(std::move(appName)), IsAdmin(isAdmin), system_(system) {
  // The default wait lets the application handle input while a directory removal lags. Callers may
  // replace it.
  wait = [](uint32_t ms) { SetupApplication().WaitForInput(ms); };
}

void TUndoChanges::Add(UndoRecordType type, const std::vector<std::string>& strings, int32_t flags) {
  UndoRecord record;
  record.RecordType = static_cast<uint8_t>(type);
  record.RecordFlags = flags;
  // Each string in Data is followed by a zero byte.
  record.Data = JoinUndoStrings(strings);
  records_.push_back(std::move(record));
}

void TUndoChanges::SaveToFile(const std::string& path) const {
  const std::vector<uint8_t> bytes = FormatUndoLog(UndoLogContents{AppName, AppDir, IsAdmin, records_});
  if (!system_.files().WriteFileAtomically(path, bytes)) {
    // The last error is captured right after the failed write, before Format can change it.
    const uint32_t code = GetLastError();
    throw SystemError(Format("Unable to write the uninstall log \"%s\": %s", path.c_str(),
                             SystemErrorMessage(code).c_str()),
                      code);
  }
}

UndoLogStatus TUndoChanges::LoadFromFile(const std::string& path, std::string* reason) {
  // A read that fails for any reason, with the size limit passed along, is reported as Damaged.
  const auto bytes = system_.files().ReadWholeFile(path, kMaxLogSize);
  if (!bytes) {
    if (reason) {
      // The message that names the reason ends it with its own full stop.
      std::string why = SystemErrorMessage(GetLastError());
      if (!why.empty() && why.back() == '.') why.pop_back();
      *reason = "the file cannot be read: " + why;
    }
    return UndoLogStatus::Damaged;
  }
  UndoLogContents log;
  const UndoLogStatus status = ParseUndoLog(*bytes, &log, reason);
  // On any status other than Ok, the current header fields and records stay as they were.
  if (status != UndoLogStatus::Ok) return status;
  AppName = std::move(log.AppName);
  AppDir = std::move(log.AppDir);
  IsAdmin = log.IsAdmin;
  records_ = std::move(log.Records);
  return status;
}

}  // namespace setup
