#pragma once

namespace setup::ui {

// SIGTERM, SIGINT and SIGHUP end the program the way a stopped script does: the next
// round of message processing raises ScriptStop with the exit code 128 + the signal
// (129 SIGHUP, 130 SIGINT, 143 SIGTERM), so that an install in progress is rolled back
// at once, as a cancel does, and the exit cleanup runs.
void CatchStopSignals();

// Raises that ScriptStop once for a signal that arrived (the message loop calls it).
void ThrowIfStopSignalled();

}  // namespace setup::ui
