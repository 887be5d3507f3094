#pragma once

#include <string>
#include <vector>

namespace setup {

class System;

// The host folders of the CD-ROM drives (the setup's own folder among them) are
// read-only to the programs the setup program starts, whatever the programs try: they run
// in a private mount namespace made by bwrap (bubblewrap; the program QSETUP_BWRAP names,
// else bwrap on the PATH) in which those folders are bound read-only, the rest of the
// host as it is.
//
// The arguments that start a program that way ("bwrap ... --", the program's own
// arguments to follow). Empty when the system has no such folder (*why empty too), or
// when no namespace can be had: *why then says why the program runs unconfined.
std::vector<std::string> SandboxPrefix(System& system, std::string* why);

}  // namespace setup
