/*
 * Holds two character-file flows. ChooseAndLoadCharacter opens an existing .c3 file into a record.
 * CreateNewCharacter asks for a name and an endowment in a dialog, builds the record and then asks
 * where to save it. If the player cancels the file dialog, both show "File not selected" and stop.
 * Both store the chosen file's name and full path on the record.
 */
#include "game/screens/character_dialogs.h"

#include "game/base/format.h"
#include "game/data/character_file.h"
#include "game/platform/dialog.h"

namespace b3 {

namespace {

constexpr int kNameEdit = 1000;
// The three radio buttons share the group id kSpoiled, which is also the first button's id.
constexpr int kSpoiled = 1001;
constexpr int kNormal = 1002;
constexpr int kSinkOrSwim = 1003;

}  // namespace

bool ChooseAndLoadCharacter(GameShell& shell, CharacterRecord& record, int slot) {
  FileDialogSpec spec;
  spec.kind = FileDialogKind::kOpen;
  // `slot` counts from zero, while the title counts from one, so slot 0 reads "Select Character
  // 1".
  spec.title = Format("Select Character %d", slot + 1);
  spec.filter = "Bogwaddle III Character Files (*.c3)|*.c3||";
  spec.defaultExtension = "*.c3";
  spec.overwritePrompt = false;
  const auto path = shell.host().FileDialog(spec);
  // An empty result means the player cancelled the dialog.
  if (!path) {
    shell.Message("File not selected");
    return false;
  }
  const CharacterError error = LoadCharacter(record, *path);
  if (error != kCharacterOk) {
    shell.Message(CharacterLoadMessage(error), MsgButtons::kOk, MsgIcon::kStop);
    return false;
  }
  // Reached only after a successful load; on failure the function returns before these fields are
  // set.
  record.fileName = path->filename().string();
  record.filePath = path->string();
  return true;
}

void CreateNewCharacter(GameShell& shell) {
  DialogModel d(130, "Create New Character");
  d.AddTextEdit(kNameEdit, "&Name", "Unnamed", 32);
  d.AddGroup(0, "&Initial Item Endowment");
  d.AddRadio(kSpoiled, kSpoiled, "Spoiled! (most)", false);
  d.AddRadio(kNormal, kSpoiled, "Normal", true);
  d.AddRadio(kSinkOrSwim, kSpoiled, "Sink Or Swim (fewest)", false);
  d.AddOkCancel();
  // On a cancel no record is built and no file dialog is shown.
  if (shell.host().RunDialog(d) != DialogResult::kOk) return;

  // 1. The new record.
  const int choice = d.CheckedRadio(kSpoiled);
  // Any other result falls to Normal, which is the button checked at the start.
  const Endowment endowment = choice == kSpoiled      ? Endowment::kSpoiled
                              : choice == kSinkOrSwim ? Endowment::kSinkOrSwim
                                                      : Endowment::kNormal;
  CharacterRecord record = NewCharacter(d.Text(kNameEdit), endowment);
  // 2. Where it goes.
  FileDialogSpec spec;
  spec.kind = FileDialogKind::kSave;
  spec.title = "Save Character Filename As";
  spec.filter = "Bogwaddle III Character Files (*.c3)|*.c3|All Files (*.*)|*.*||";
  spec.defaultExtension = "*.C3";
  spec.overwritePrompt = true;
  const auto path = shell.host().FileDialog(spec);
  if (!path) {
    shell.Message("File not selected");
    return;
  }
  // 3. Saved there; the game stays at the main menu either way.
  record.fileName = path->filename().string();
  record.filePath = path->string();
  // A failed save is only reported; the record is local, so it is discarded either way.
  if (SaveCharacter(record, *path) != kCharacterOk) shell.Message("Error saving file, not saved!");
}

}  // namespace b3
