// Feeds arbitrary bytes to the uninstall log reader. A log it accepts must survive being
// written out and read again unchanged.
#include <cstdint>
#include <cstdlib>

#include "setup/undo/undo_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setup::UndoLogContents log;
  std::string reason;
  if (setup::ParseUndoLog({data, size}, &log, &reason) != setup::UndoLogStatus::Ok) {
    if (reason.empty()) std::abort();
    return 0;
  }
  for (const setup::UndoRecord& record : log.Records) record.Strings(4);
  setup::UndoLogContents again;
  if (setup::ParseUndoLog(setup::FormatUndoLog(log), &again, &reason) != setup::UndoLogStatus::Ok)
    std::abort();
  if (again.AppName != log.AppName || again.AppDir != log.AppDir || again.IsAdmin != log.IsAdmin ||
      again.Records != log.Records)
    std::abort();
  return 0;
}
