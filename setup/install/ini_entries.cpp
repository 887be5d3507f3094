// Step 7: INI entries.
#include "setup/base/format.h"
#include "setup/install/ini_key.h"
#include "setup/install/install_form.h"
#include "setup/install/install_messages.h"
#include "setup/install/install_run.h"
#include "setup/install/retry_ignore_abort.h"
#include "setup/system/system.h"
#include "setup/undo/install_journal.h"

namespace setup {

bool IniKeyExists(IniFiles& ini, const std::string& section, const std::string& key,
                  const std::string& file) {
  // Read with two different defaults: only a missing key gives back both.
  auto read = [&](const char* def) {
    return ini.GetPrivateProfileString(section, key, def, file).substr(0, 7);
  };
  return read("x1234x") != "x1234x" || read("x5678x") != "x5678x";
}

void InstallRun::CreateIniEntries() {
  using E = SetupIniEntry;
  form_.SetStatus(kStatusCreatingIni);
  IniFiles& ini = system_.ini();
  for (const SetupIniEntry& entry : c_.Data.IniEntries) {
    const std::string file = Expand(entry.Filename), section = Expand(entry.Section),
                      key = Expand(entry.Entry), value = Expand(entry.Value);
    // What the uninstall removes (journaled before the write, recorded after it).
    std::vector<UndoRecord> records;
    auto record = [&](UndoRecordType type, const std::vector<std::string>& strings, int32_t flags) {
      records.push_back(UndoRecord{static_cast<uint8_t>(type), flags, JoinUndoStrings(strings)});
      JournalUndo(system_, type, strings, flags);
    };
    if (entry.Options & E::kUninsDeleteSection) record(UndoRecordType::DeleteIniSection, {file, section}, 0);
    if (entry.Options & E::kUninsDeleteSectionIfEmpty)
      record(UndoRecordType::DeleteIniSection, {file, section}, undo_flags::kOnlyIfEmpty);
    if ((entry.Options & E::kUninsDeleteEntry) && !key.empty())
      record(UndoRecordType::DeleteIniEntry, {file, section, key}, 0);
    // 1. The value, unless only a missing key is to be made and the key is there.
    if (!key.empty() && (entry.Options & E::kHasValue) &&
        !((entry.Options & E::kCreateKeyIfDoesntExist) && IniKeyExists(ini, section, key, file))) {
      while (!ini.WritePrivateProfileString(section, key, value, file)) {
        if (RetryIgnoreAbort(Format(kErrorCreatingIniEntry, file.c_str()), kProceedAdvice)) break;
      }
    }
    // 2. The undo records.
    for (UndoRecord& r : records) undo_.AddRecord(std::move(r));
    form_.CheckCancel();
  }
  form_.AdvanceGauge(1000);
}

}  // namespace setup
