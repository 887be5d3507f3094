#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/platform/host.h"
#include "game/platform/text.h"

namespace b3 {

// Dialogs are data. A rule builds a DialogModel with its controls under the game's
// control identifiers, runs it with Host::RunDialog and reads the values back:
//
//   DialogModel d(131, "Type of Fishing Session");
//   d.AddRadio(1005, 1005, "\"Relaxing\" (1 player)", true);
//   d.AddRadio(1006, 1005, "Tournament (1-4 players)", false);
//   d.AddOkCancel();
//   if (host.RunDialog(d) == DialogResult::kOk && d.Checked(1005)) ...
//
// Both backends follow the framework's rules through Press(): OK validates every edit
// (a value out of range or not a number shows "Please enter an integer between %1 and
// %2." or "Please enter a number between %1 and %2." and keeps the dialog open), Cancel
// closes without validation, and any other button runs its action.

constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

enum class ControlKind { kStatic, kGroup, kEdit, kRadio, kCheck, kList, kButton };
enum class EditKind { kText, kInteger, kNumber };

// Where a window with a screen behind it opens: in the middle of the game window, or at
// its bottom edge and compact (a list shows a few lines and scrolls), so that the screen
// it belongs to stays readable.
enum class DialogPlacement { kCentre, kBottom };

// What a button's action asks of the dialog.
enum class ButtonOutcome { kStay, kCloseOk, kCloseCancel };

class DialogModel;
using ButtonAction = std::function<ButtonOutcome(DialogModel& dialog, Host& host)>;

struct Control {
  int id = 0;
  ControlKind kind = ControlKind::kStatic;
  int page = 0;      // index of the property-sheet page it is on
  std::string text;  // static text, group caption, check/radio/button text, edit label ("&" = access key)
  bool newColumn = false;  // begins the page's second column (a dialog too tall for one)

  // Edit: the text as typed; integer and number edits are range-checked on OK.
  EditKind editKind = EditKind::kText;
  std::string value;
  double min = 0;
  double max = 0;
  int maxLength = 0;  // characters that may be typed, 0 = no limit
  bool readOnly = false;
  bool spin = false;  // up/down arrows beside it (integer edits)

  // Radio button and check box. Radio buttons with the same group number form one group.
  bool checked = false;
  int group = 0;

  // List: its lines and the selected indexes (several with `multiple`).
  std::vector<std::string> items;
  bool multiple = false;
  std::vector<int> selected;

  // Button: run on press. OK and Cancel need none.
  ButtonAction action;
};

struct DialogPage {
  int id = 0;
  std::string caption;
};

class DialogModel {
 public:
  DialogModel(int id, std::string caption);

  int Id() const { return id_; }
  const std::string& Caption() const { return caption_; }
  // The dialog's font (the item list of the store uses Courier New 8).
  Font font = Font::Default();
  DialogPlacement placement = DialogPlacement::kCentre;

  // A property sheet: each AddPage starts a page; the controls added after it are on it.
  // A dialog without pages has one page of its own.
  void AddPage(int id, std::string caption);
  const std::vector<DialogPage>& Pages() const { return pages_; }
  bool IsPropertySheet() const { return sheet_; }

  Control& AddStatic(int id, std::string text);
  Control& AddGroup(int id, std::string text);
  Control& AddTextEdit(int id, std::string label, std::string value, int maxLength);
  Control& AddIntegerEdit(int id, std::string label, int value, int min, int max);
  Control& AddNumberEdit(int id, std::string label, double value, double min, double max);
  Control& AddRadio(int id, int group, std::string text, bool checked);
  Control& AddCheck(int id, std::string text, bool checked);
  Control& AddList(int id, std::vector<std::string> items, bool multiple);
  Control& AddButton(int id, std::string text, ButtonAction action = {});
  // "Allow All" and "Disallow All" buttons that select every line of list `list`, or none.
  void AddAllowAllButtons(int list, int allowAll, int disallowAll);
  void AddOk();
  void AddOkCancel();

  std::vector<Control>& Controls() { return controls_; }
  const std::vector<Control>& Controls() const { return controls_; }
  Control* Find(int id);
  const Control* Find(int id) const;

  // Values. Integer/Number read an edit as typed (0 when it does not parse).
  std::string Text(int id) const;
  int Integer(int id) const;
  double Number(int id) const;
  bool Checked(int id) const;
  // The id of the checked radio button of a group, 0 when none is.
  int CheckedRadio(int group) const;
  // The first selected index of a list, -1 when nothing is selected.
  int Selection(int id) const;
  std::vector<int> Selections(int id) const;

  void SetText(int id, std::string value);
  void SetChecked(int id, bool checked);  // checking a radio button unchecks its group
  void SetSelection(int id, int index);   // -1: nothing
  void SetSelections(int id, std::vector<int> indexes);

  // The framework's range check of the edits on one page (or all pages): the message of
  // the first edit that fails, nothing when all pass.
  std::optional<std::string> ValidatePage(int page) const;
  std::optional<std::string> Validate() const;
  // Validates and shows the message, if any, in a message box. True when valid.
  bool ValidateAndReport(Host& host, int page) const;

  // Presses a button: OK validates every page and closes with OK, Cancel closes, other
  // buttons run their action. Returns what happens to the dialog.
  ButtonOutcome Press(Host& host, int id);

  // The control that failed the last validation (the backends put the focus there).
  int FailedControl() const { return failed_; }

 private:
  Control& Add(Control c);

  int id_;
  std::string caption_;
  bool sheet_ = false;
  std::vector<DialogPage> pages_;
  std::vector<Control> controls_;
  mutable int failed_ = 0;
};

// The framework's numbers in edits and messages: integers in decimal, numbers as %g with
// six significant digits ("0.1", "4", "65").
std::string FormatDialogNumber(double value);
// Parses a whole edit text ("  12 " yes, "12x" no).
std::optional<long> ParseDialogInteger(const std::string& text);
std::optional<double> ParseDialogNumber(const std::string& text);

// The caption of the game's message boxes.
inline constexpr const char* kGameCaption = "Bogwaddle III";

}  // namespace b3
