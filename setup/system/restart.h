#pragma once

#include <string>
#include <vector>

namespace setup {

class System;

// "Restart the computer" for the emulated system. A request is recorded (the file
// restart-requested in the root and a line in events.log) and the host never restarts.
// CarryOut is the restart itself: the pending renames of WININIT.INI (the [rename]
// section, in order; "NUL=file" deletes the file; the paths are short 8.3 paths), then
// those of the registry (HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Session
// Manager, value PendingFileRenameOperations: pairs of source and target, "\??\" before
// each path, "!" before a target that may be replaced, an empty target deletes), in
// order; then WININIT.INI becomes WININIT.BAK, the registry value is deleted and the
// request is cleared.
class Restart {
 public:
  explicit Restart(System& system) : system_(system) {}

  // Enabling "SeShutdownPrivilege" (NT); false when the profile does not allow restarts.
  bool EnableShutdownPrivilege();
  // ExitWindowsEx for a reboot: records the request; false when not allowed.
  bool RequestRestart();
  bool IsRestartRequested() const;

  // Carries out the restart. Each line of the report tells one step ("rename A -> B",
  // "delete A", "failed: ..."); false when any step failed (the others still run).
  bool CarryOut(std::vector<std::string>* report);

 private:
  bool RunWininit(std::vector<std::string>* report);
  bool RunPendingRenames(std::vector<std::string>* report);
  bool RenameOne(const std::string& from, const std::string& to, bool replace,
                 std::vector<std::string>* report);

  System& system_;
};

}  // namespace setup
