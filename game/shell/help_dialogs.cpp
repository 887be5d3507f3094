/*
 * Builds the help dialogs as DialogModel objects: each known id gets a title and read-only text
 * lines, then the same Complete Help button and an OK button. MakeHelpDialog returns null for any
 * other id, and RunHelpDialog shows a dialog only when one was built, so an unknown id does
 * nothing.
 */
#include "game/shell/help_dialogs.h"

namespace b3 {

namespace {

// One id shared by every static text line; the code here never looks any of them up by it.
constexpr int kStaticText = -1;

// The handler ignores the model, asks the host to open the help document and returns kCloseOk,
// which ends the dialog as OK would.
ButtonOutcome OpenCompleteHelp(DialogModel&, Host& host) {
  // A missing document or viewer fails silently; the dialog closes anyway.
  host.OpenDocument(kHelpDocument);
  return ButtonOutcome::kCloseOk;
}

}  // namespace

std::unique_ptr<DialogModel> MakeHelpDialog(int id) {
  std::unique_ptr<DialogModel> d;
  // Each known case falls through to the shared buttons below; the default returns null before
  // them.
  switch (id) {
    case 159:
      d = std::make_unique<DialogModel>(159, "Help");
      d->AddStatic(kStaticText, "Press F1 for context help");
      d->AddStatic(kStaticText, "Right-click for popup menu options");
      d->AddStatic(kStaticText, "\"Complete Help\" button launches entire\nhelp file in HTML format");
      break;
    case 312:
      d = std::make_unique<DialogModel>(312, "Help: Pre-Fish \"Relaxing\" Mode");
      // Each line holds a label and its description separated by a tab, and the newlines join them
      // into one static text.
      d->AddStatic(kStaticText,
                   "Fish at world\tStart fishing session\n"
                   "Inventory\tView your money and equipment\n"
                   "Move to Another World\tself-explanatory\n"
                   "Statistics\tView your \"career\" fish totals\n"
                   "Visit Local Store\tPurchase items at world's store\n"
                   "Quit\tBack to main menu");
      break;
    case 160:
      d = std::make_unique<DialogModel>(160, "At Hole Help");
      d->AddStatic(kStaticText,
                   "Arrow keys\tMove around the hole\n"
                   "E\tGet into or out of a boat\n"
                   "M\tMotor on/off\n"
                   "1 - 4\tChoose the active rig\n"
                   "Other keys\tPopup menu: Cast / Recast, Inventory,\n"
                   "\tChoose / Modify Rig, Preferences,\n"
                   "\tSession Stats, Exit Hole\n"
                   "Casting:\tMove the cross-hair with the mouse or\n"
                   "\tthe arrow keys, click or press Enter to cast,\n"
                   "\tEsc to put the rod back");
      break;
    case 161:
      d = std::make_unique<DialogModel>(161, "Outside World Help");
      d->AddStatic(kStaticText,
                   "Arrow keys\tWalk, or steer the boat\n"
                   "E\tGet into or out of a boat\n"
                   "M\tMotor on/off\n"
                   "Space\tShow your coordinates\n"
                   "F9 or D\tEnd your fishing session\n"
                   "Walk onto a hole to fish it");
      break;
    case 156:
      d = std::make_unique<DialogModel>(156, "After Cast Help");
      d->AddStatic(kStaticText,
                   "Enter\tReel in (one turn)\n"
                   "Space\tSet the hook; with a fish on, lift the rod\n"
                   "Left / Right\tDrag down / up by 1\n"
                   "Up / Down\tDrag up / down by 5\n"
                   "A - Z\tFreespool\n"
                   "Ctrl-A\tAntireverse on/off\n"
                   "Ctrl-D\tLCR depth finder on/off\n"
                   "Ctrl-S\tSet the rod down\n"
                   "Esc\tReel in and end the cast");
      break;
    default: return nullptr;
  }
  // Added to every built dialog after its texts; the document name comes from kHelpDocument.
  d->AddButton(kCompleteHelpButton, "Complete Help", OpenCompleteHelp);
  d->AddOk();
  return d;
}

void RunHelpDialog(Host& host, int id) {
  // The model lives only for the RunDialog call and is freed when it returns.
  if (auto d = MakeHelpDialog(id)) host.RunDialog(*d);
}

}  // namespace b3
