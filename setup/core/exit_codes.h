#pragma once

namespace setup {

// How the setup program ends (its process exit code).
inline constexpr int kExitCompleted = 0;  // the program ran to its end
inline constexpr int kExitError = 1;      // an error ended it (start-up, outermost handler, failed install)
inline constexpr int kExitCancelled = 2;  // the user cancelled (exit question, cancelled install)
inline constexpr int kExitScriptError =
    3;  // script mode: a modal window or command the script does not answer
inline constexpr int kExitScriptEnded = 4;  // script mode: the script ended while setup waited for input
inline constexpr int kExitBadOptions = 5;   // wrong host options (--root, --script, --transcript)

}  // namespace setup
