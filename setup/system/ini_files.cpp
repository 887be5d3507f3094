/*
 * Implements the Windows profile calls as a load, change and save cycle over an IniDocument. Each
 * call reads and parses the whole file through the system's file layer, and a missing or
 * unreadable file parses as an empty document. Changing calls serialize the document and replace
 * the file with WriteFileAtomically. Nothing is cached between calls, so each call sees what the
 * previous ones wrote.
 */
#include "setup/system/ini_files.h"

#include "setup/system/ini_document.h"
#include "setup/system/system.h"

namespace setup {

namespace {

// The document of a file; an empty one when the file is missing or unreadable.
IniDocument Load(System& system, const std::string& path, bool* found = nullptr) {
  const auto bytes = system.files().ReadWholeFile(path);
  // The optional `found` flag lets a caller tell a missing file from an empty one, which the
  // returned document cannot show.
  if (found) *found = bytes.has_value();
  if (!bytes) return IniDocument::Parse("");
  return IniDocument::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

bool Save(System& system, const std::string& path, const IniDocument& doc) {
  const std::string text = doc.Serialize();
  return system.files().WriteFileAtomically(
      path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace

std::string IniFiles::ProfilePath(const std::string& file) const {
  // Example: "GAME.INI" has no backslash, slash or colon, so it becomes the Windows folder plus
  // "\GAME.INI"; "C:\NoSuchDir\X.INI" has a colon and is used as given.
  if (file.empty()) return system_.GetWindowsDirectory() + "\\WIN.INI";
  if (file.find_first_of("\\/:") == std::string::npos) return system_.GetWindowsDirectory() + "\\" + file;
  return file;
}

std::string IniFiles::GetPrivateProfileString(const std::string& section, const std::string& key,
                                              const std::string& def, const std::string& file) {
  return Load(system_, ProfilePath(file)).Get(section, key).value_or(def);
}

bool IniFiles::KeyExists(const std::string& section, const std::string& key, const std::string& file) {
  return Load(system_, ProfilePath(file)).Get(section, key).has_value();
}

bool IniFiles::SectionExists(const std::string& section, const std::string& file) {
  return Load(system_, ProfilePath(file)).HasSection(section);
}

std::vector<std::string> IniFiles::GetSectionNames(const std::string& file) {
  return Load(system_, ProfilePath(file)).SectionNames();
}

std::vector<std::string> IniFiles::GetKeyNames(const std::string& section, const std::string& file) {
  return Load(system_, ProfilePath(file)).KeyNames(section);
}

bool IniFiles::WritePrivateProfileString(const std::string& section, const std::string& key,
                                         const std::string& value, const std::string& file) {
  const std::string path = ProfilePath(file);
  IniDocument doc = Load(system_, path);
  // Set refuses what could not be read back, such as a line break in the value, "=" in the key,
  // "]" in the section name or an empty section name. The file is then left untouched.
  if (!doc.Set(section, key, value)) {
    SetLastError(kErrorInvalidParameter);
    return false;
  }
  // The result is that of the atomic write, so a folder that does not exist makes the call fail
  // instead of being created.
  return Save(system_, path, doc);
}

bool IniFiles::DeletePrivateProfileKey(const std::string& section, const std::string& key,
                                       const std::string& file) {
  const std::string path = ProfilePath(file);
  IniDocument doc = Load(system_, path);
  // Without the key the document is not saved, so the file keeps its bytes and a missing file is
  // not created.
  if (!doc.DeleteKey(section, key)) return true;  // nothing to delete
  return Save(system_, path, doc);
}

bool IniFiles::DeletePrivateProfileSection(const std::string& section, const std::string& file) {
  const std::string path = ProfilePath(file);
  IniDocument doc = Load(system_, path);
  // A missing section follows the same rule: no save, and success.
  if (!doc.DeleteSection(section)) return true;
  return Save(system_, path, doc);
}

}  // namespace setup
