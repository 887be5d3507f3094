#pragma once

#include <string>

#include "setup/core/setup_context.h"

namespace setup {

class System;

inline constexpr const char* kRestartFailedMessage =
    "Setup was unable to restart the computer. Please do this manually.";

// After the message loop: deletes the files of DeleteAtExit, removes the directories of
// RemoveDirsAtExit, deletes TempDir with everything in it, ends the run's journal and
// restarts the computer when RestartNow is set (and `allowRestart`).
void ExitCleanup(SetupContext& context, System& system, bool allowRestart);

// Asks the emulated system for a restart (never the host); a failure shows its message.
void RestartComputer(const SetupContext& context, System& system);

}  // namespace setup
