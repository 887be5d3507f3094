#pragma once

namespace setup {

// The kill injection of the crash tests (QSETUP_KILL_AT=n, read when a system is opened)
// ends the process just before its n-th cut point, counted from that opening: every
// change made through the layer is one (System::BeginChange), and so is each call of
// CutPoint, a moment inside a change where a kill must leave nothing that a recovery
// cannot clear (an atomic write between writing its temporary file and renaming it).
// The process ends with SIGKILL, or with the signal QSETUP_KILL_SIGNAL=N names.
void CutPoint();

}  // namespace setup
