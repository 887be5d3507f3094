#pragma once

#include <memory>

#include "game/platform/dialog.h"
#include "game/platform/host.h"

namespace b3 {

// The "Complete Help" button of every help dialog: opens the help document.
constexpr int kCompleteHelpButton = 1116;
constexpr const char* kHelpDocument = "b3help.htm";

// The help dialogs: 159 "Help" (main menu), 312 pre-fish, 160 "At Hole Help",
// 161 "Outside World Help", 156 "After Cast Help". Nothing for another id.
std::unique_ptr<DialogModel> MakeHelpDialog(int id);
// Shows help dialog `id`; "Complete Help" opens "b3help.htm" with the desktop's viewer and
// closes the dialog, OK closes it.
void RunHelpDialog(Host& host, int id);

}  // namespace b3
