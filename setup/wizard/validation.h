#pragma once

#include <string>

#include "setup/core/setup_context.h"

namespace setup {

class System;

// The characters of a set separated by spaces, as the messages list them.
std::string SpacedCharacters(const std::string& characters);

// The directory page's check when Next is clicked. `dir` is the text of the directory
// box; it is trimmed and loses a trailing backslash on the way, and the caller writes it
// back whatever the result. Each problem is shown with MsgBox (a warning with OK; the
// free-space and directory-exists questions are Yes/No); false keeps the page.
bool ValidateDirectory(const SetupContext& context, System& system, std::string& dir);

// The group page's check when Next is clicked: valid at once with "Don't create any
// icons" ticked; otherwise `group` is trimmed, "\\" becomes "\", a leading and a trailing
// backslash go (the caller writes it back), and an empty name or a forbidden character
// is shown as a warning.
bool ValidateGroup(const SetupContext& context, bool noIcons, std::string& group);

}  // namespace setup
