/*
 * Gives the standard controls their behaviour on top of Control: how each changes its state, which
 * callback fires, and how script `set` and `dblclick` values are read. Program setters and user
 * actions differ for lists: SetItemIndex fires nothing, while UserSelect fires onClick for a list
 * box and onChange for a combo box. Check boxes and radio buttons fire onClick on any change, and
 * Edit fires onChange whenever its text changes. Bevel and Notebook handle drawing and pages.
 */
#include "setup/ui/controls.h"

#include <algorithm>
#include <cctype>

#include "setup/base/format.h"
#include "setup/ui/form.h"

namespace setup::ui {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Compared without regard to case, so "Yes" is true; anything else, such as "2", gives nullopt.
std::optional<bool> ParseBool(const std::string& v) {
  const std::string l = Lower(v);
  if (l == "1" || l == "true" || l == "yes" || l == "on" || l == "checked") return true;
  if (l == "0" || l == "false" || l == "no" || l == "off" || l == "unchecked") return false;
  return std::nullopt;
}

}  // namespace

std::string Label::Describe() const { return DescribeCommon(); }

// The text is cut to `maxLength_` bytes before the comparison, so a long text that cuts to the
// current one changes nothing and fires no event.
void Edit::SetText(std::string text) {
  if (maxLength_ > 0 && static_cast<int>(text.size()) > maxLength_)
    text.resize(static_cast<size_t>(maxLength_));
  if (text == text_) return;
  text_ = std::move(text);
  Invalidate();
  if (onChange) onChange();
}

// ReadOnly blocks only scripts; the program's own SetText still works.
bool Edit::SetScriptValue(const std::string& value, std::string* error) {
  if (readOnly_) {
    if (error) *error = "the edit box " + Name() + " is read-only";
    return false;
  }
  SetText(value);
  return true;
}

std::string Edit::Describe() const { return DescribeCommon() + " text=\"" + EscapeText(text_) + "\""; }

std::string Memo::Describe() const { return DescribeCommon() + " text=\"" + EscapeText(text_) + "\""; }

void Button::Click() {
  Form* form = OwnerForm();
  // The result is set before onClick runs, so the handler runs after the form already has it. On a
  // control without a form only onClick fires.
  if (modalResult_ != ModalResult::kNone && form) form->SetModalResult(modalResult_);
  Control::Click();
}

// Fires nothing when the state is unchanged; a change by the program fires onClick too.
void CheckBox::SetChecked(bool c) {
  if (c == checked_) return;
  checked_ = c;
  Invalidate();
  if (onClick) onClick();
}

void CheckBox::Click() { SetChecked(!checked_); }

bool CheckBox::SetScriptValue(const std::string& value, std::string* error) {
  const auto b = ParseBool(value);
  if (!b) {
    if (error) *error = "the check box " + Name() + " takes 1 or 0, not \"" + value + "\"";
    return false;
  }
  SetChecked(*b);
  return true;
}

std::string CheckBox::Describe() const { return DescribeCommon() + Format(" checked=%d", checked_ ? 1 : 0); }

void RadioButton::SetChecked(bool c) {
  if (c == checked_) return;
  checked_ = c;
  Invalidate();
  // Unchecking fires nothing and leaves the others alone. Checking clears the other radio buttons
  // with the same parent through their field directly, so they fire no onClick of their own.
  if (!c) return;
  if (Control* parent = Parent()) {
    for (const auto& sibling : parent->Children()) {
      if (sibling.get() != this && sibling->Kind() == ControlKind::kRadioButton) {
        auto* radio = static_cast<RadioButton*>(sibling.get());
        radio->checked_ = false;
        radio->Invalidate();
      }
    }
  }
  if (onClick) onClick();
}

void RadioButton::Click() { SetChecked(true); }

bool RadioButton::SetScriptValue(const std::string& value, std::string* error) {
  const auto b = ParseBool(value);
  // Only a true value is accepted; a radio button is cleared only by checking another one.
  if (!b || !*b) {
    if (error)
      *error = "the radio button " + Name() + " can only be set to 1 (select another one to clear it)";
    return false;
  }
  SetChecked(true);
  return true;
}

std::string RadioButton::Describe() const {
  return DescribeCommon() + Format(" checked=%d", checked_ ? 1 : 0);
}

int ItemList::AddItem(ListItem item) {
  size_t at = items_.size();
  if (sorted_) {
    const std::string key = Lower(item.text);
    // upper_bound on lower-cased texts puts the new item after any equal ones: adding "b" to "A",
    // "B", "c" gives index 2.
    at = static_cast<size_t>(
        std::upper_bound(items_.begin(), items_.end(), key,
                         [](const std::string& k, const ListItem& i) { return k < Lower(i.text); }) -
        items_.begin());
  }
  items_.insert(items_.begin() + static_cast<long>(at), std::move(item));
  // Moves the selection along when the insert lands at or before it, so the same item stays
  // selected; -1 stays -1 because `at` is never negative.
  if (itemIndex_ >= static_cast<int>(at)) ++itemIndex_;
  Invalidate();
  return static_cast<int>(at);
}

void ItemList::ClearItems() {
  items_.clear();
  itemIndex_ = -1;
  Invalidate();
}

void ItemList::SetItemIndex(int i) {
  // An index out of range, not only -1, clears the selection.
  itemIndex_ = (i >= 0 && i < Count()) ? i : -1;
  Invalidate();
}

int ItemList::IndexOf(std::string_view text) const {
  const std::string key = Lower(text);
  // A linear search; the first match without regard to case wins.
  for (int i = 0; i < Count(); ++i)
    if (Lower(ItemText(i)) == key) return i;
  return -1;
}

bool ItemList::SetScriptValue(const std::string& value, std::string* error) {
  const int i = IndexOf(value);
  if (i < 0) {
    if (error) *error = "the list " + Name() + " has no item \"" + value + "\"";
    return false;
  }
  // Goes through UserSelect, so the events fire as for a user's choice.
  UserSelect(i);
  return true;
}

std::string ItemList::Describe() const {
  std::string s = DescribeCommon() + Format(" items=%d index=%d", Count(), itemIndex_);
  if (itemIndex_ >= 0) s += " selected=\"" + EscapeText(ItemText(itemIndex_)) + "\"";
  return s;
}

void ListBox::UserSelect(int i) {
  SetItemIndex(i);
  if (onClick) onClick();
}

void ListBox::UserDoubleClick(int i) {
  SetItemIndex(i);
  if (onDblClick) onDblClick();
}

bool ListBox::ScriptDoubleClick(const std::string& item, std::string* error) {
  int i = ItemIndex();
  // An empty item double-clicks the current selection, and fails when nothing is selected.
  if (!item.empty()) i = IndexOf(item);
  if (i < 0) {
    if (error) *error = "the list " + Name() + " has no item \"" + item + "\"";
    return false;
  }
  UserDoubleClick(i);
  return true;
}

void ComboBox::UserSelect(int i) {
  SetItemIndex(i);
  if (onChange) onChange();
}

void Bevel::Paint(Canvas& canvas) const {
  const Rgb a = lowered_ ? kButtonShadow : kButtonHighlight;
  const Rgb b = lowered_ ? kButtonHighlight : kButtonShadow;
  const int w = canvas.Width(), h = canvas.Height();
  // kBox is a one-pixel Edge. kFrame draws two outlines one pixel apart, the first in `a` and the
  // second in `b`. The line shapes draw two lines at the named side, first `a` and then `b`.
  switch (shape_) {
    case BevelShape::kBox: canvas.Edge(canvas.Bounds(), lowered_, 1); break;
    case BevelShape::kFrame:
      canvas.FrameRect({0, 0, w - 1, h - 1}, a);
      canvas.FrameRect({1, 1, w - 1, h - 1}, b);
      break;
    case BevelShape::kTopLine:
      canvas.HLine(0, w, 0, a);
      canvas.HLine(0, w, 1, b);
      break;
    case BevelShape::kBottomLine:
      canvas.HLine(0, w, h - 2, a);
      canvas.HLine(0, w, h - 1, b);
      break;
    case BevelShape::kLeftLine:
      canvas.VLine(0, 0, h, a);
      canvas.VLine(1, 0, h, b);
      break;
    case BevelShape::kRightLine:
      canvas.VLine(w - 2, 0, h, a);
      canvas.VLine(w - 1, 0, h, b);
      break;
  }
}

Panel& Notebook::AddPage(std::string name) {
  // Each page is sized to the notebook at the time it is added and has kind kPage.
  return Add<Panel>(std::move(name), Rect{0, 0, Width(), Height()}, ControlKind::kPage);
}

void Notebook::SetPageIndex(int i) {
  // No range check: an index out of range shows no page, since Showing checks it.
  pageIndex_ = i;
  Invalidate();
}

std::string Notebook::Describe() const { return DescribeCommon() + Format(" page=%d", pageIndex_); }

}  // namespace setup::ui
