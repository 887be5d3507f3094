/*
 * Keeps controls in a tree in which each control owns its children and holds a plain pointer to
 * its parent, set by Adopt. OwnerForm, FormBounds, Showing, EffectivelyEnabled and GetFont walk up
 * that chain, and Find walks down it. Setters only mark the control for repainting, and the
 * painting code clears the mark with PaintDone. The file also holds the names scripts use for
 * modal results and keys, and the escaping of texts for transcripts.
 */
#include "setup/ui/control.h"

#include <cctype>

#include "setup/base/ansi_text.h"
#include "setup/base/format.h"
#include "setup/ui/application.h"
#include "setup/ui/form.h"

namespace setup::ui {

const char* ModalResultName(ModalResult r) {
  switch (r) {
    case ModalResult::kNone: return "none";
    case ModalResult::kOk: return "ok";
    case ModalResult::kCancel: return "cancel";
    case ModalResult::kAbort: return "abort";
    case ModalResult::kRetry: return "retry";
    case ModalResult::kIgnore: return "ignore";
    case ModalResult::kYes: return "yes";
    case ModalResult::kNo: return "no";
  }
  // Reached only for a value outside the enumerators.
  return "none";
}

// kNone is not in the list, so "none" parses to nullopt; names must match exactly, case included.
std::optional<ModalResult> ParseModalResult(std::string_view name) {
  for (ModalResult r : {ModalResult::kOk, ModalResult::kCancel, ModalResult::kAbort, ModalResult::kRetry,
                        ModalResult::kIgnore, ModalResult::kYes, ModalResult::kNo}) {
    if (name == ModalResultName(r)) return r;
  }
  return std::nullopt;
}

// Names match exactly, case included; kOther has no name and never parses.
std::optional<Key> ParseKey(std::string_view name) {
  static const struct {
    const char* name;
    Key key;
  } kKeys[] = {{"Enter", Key::kEnter},
               {"Escape", Key::kEscape},
               {"F1", Key::kF1},
               {"Tab", Key::kTab},
               {"ShiftTab", Key::kShiftTab},
               {"Space", Key::kSpace},
               {"AltSpace", Key::kAltSpace},
               {"Up", Key::kUp},
               {"Down", Key::kDown},
               {"Left", Key::kLeft},
               {"Right", Key::kRight},
               {"PageUp", Key::kPageUp},
               {"PageDown", Key::kPageDown},
               {"Home", Key::kHome},
               {"End", Key::kEnd}};
  for (const auto& k : kKeys)
    if (name == k.name) return k.key;
  return std::nullopt;
}

std::string EscapeText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default:
        // The cast keeps bytes 0x80 and above, which are Windows-1252 letters, out of the control
        // range, so they pass unchanged to AnsiToUtf8; byte 0x01 becomes "\x01".
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
          out += Format("\\x%02X", static_cast<unsigned char>(c));
        else
          out += c;
    }
  }
  // Escaping runs on the raw bytes first, so each escape is plain ASCII before the conversion.
  return AnsiToUtf8(out);
}

Control::Control(ControlKind kind, std::string name, Rect bounds)
    : kind_(kind), name_(std::move(name)), bounds_(bounds) {}

Control::~Control() = default;

// Returns nullptr for a control with no form above it; the cast relies on kind kForm meaning the
// object is a Form.
Form* Control::OwnerForm() {
  Control* c = this;
  while (c && c->kind_ != ControlKind::kForm) c = c->parent_;
  return static_cast<Form*>(c);
}

const Form* Control::OwnerForm() const { return const_cast<Control*>(this)->OwnerForm(); }

void Control::SetBounds(const Rect& r) {
  bounds_ = r;
  Invalidate();
}

// Adds the offsets of each container between the control and its form, but not the form's own: a
// button at (5,5) in a panel at (10,20) on the form gives (15,25).
Rect Control::FormBounds() const {
  Rect r = bounds_;
  for (const Control* p = parent_; p && p->kind_ != ControlKind::kForm; p = p->parent_)
    r = r.Offset(p->bounds_.left, p->bounds_.top);
  return r;
}

void Control::SetVisible(bool visible) {
  visible_ = visible;
  Invalidate();
}

void Control::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Invalidate();
}

// A control without a parent shows only when it is a form. Under a notebook, only the child at
// PageIndex shows, and an index out of range hides every page.
bool Control::Showing() const {
  if (!visible_) return false;
  if (!parent_) return kind_ == ControlKind::kForm;
  if (parent_->kind_ == ControlKind::kNotebook) {
    const auto& pages = parent_->children_;
    const int index = static_cast<const Notebook*>(parent_)->PageIndex();
    if (index < 0 || index >= static_cast<int>(pages.size()) ||
        pages[static_cast<size_t>(index)].get() != this)
      return false;
  }
  return parent_->Showing();
}

bool Control::EffectivelyEnabled() const {
  for (const Control* c = this; c; c = c->parent_)
    if (!c->enabled_) return false;
  return true;
}

void Control::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  Invalidate();
}

// The first font set on the way up wins; with none set, a default FontSpec is returned.
FontSpec Control::GetFont() const {
  for (const Control* c = this; c; c = c->parent_)
    if (c->font_) return *c->font_;
  return FontSpec{};
}

// Has no effect on a control that lies on no form.
void Control::SetFocus() {
  if (Form* f = OwnerForm()) f->SetActiveControl(this);
}

bool Control::Focused() const {
  const Form* f = OwnerForm();
  return f && f->ActiveControl() == this;
}

void Control::Invalidate() { paintPending_ = true; }

void Control::Click() {
  if (onClick) onClick();
}

// The default for controls that take no script value; `error` may be nullptr.
bool Control::SetScriptValue(const std::string&, std::string* error) {
  if (error) *error = "the control " + name_ + " takes no value";
  return false;
}

bool Control::ScriptDoubleClick(const std::string&, std::string* error) {
  if (error) *error = "the control " + name_ + " takes no double click";
  return false;
}

std::string Control::DescribeCommon() const {
  // Listed in the order of ControlKind, since the kind indexes this table; a new kind needs an
  // entry here.
  static const char* kKinds[] = {"label",    "edit",    "memo",     "button", "checkbox",
                                 "radio",    "listbox", "combobox", "bevel",  "paintbox",
                                 "notebook", "page",    "panel",    "custom", "form"};
  // Reports Showing and EffectivelyEnabled, not the control's own flags.
  std::string s = Format("control %s kind=%s visible=%d enabled=%d", name_.c_str(),
                         kKinds[static_cast<int>(kind_)], Showing() ? 1 : 0, EffectivelyEnabled() ? 1 : 0);
  if (Focused()) s += " focus=1";
  if (!caption_.empty()) s += " caption=\"" + EscapeText(caption_) + "\"";
  return s;
}

std::string Control::Describe() const { return DescribeCommon(); }

// Children keep the order they were added in; Notebook uses that order as the page order.
void Control::Adopt(std::unique_ptr<Control> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
}

// Searches the control itself first and then each child in order, depth first, so with duplicate
// names the first one found wins.
Control* Control::Find(std::string_view name) {
  if (name_ == name) return this;
  for (auto& c : children_)
    if (Control* found = c->Find(name)) return found;
  return nullptr;
}

}  // namespace setup::ui
