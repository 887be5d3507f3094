/*
 * Holds a dialog as plain data and applies the framework's rules to it. Pages are kept in a list,
 * and each control is stamped with the index of the page it was added on. Builders append a
 * control and return a reference the caller may adjust. Setters find a control by id and keep
 * lists and radio groups consistent. ValidatePage parses integer and number edits and records the
 * failing id for the backends, and Press routes every button: its own action first, then the
 * built-in handling of Cancel and OK.
 */
#include "game/platform/dialog.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "game/base/format.h"

namespace b3 {

namespace {

// Strips only spaces and tabs; text that is all blanks gives an empty string, which the parsers
// refuse.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

std::string ReplaceAll(std::string s, const std::string& what, const std::string& with) {
  // The search resumes after the inserted text, so a replacement that contains `what` is not
  // replaced again.
  for (size_t pos = s.find(what); pos != std::string::npos; pos = s.find(what, pos + with.size()))
    s.replace(pos, what.size(), with);
  return s;
}

std::string RangeMessage(const char* pattern, const std::string& lo, const std::string& hi) {
  // Example: "between %1 and %2" with "0" and "99" gives "between 0 and 99".
  return ReplaceAll(ReplaceAll(pattern, "%1", lo), "%2", hi);
}

// The framework's check of one edit, as done when its data is exchanged.
std::optional<std::string> CheckEdit(const Control& c) {
  // Read-only edits and all non-edit controls pass; plain text edits pass too, as only integer and
  // number kinds are checked.
  if (c.kind != ControlKind::kEdit || c.readOnly) return std::nullopt;
  if (c.editKind == EditKind::kInteger) {
    const auto v = ParseDialogInteger(c.value);
    // Bounds are stored as doubles and compared as long. Text that does not parse fails like a
    // value out of range, so "abc" in a 1..10 edit gives "Please enter an integer between 1 and
    // 10.".
    if (!v || *v < static_cast<long>(c.min) || *v > static_cast<long>(c.max))
      return RangeMessage("Please enter an integer between %1 and %2.",
                          Format("%ld", static_cast<long>(c.min)), Format("%ld", static_cast<long>(c.max)));
  } else if (c.editKind == EditKind::kNumber) {
    // Number fields hold single-precision values; compare them as such.
    const auto v = ParseDialogNumber(c.value);
    // Both sides are rounded to float, so 0.1000000001 against a max of 0.1 becomes the same float
    // and passes.
    if (!v || static_cast<float>(*v) < static_cast<float>(c.min) ||
        static_cast<float>(*v) > static_cast<float>(c.max))
      return RangeMessage("Please enter a number between %1 and %2.", FormatDialogNumber(c.min),
                          FormatDialogNumber(c.max));
  }
  return std::nullopt;
}

}  // namespace

// Example: 0.1 gives "0.1", 65 gives "65" and 1234567 gives "1.23457e+06".
std::string FormatDialogNumber(double value) { return Format("%.6g", value); }

std::optional<long> ParseDialogInteger(const std::string& text) {
  const std::string t = Trim(text);
  if (t.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(t.c_str(), &end, 10);
  // strtol skips leading blanks itself, and Trim has removed the trailing ones, so the end pointer
  // must reach the very end ("12x" stops early). Overflow sets errno and is refused rather than
  // clamped.
  if (errno != 0 || end != t.c_str() + t.size()) return std::nullopt;
  return v;
}

std::optional<double> ParseDialogNumber(const std::string& text) {
  const std::string t = Trim(text);
  if (t.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // v != v holds only for NaN, so "nan" is refused; an infinity parses and is left to the range
  // check.
  if (errno != 0 || end != t.c_str() + t.size() || v != v) return std::nullopt;
  return v;
}

DialogModel::DialogModel(int id, std::string caption) : id_(id), caption_(std::move(caption)) {
  // A plain dialog starts with one unnamed page carrying its own id, so controls added before any
  // AddPage are on page 0.
  pages_.push_back({id, ""});
}

void DialogModel::AddPage(int id, std::string caption) {
  // The first AddPage drops that implicit page, so page 0 becomes the first added page. Controls
  // added earlier keep index 0 and so join it.
  if (!sheet_) {
    sheet_ = true;
    pages_.clear();
  }
  pages_.push_back({id, std::move(caption)});
}

Control& DialogModel::Add(Control c) {
  // The control goes on the last page added so far, so the order of AddPage and Add calls decides
  // placement.
  c.page = static_cast<int>(pages_.size()) - 1;
  controls_.push_back(std::move(c));
  // The reference points into controls_, so the next Add may invalidate it when the vector grows.
  return controls_.back();
}

Control& DialogModel::AddStatic(int id, std::string text) {
  Control c;
  c.id = id;
  c.kind = ControlKind::kStatic;
  c.text = std::move(text);
  return Add(std::move(c));
}

Control& DialogModel::AddGroup(int id, std::string text) {
  Control c;
  c.id = id;
  c.kind = ControlKind::kGroup;
  c.text = std::move(text);
  return Add(std::move(c));
}

Control& DialogModel::AddTextEdit(int id, std::string label, std::string value, int maxLength) {
  Control c;
  c.id = id;
  c.kind = ControlKind::kEdit;
  c.text = std::move(label);
  c.value = std::move(value);
  c.maxLength = maxLength;
  return Add(std::move(c));
}

Control& DialogModel::AddIntegerEdit(int id, std::string label, int value, int min, int max) {
  // The range is checked only at validation, so a starting value outside min..max is kept as
  // given.
  Control& c = AddTextEdit(id, std::move(label), Format("%d", value), 0);
  c.editKind = EditKind::kInteger;
  c.min = min;
  c.max = max;
  return c;
}

Control& DialogModel::AddNumberEdit(int id, std::string label, double value, double min, double max) {
  Control& c = AddTextEdit(id, std::move(label), FormatDialogNumber(value), 0);
  c.editKind = EditKind::kNumber;
  c.min = min;
  c.max = max;
  return c;
}

Control& DialogModel::AddRadio(int id, int group, std::string text, bool checked) {
  Control c;
  c.id = id;
  c.kind = ControlKind::kRadio;
  c.group = group;
  c.text = std::move(text);
  Control& added = Add(std::move(c));
  const int addedId = added.id;
  // Checking through SetChecked unchecks any radio of the same group already checked, so the last
  // radio added as checked wins.
  if (checked) SetChecked(addedId, true);
  return *Find(addedId);
}

Control& DialogModel::AddCheck(int id, std::string text, bool checked) {
  Control c;
  c.id = id;
  c.kind = ControlKind::kCheck;
  c.text = std::move(text);
  c.checked = checked;
  return Add(std::move(c));
}

Control& DialogModel::AddList(int id, std::vector<std::string> items, bool multiple) {
  Control c;
  c.id = id;
  c.kind = ControlKind::kList;
  c.items = std::move(items);
  c.multiple = multiple;
  return Add(std::move(c));
}

Control& DialogModel::AddButton(int id, std::string text, ButtonAction action) {
  Control c;
  c.id = id;
  c.kind = ControlKind::kButton;
  c.text = std::move(text);
  c.action = std::move(action);
  return Add(std::move(c));
}

void DialogModel::AddAllowAllButtons(int list, int allowAll, int disallowAll) {
  AddButton(allowAll, "Allow All", [list](DialogModel& dialog, Host&) {
    // The list is looked up when the button is pressed, so every item it then has is selected; a
    // missing list gives an empty selection.
    std::vector<int> all(dialog.Find(list) ? dialog.Find(list)->items.size() : 0);
    for (size_t k = 0; k < all.size(); ++k) all[k] = static_cast<int>(k);
    dialog.SetSelections(list, all);
    return ButtonOutcome::kStay;
  });
  AddButton(disallowAll, "Disallow All", [list](DialogModel& dialog, Host&) {
    dialog.SetSelections(list, {});
    return ButtonOutcome::kStay;
  });
}

// OK and Cancel get no action, so Press handles them by their id.
void DialogModel::AddOk() { AddButton(kIdOk, "OK"); }

void DialogModel::AddOkCancel() {
  AddButton(kIdOk, "OK");
  AddButton(kIdCancel, "Cancel");
}

Control* DialogModel::Find(int id) {
  for (auto& c : controls_)
    if (c.id == id) return &c;
  return nullptr;
}

// The non-const search only reads, so the const version reuses it.
const Control* DialogModel::Find(int id) const { return const_cast<DialogModel*>(this)->Find(id); }

std::string DialogModel::Text(int id) const {
  const Control* c = Find(id);
  return c ? c->value : std::string();
}

int DialogModel::Integer(int id) const {
  // A missing control or text that does not parse gives 0, the same as a typed 0.
  const auto v = ParseDialogInteger(Text(id));
  return v ? static_cast<int>(*v) : 0;
}

double DialogModel::Number(int id) const {
  const auto v = ParseDialogNumber(Text(id));
  return v ? *v : 0.0;
}

bool DialogModel::Checked(int id) const {
  const Control* c = Find(id);
  return c && c->checked;
}

int DialogModel::CheckedRadio(int group) const {
  for (const auto& c : controls_)
    if (c.kind == ControlKind::kRadio && c.group == group && c.checked) return c.id;
  return 0;
}

int DialogModel::Selection(int id) const {
  const Control* c = Find(id);
  return c && !c->selected.empty() ? c->selected.front() : -1;
}

std::vector<int> DialogModel::Selections(int id) const {
  const Control* c = Find(id);
  return c ? c->selected : std::vector<int>{};
}

void DialogModel::SetText(int id, std::string value) {
  if (Control* c = Find(id)) {
    // Example: "abcdef" with maxLength 4 is cut to "abcd"; a maxLength of 0 sets no limit.
    if (c->maxLength > 0 && static_cast<int>(value.size()) > c->maxLength) value.resize(c->maxLength);
    c->value = std::move(value);
  }
}

void DialogModel::SetChecked(int id, bool checked) {
  Control* c = Find(id);
  if (!c) return;
  // Unchecking a radio touches only that radio, so a group can end with none checked.
  if (c->kind == ControlKind::kRadio && checked) {
    const int group = c->group;
    for (auto& other : controls_)
      if (other.kind == ControlKind::kRadio && other.group == group) other.checked = false;
  }
  c->checked = checked;
}

void DialogModel::SetSelection(int id, int index) {
  if (Control* c = Find(id)) {
    c->selected.clear();
    // An index out of range, including -1, just leaves the selection empty.
    if (index >= 0 && index < static_cast<int>(c->items.size())) c->selected.push_back(index);
  }
}

void DialogModel::SetSelections(int id, std::vector<int> indexes) {
  Control* c = Find(id);
  if (!c) return;
  c->selected.clear();
  // Invalid indexes are dropped and duplicates kept once, and a single-selection list keeps only
  // the last valid index. Example on a three-item list: {2, 0, 2, 5} gives {0, 2} with multiple
  // set, and {2} without.
  for (int i : indexes) {
    if (i < 0 || i >= static_cast<int>(c->items.size())) continue;
    if (!c->multiple) c->selected.clear();
    bool present = false;
    for (int s : c->selected) present |= s == i;
    if (!present) c->selected.push_back(i);
  }
  std::sort(c->selected.begin(), c->selected.end());
}

std::optional<std::string> DialogModel::ValidatePage(int page) const {
  for (const auto& c : controls_) {
    if (c.page != page) continue;
    if (auto message = CheckEdit(c)) {
      // failed_ is mutable so a const check can record the failing control; passing resets it to
      // 0, so it reflects only the latest call.
      failed_ = c.id;
      return message;
    }
  }
  failed_ = 0;
  return std::nullopt;
}

std::optional<std::string> DialogModel::Validate() const {
  // Pages are checked in order, so the message comes from the first failing page. failed_ is left
  // at that page's control, or at 0 when every page passes.
  for (int page = 0; page < static_cast<int>(pages_.size()); ++page)
    if (auto message = ValidatePage(page)) return message;
  return std::nullopt;
}

bool DialogModel::ValidateAndReport(Host& host, int page) const {
  const auto message = ValidatePage(page);
  if (!message) return true;
  host.MessageBox(*message, kGameCaption, MsgButtons::kOk, MsgIcon::kExclamation);
  return false;
}

ButtonOutcome DialogModel::Press(Host& host, int id) {
  Control* c = Find(id);
  // A button with an action runs it even when its id is kIdOk or kIdCancel, in place of the
  // built-in handling.
  if (c && c->kind == ControlKind::kButton && c->action) {
    // The action may add to the model; keep a copy of it while it runs.
    ButtonAction action = c->action;
    return action(*this, host);
  }
  if (id == kIdCancel) return ButtonOutcome::kCloseCancel;
  if (id == kIdOk) {
    // OK checks every page, not only the one shown, and stays open on the first failure.
    if (auto message = Validate()) {
      host.MessageBox(*message, kGameCaption, MsgButtons::kOk, MsgIcon::kExclamation);
      return ButtonOutcome::kStay;
    }
    return ButtonOutcome::kCloseOk;
  }
  // An unknown id, or a button without an action, leaves the dialog open.
  return ButtonOutcome::kStay;
}

}  // namespace b3
