/*
 * Implements the top-level window. A form registers with its Application while it lives, reports
 * each visibility change to it, and hands modal runs to the application's loop. Keyboard helpers
 * walk the showing controls depth-first in the order they were made. That walk decides tab order,
 * access-key targets and the default and cancel buttons.
 */
#include "setup/ui/form.h"

#include <algorithm>

#include "setup/base/format.h"
#include "setup/ui/application.h"

namespace setup::ui {

namespace {

template <class Pred>
Button* FindButton(Control& c, Pred pred) {
  for (const auto& child : c.Children()) {
    if (child->Kind() == ControlKind::kButton && child->Showing() && child->EffectivelyEnabled() &&
        pred(static_cast<Button&>(*child)))
      return static_cast<Button*>(child.get());
    if (Button* b = FindButton(*child, pred)) return b;
  }
  return nullptr;
}

// Every showing control of the form in the order they were made (containers before
// what they hold).
void Walk(const Control& c, std::vector<Control*>& out) {
  for (const auto& child : c.Children()) {
    if (!child->Showing()) continue;
    out.push_back(child.get());
    Walk(*child, out);
  }
}

bool TakesFocus(const Control& c) { return c.TabStop() && c.Showing() && c.EffectivelyEnabled(); }

}  // namespace

Form::Form(Application& app, std::string name, int clientWidth, int clientHeight, Form* owner)
    : Control(ControlKind::kForm, std::move(name), Rect{0, 0, clientWidth, clientHeight}),
      app_(app),
      owner_(owner) {
  // Calls the base directly so construction neither notifies the application, which has not yet
  // registered this form, nor fires onShow.
  Control::SetVisible(false);
  app_.AddForm(this);
}

Form::~Form() { app_.RemoveForm(this); }

void Form::SetClientSize(int w, int h) { SetBounds({Bounds().left, Bounds().top, w, h}); }

void Form::Show() { SetVisible(true); }
void Form::Hide() { SetVisible(false); }

void Form::SetVisible(bool visible) {
  // The early return means repeated Show calls neither notify the application again nor rerun
  // onShow.
  if (visible == Visible()) return;
  Control::SetVisible(visible);
  app_.FormVisibilityChanged(*this, visible);
  if (visible && onShow) onShow();
}

ModalResult Form::ShowModal() {
  modal_ = true;
  // The guard clears modal_ however RunModalLoop returns, including by an exception.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{modal_};
  return app_.RunModalLoop(*this);
}

bool Form::Close() {
  if (onCloseQuery && !onCloseQuery()) return false;
  // A modal form only gets its result here; the modal loop is what ends it.
  if (modal_)
    SetModalResult(ModalResult::kCancel);
  else
    Hide();
  if (onClose) onClose();
  return true;
}

void Form::SetActiveControl(Control* c) {
  activeControl_ = c;
  // The request flag stays set until TakeFocusRequest reads it.
  focusRequest_ = true;
}

Button* Form::DefaultButton() {
  return FindButton(*this, [](Button& b) { return b.IsDefault(); });
}

Button* Form::CancelButton() {
  return FindButton(*this, [](Button& b) { return b.IsCancel(); });
}

// With stops [list, back, next, edit] and from = edit (index 3), forward gives (3 + 1) % 4 = 0,
// the list. Backward from the list gives (0 + 3) % 4 = 3, the edit. An unknown from yields the
// first stop, or the last when going backward.
Control* Form::NextTabStop(const Control* from, bool backward) const {
  std::vector<Control*> all;
  Walk(*this, all);
  std::vector<Control*> stops;
  for (Control* c : all)
    if (TakesFocus(*c)) stops.push_back(c);
  if (stops.empty()) return nullptr;
  const auto at = std::find(stops.begin(), stops.end(), from);
  if (at == stops.end()) return backward ? stops.back() : stops.front();
  const size_t i = static_cast<size_t>(at - stops.begin());
  return stops[backward ? (i + stops.size() - 1) % stops.size() : (i + 1) % stops.size()];
}

// The first enabled match in walk order wins. A label counts only when it shows its accelerator,
// and it hands the focus to the next focusable control in the walk, even one in another container.
Control* Form::AccessKeyTarget(char letter) const {
  if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  std::vector<Control*> all;
  Walk(*this, all);
  for (size_t i = 0; i < all.size(); ++i) {
    Control* c = all[i];
    if (!c->EffectivelyEnabled() || AccessLetter(c->Caption()) != letter) continue;
    switch (c->Kind()) {
      case ControlKind::kButton:
      case ControlKind::kCheckBox:
      case ControlKind::kRadioButton: return c;
      case ControlKind::kLabel:
        if (!static_cast<const Label*>(c)->ShowAccelChar()) break;
        for (size_t j = i + 1; j < all.size(); ++j)
          if (TakesFocus(*all[j])) return all[j];
        break;
      default: break;
    }
  }
  return nullptr;
}

std::string Form::Describe() const {
  return Format("form %s visible=%d modal=%d caption=\"%s\"", Name().c_str(), Visible() ? 1 : 0,
                modal_ ? 1 : 0, EscapeText(Caption()).c_str());
}

}  // namespace setup::ui
