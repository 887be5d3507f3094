// Step 8: registry entries.
#include <functional>
#include <vector>

#include "setup/base/format.h"
#include "setup/install/install_form.h"
#include "setup/install/install_messages.h"
#include "setup/install/install_run.h"
#include "setup/install/registry_value.h"
#include "setup/install/retry_ignore_abort.h"
#include "setup/system/system.h"
#include "setup/undo/install_journal.h"

namespace setup {

namespace {

// The entry's undo records, in their order, to `add`.
void RegistryUndoRecords(
    const SetupRegistryEntry& entry, const std::string& subkey, const std::string& valueName,
    const std::function<void(UndoRecordType, const std::vector<std::string>&, int32_t)>& add) {
  using E = SetupRegistryEntry;
  // The root key goes into the flags argument of every record, so each record says which root its
  // subkey lies under.
  const int32_t root = entry.RootKey;
  // The option bits are independent, so one entry can yield up to four records, always in this
  // order.
  if (entry.Options & E::kUninsDeleteKey) add(UndoRecordType::DeleteRegKey, {subkey}, root);
  if (entry.Options & E::kUninsDeleteKeyIfEmpty) add(UndoRecordType::DeleteRegKeyIfEmpty, {subkey}, root);
  if (entry.Options & E::kUninsDeleteValue) add(UndoRecordType::DeleteRegValue, {subkey, valueName}, root);
  if (entry.Options & E::kUninsClearValue) add(UndoRecordType::ClearRegValue, {subkey, valueName}, root);
}

// Puts the same records as the journal gets into the in-memory undo list.
void AddRegistryUndoRecords(TUndoChanges& undo, const SetupRegistryEntry& entry, const std::string& subkey,
                            const std::string& valueName) {
  RegistryUndoRecords(entry, subkey, valueName,
                      [&](UndoRecordType type, const std::vector<std::string>& strings, int32_t flags) {
                        undo.Add(type, strings, flags);
                      });
}

}  // namespace

bool RegistryValueData(const SetupRegistryEntry& entry, const std::string& expandedData, uint32_t* type,
                       std::vector<uint8_t>* data) {
  const std::string& raw = entry.ValueData;
  switch (entry.ValueType) {
    case SetupRegistryEntry::kTypeString:
    case SetupRegistryEntry::kTypeExpandString:
      *type = entry.ValueType == SetupRegistryEntry::kTypeString ? kRegSz : kRegExpandSz;
      // The text is copied byte by byte and a zero is appended, so "abc" becomes 4 bytes.
      data->assign(expandedData.begin(), expandedData.end());
      data->push_back(0);
      return true;
    case SetupRegistryEntry::kTypeDword:
      *type = kRegDword;
      // Raw data shorter than 4 bytes is padded with zeros, and bytes past the fourth are ignored.
      data->assign(4, 0);
      for (size_t i = 0; i < 4 && i < raw.size(); ++i) (*data)[i] = static_cast<uint8_t>(raw[i]);
      return true;
    case SetupRegistryEntry::kTypeBinary:
      // The length is kept in one byte: 300 bytes of data write 44.
      *type = kRegBinary;
      data->assign(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(raw.size() % 256));
      return true;
    default: return false;
  }
}

// For each entry, one loop is retried until it succeeds or RetryIgnoreAbort returns true. The
// gauge advances only once, after all entries.
void InstallRun::CreateRegistryEntries() {
  form_.SetStatus(kStatusCreatingRegistry);
  Registry& reg = system_.registry();
  for (const SetupRegistryEntry& entry : c_.Data.RegistryEntries) {
    const auto root = static_cast<uint32_t>(entry.RootKey);
    const std::string rootName = RootKeyName(root);
    // Persists across retries, so the undo list gets an entry's records at most once.
    bool recorded = false;
    std::string subkey, valueName;
    // Tells whether subkey and valueName hold expanded text, which the recording after the loop
    // needs.
    bool expanded = false;
    for (;;) {
      try {
        // Expansion happens inside the try, so a failing constant goes through the same Retry
        // prompt.
        subkey = Expand(entry.Subkey);
        valueName = Expand(entry.ValueName);
        expanded = true;
        // The journal gets the records before the key is created, on every attempt while the entry
        // is still unrecorded.
        if (!recorded)
          RegistryUndoRecords(entry, subkey, valueName,
                              [&](UndoRecordType type, const std::vector<std::string>& strings,
                                  int32_t flags) { JournalUndo(system_, type, strings, flags); });
        RegKey key;
        if (reg.CreateKey(root, subkey, kKeyQueryValue | kKeySetValue | kKeyEnumerateSubKeys, &key) != 0)
          throw SetupError(Format(kErrorCreatingRegKey, rootName.c_str(), subkey.c_str()));
        // Recorded as soon as the key is there, so that a rollback after a failed write
        // removes what this entry made.
        if (!recorded) AddRegistryUndoRecords(undo_, entry, subkey, valueName);
        recorded = true;
        uint32_t type = 0;
        std::vector<uint8_t> data, existing;
        // If the option is set and the value can be read (result 0), the existing value is left
        // untouched.
        const bool skip = (entry.Options & SetupRegistryEntry::kCreateValueIfDoesntExist) &&
                          reg.QueryValue(key, valueName, &type, &existing) == 0;
        // Only the string types hold constants; dword and binary data are bytes.
        const bool text = entry.ValueType == SetupRegistryEntry::kTypeString ||
                          entry.ValueType == SetupRegistryEntry::kTypeExpandString;
        // RegistryValueData returns false for types that write no value, so such an entry only
        // creates the key.
        if (!skip && RegistryValueData(entry, text ? Expand(entry.ValueData) : "", &type, &data) &&
            reg.SetValue(key, valueName, type, data) != 0)
          throw SetupError(Format(kErrorWritingRegKey, rootName.c_str(), subkey.c_str()));
        break;
      } catch (const SilentAbort&) {
        // Passed on untouched, so it unwinds to RunInstall instead of prompting again.
        throw;
      } catch (const std::exception& e) {
        // A true answer gives up this entry and moves on; otherwise the loop starts again from
        // expansion.
        if (RetryIgnoreAbort(std::string(e.what()) + ".", kProceedAdvice)) break;
      }
    }
    // An entry given up after expansion but before its key existed still gets its undo records
    // here.
    if (!recorded && expanded) AddRegistryUndoRecords(undo_, entry, subkey, valueName);
  }
  // One step of 1000 for the whole phase, matching the 1000 InstallGaugeMaximum adds for registry
  // entries.
  form_.AdvanceGauge(1000);
}

}  // namespace setup
