// Step 6: program icons, as shell links (the new shell) or as Program Manager items.
#include "setup/base/format.h"
#include "setup/base/win_path.h"
#include "setup/install/install_form.h"
#include "setup/install/install_messages.h"
#include "setup/install/install_run.h"
#include "setup/system/dde.h"
#include "setup/system/system.h"
#include "setup/undo/install_journal.h"

namespace setup {

namespace {

// Program Manager commands longer than this are cut to this many characters before they are sent.
constexpr size_t kMaxProgmanCommand = 2047;
// The uninstall icon's name carries this prefix. CreateProgmanItem strips it, because there the
// group is named in the command itself.
constexpr const char* kGroupPrefix = "{group}\\";

// Also the start of every AddItem command, so each item command first names the group it goes
// into.
std::string CreateGroupCommand(const std::string& group) { return "[CreateGroup(\"" + group + "\")]"; }

}  // namespace

// One DDE conversation, connected on first use and reused for every later Program Manager command.
TDDE& InstallRun::ProgramManager() {
  if (!dde_) {
    dde_ = std::make_unique<TDDE>(system_);
    dde_->Connect("PROGMAN", "PROGMAN");
  }
  return *dde_;
}

void InstallRun::CreateIcons() {
  form_.SetStatus(kStatusCreatingIcons);
  if (!c_.NewShell) {
    // The group is made and shown; it goes at the uninstall when it is empty then.
    TDDE& dde = ProgramManager();
    // Journaled before the DDE command and added to the undo list only after it, so a failure in
    // between still leaves a journal entry for a recovery. Shell links and Program Manager items
    // follow the same order.
    JournalUndo(system_, UndoRecordType::DeleteGroupItem, {c_.GroupName, ""}, 0);
    dde.Execute(CreateGroupCommand(c_.GroupName));
    dde.Execute("[ShowGroup(\"" + c_.GroupName + "\",5)]");
    undo_.Add(UndoRecordType::DeleteGroupItem, {c_.GroupName, ""}, 0);
  }
  for (const SetupIconEntry& icon : c_.Data.IconEntries) {
    const std::string target = Expand(icon.Filename);
    // A skipped icon does not move the gauge, since only CreateIcon advances it.
    if ((icon.Options & SetupIconEntry::kOnlyIfFileExists) && !system_.files().FileExists(target)) continue;
    CreateIcon(icon.IconName, target, Expand(icon.Parameters), Expand(icon.WorkingDir),
               Expand(icon.IconFilename), icon.IconIndex, icon.Options & SetupIconEntry::kRunMinimized,
               icon.Options & SetupIconEntry::kNeverUninstall);
  }
  const SetupHeader& h = c_.Data.Header;
  // The uninstall icon is made only for an uninstallable setup, and then either always or only
  // when no uninstall registry entry was made.
  if (h.Uninstallable() && (h.AlwaysCreateUninstallIcon() || !uninstallRegEntryMade_)) {
    const std::string name =
        h.UninstallIconName.empty() ? Format(kUninstallIconName, h.AppName.c_str()) : h.UninstallIconName;
    CreateIcon(kGroupPrefix + name, uninstallProgram_, "", "", "", 0, false, false);
  }
}

void InstallRun::CreateIcon(const std::string& iconName, const std::string& target,
                            const std::string& parameters, const std::string& workingDir,
                            const std::string& iconFile, int32_t iconIndex, bool runMinimized,
                            bool neverUninstall) {
  if (c_.NewShell)
    CreateShellLink(iconName, target, parameters, workingDir, iconFile, iconIndex, runMinimized,
                    neverUninstall);
  else
    CreateProgmanItem(iconName, target, parameters, workingDir, iconFile, iconIndex, runMinimized,
                      neverUninstall);
  // Each icon counts 1000 gauge units, whichever kind of icon was made.
  form_.AdvanceGauge(1000);
}

void InstallRun::CreateShellLink(const std::string& iconName, const std::string& target,
                                 const std::string& parameters, const std::string& workingDir,
                                 const std::string& iconFile, int32_t iconIndex, bool runMinimized,
                                 bool neverUninstall) {
  // Only the name is expanded here; the caller has already expanded the other strings.
  const std::string name = Expand(iconName);
  const std::string linkFile = name + ".lnk";
  const std::string dir = ExtractFileDir(linkFile);
  // The link's folder is created with shell notification, and recorded for the uninstall unless
  // the icon is never uninstalled.
  CreateDir(dir, create_dir::kShellNotify |
                     (neverUninstall ? create_dir::kNotRecorded : create_dir::kRecordIfExists));

  ShellLink link;
  link.target = target;
  link.arguments = parameters;
  if (!workingDir.empty()) link.workingDirectory = workingDir;
  if (!iconFile.empty()) {
    link.iconLocation = iconFile;
    link.iconIndex = iconIndex;
  }
  if (runMinimized) link.showCommand = kShowMinNoActive;
  link.description = ExtractFileName(name);
  if (!neverUninstall) {
    // A .pif of the same name is journaled and recorded beside the .lnk, so the uninstall removes
    // either.
    JournalUndo(system_, UndoRecordType::DeleteFile, {linkFile, "", "", ""}, undo_flags::kNotifyFile);
    JournalUndo(system_, UndoRecordType::DeleteFile, {name + ".pif", "", "", ""}, undo_flags::kNotifyFile);
  }
  if (!system_.shell().SaveShellLink(linkFile, link)) {
    // A link that could not be written is an error, not a silent gap in the icons.
    const uint32_t code = GetLastError();
    throw SystemError(Format(kFunctionFailed, "IPersistFile::Save", static_cast<int>(code)), code);
  }
  // The shell is told of the new link and of the change to its folder.
  system_.shell().ChangeNotify(kShcneCreate, linkFile);
  system_.shell().ChangeNotify(kShcneUpdateDir, dir);
  if (!neverUninstall) {
    undo_.Add(UndoRecordType::DeleteFile, {linkFile, "", "", ""}, undo_flags::kNotifyFile);
    undo_.Add(UndoRecordType::DeleteFile, {name + ".pif", "", "", ""}, undo_flags::kNotifyFile);
  }
}

void InstallRun::CreateProgmanItem(const std::string& iconName, const std::string& target,
                                   const std::string& parameters, const std::string& workingDir,
                                   const std::string& iconFile, int32_t iconIndex, bool runMinimized,
                                   bool neverUninstall) {
  std::string name = iconName;
  if (name.rfind(kGroupPrefix, 0) == 0) name.erase(0, std::string(kGroupPrefix).size());
  TDDE& dde = ProgramManager();
  // Names the item about to be added, so an existing item of that name is replaced rather than
  // doubled.
  dde.Execute("[ReplaceItem(\"" + name + "\")]", true);

  std::string command = CreateGroupCommand(c_.GroupName);
  command += "[AddItem(";
  // A target containing a space is quoted; the parameters follow after a space, unquoted.
  command += target.find(' ') != std::string::npos ? "\"" + target + "\"" : target;
  if (!parameters.empty()) command += " " + parameters;
  command += ",\"" + name + "\"";
  // Fields: command line, name, icon path, icon index, empty fields, working directory, and 1 for
  // minimized. Example: target app.exe, name App, group G, nothing else gives
  // [CreateGroup("G")][AddItem(app.exe,"App",,,,,)].
  if (!iconFile.empty())
    command += ",\"" + iconFile + "\"," + std::to_string(iconIndex) + ",,,";
  else
    command += ",,,,,";
  if (!workingDir.empty()) command += "\"" + workingDir + "\"";
  if (runMinimized) command += ",,1";
  command += ")]";
  if (command.size() > kMaxProgmanCommand) command.resize(kMaxProgmanCommand);
  if (!neverUninstall) JournalUndo(system_, UndoRecordType::DeleteGroupItem, {c_.GroupName, name}, 0);
  dde.Execute(command);
  if (!neverUninstall) undo_.Add(UndoRecordType::DeleteGroupItem, {c_.GroupName, name}, 0);
}

}  // namespace setup
