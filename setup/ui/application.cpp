/*
 * Keeps the program's windows and runs its message loops over a backend that supplies input and
 * waits. Forms register themselves; visibility changes keep a bottom-first z order, modal loops
 * push onto a modal stack and pump the backend until the form's modal result is set, and posted
 * messages run from a first-in first-out queue. Every handler goes through Dispatch, which lets
 * ScriptStop through and sends other exceptions to onException. Each loop checks the stop signal
 * before it waits, and key presses pass from the focused control to the form, its default or
 * cancel button, then the main form.
 */
#include "setup/ui/application.h"

#include <algorithm>

#include "setup/ui/stop_signals.h"

namespace setup::ui {

Application::Application(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}

Application::~Application() = default;

void Application::AddForm(Form* f) { forms_.push_back(f); }

// The form is taken out of every list and the main-form slot so no pointer to it remains; the
// backend is told last.
void Application::RemoveForm(Form* f) {
  std::erase(forms_, f);
  std::erase(zOrder_, f);
  std::erase(modalStack_, f);
  if (mainForm_ == f) mainForm_ = nullptr;
  backend_->FormDestroyed(*f);
}

// Erasing first and then appending makes a newly shown form topmost and keeps each form in the
// list once.
void Application::FormVisibilityChanged(Form& f, bool visible) {
  std::erase(zOrder_, &f);
  if (visible) {
    zOrder_.push_back(&f);
    backend_->FormShown(f);
  } else {
    backend_->FormHidden(f);
  }
}

// zOrder_ is stored bottom first, so it is read backwards; the main form is skipped there and
// added at the end if visible: [main, A, B] gives [B, A, main].
std::vector<Form*> Application::ZOrder() const {
  std::vector<Form*> out;
  for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it)
    if (*it != mainForm_) out.push_back(*it);
  if (mainForm_ && mainForm_->Visible()) out.push_back(mainForm_);
  return out;
}

// A hidden form is not raised; a visible one moves to the top and the backend is told as if it
// were shown.
void Application::BringToFront(Form& form) {
  if (!form.Visible()) return;
  std::erase(zOrder_, &form);
  zOrder_.push_back(&form);
  backend_->FormShown(form);
}

// An open message box blocks every form; otherwise only the innermost modal form takes input, or
// any visible form when none is modal.
bool Application::AcceptsInput(const Form& form) const {
  if (!form.Visible() || MessageBoxOpen()) return false;
  return modalStack_.empty() || modalStack_.back() == &form;
}

void Application::Post(std::function<void()> message) { posted_.push_back(std::move(message)); }

// An empty handler does nothing. ScriptStop is rethrown so only main() sees it; other exceptions
// go to onException, or on to the caller when it is unset.
void Application::Dispatch(const std::function<void()>& handler) {
  if (!handler) return;
  try {
    handler();
  } catch (const ScriptStop&) {
    throw;
  } catch (...) {
    if (!onException) throw;
    onException(std::current_exception());
  }
}

bool Application::DispatchPosted() {
  if (posted_.empty()) return false;
  // The message is taken off the queue before it runs, so it may post others without disturbing
  // the queue.
  auto message = std::move(posted_.front());
  posted_.pop_front();
  Dispatch(message);
  return true;
}

void Application::ProcessMessages() {
  ThrowIfStopSignalled();
  // kPoll handles what input is pending without waiting.
  backend_->PumpInput(*this, WaitMode::kPoll, nullptr);
  // Only what was posted before this call: a message that posts another does not keep
  // a long operation here.
  for (size_t n = posted_.size(); n > 0 && !posted_.empty(); --n) DispatchPosted();
}

// Posted messages come before input; the backend waits idle only when the queue is empty.
void Application::Run() {
  while (!terminated_) {
    ThrowIfStopSignalled();
    if (DispatchPosted()) continue;
    backend_->PumpInput(*this, WaitMode::kIdle, nullptr);
  }
}

ModalResult Application::RunModalLoop(Form& form) {
  // The modal result is reset so a value left from an earlier showing does not end the loop at
  // once.
  form.SetModalResult(ModalResult::kNone);
  modalStack_.push_back(&form);
  struct Leave {
    Application& app;
    Form& form;
    ~Leave() {
      // The destructor takes the form off the stack and hides it even when a ScriptStop or other
      // exception leaves the loop; erasing the form by value, not popping, takes this form off
      // wherever it sits.
      std::erase(app.modalStack_, &form);
      form.Hide();
    }
  } leave{*this, form};
  transcript_.Line("modal " + form.Name() + " \"" + EscapeText(form.Caption()) + "\"");
  form.Show();
  while (form.GetModalResult() == ModalResult::kNone && !terminated_) {
    ThrowIfStopSignalled();
    if (DispatchPosted()) continue;
    backend_->PumpInput(*this, WaitMode::kIdle, &form);
  }
  // A loop ended by Terminate, with no result set, answers kCancel.
  const ModalResult result =
      form.GetModalResult() == ModalResult::kNone ? ModalResult::kCancel : form.GetModalResult();
  transcript_.Line("end " + form.Name() + " -> " + ModalResultName(result));
  return result;
}

ModalResult Application::MessageBox(const MessageBoxRequest& request) {
  // A counter rather than a flag, so nested boxes keep input blocked until the outermost closes;
  // Leave restores it on an exception.
  ++messageBoxDepth_;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{messageBoxDepth_};
  const ModalResult answer = backend_->ShowMessageBox(*this, request);
  transcript_.MessageBox(request, answer);
  return answer;
}

// After the wait, posted messages and input are handled as in ProcessMessages, including its stop
// check.
void Application::WaitForInput(uint32_t ms) {
  backend_->WaitForInput(ms);
  ProcessMessages();
}

void Application::Minimize() {
  // Repeated calls do nothing; the handlers run only when the state actually changes.
  if (minimized_) return;
  minimized_ = true;
  if (onMinimize) Dispatch(onMinimize);
}

void Application::Restore() {
  if (!minimized_) return;
  minimized_ = false;
  if (onRestore) Dispatch(onRestore);
}

namespace {

// A button, check box or radio button that takes the focus and input.
bool Pressable(const Control* c) {
  return c && c->Showing() && c->EffectivelyEnabled() &&
         (c->Kind() == ControlKind::kButton || c->Kind() == ControlKind::kCheckBox ||
          c->Kind() == ControlKind::kRadioButton);
}

bool IsArrow(Key key) {
  return key == Key::kUp || key == Key::kDown || key == Key::kLeft || key == Key::kRight ||
         key == Key::kHome || key == Key::kEnd || key == Key::kPageUp || key == Key::kPageDown;
}

// The arrows and paging keys in a list: the selection moves by the user's hand, as a click
// would move it. Returns the new line or -1 when it stays.
int MovedSelection(const ItemList& list, Key key) {
  if (list.Count() == 0) return -1;
  // The page is the visible lines less one, at least 1: height 100 with items 16 high gives 100 /
  // 16 - 1 = 5; the inner max avoids dividing by zero.
  const int page = std::max(1, list.Height() / std::max(1, list.ItemHeight()) - 1);
  const int from = list.ItemIndex();
  int to = from;
  switch (key) {
    case Key::kUp:
    case Key::kLeft: to = from - 1; break;
    case Key::kDown:
    case Key::kRight: to = from + 1; break;
    case Key::kHome: to = 0; break;
    case Key::kEnd: to = list.Count() - 1; break;
    case Key::kPageUp: to = from - page; break;
    case Key::kPageDown: to = from + page; break;
    default: break;
  }
  to = std::clamp(to, 0, list.Count() - 1);
  return to == from ? -1 : to;
}

// The arrows among buttons and boxes: on to the next control (the next radio button of
// its group, which it selects), as the keyboard goes round a dialog.
void ArrowAmongButtons(Application& app, Form& form, Control& focused, Key key) {
  // Only the four arrows act here; Home, End and the paging keys return without effect.
  const bool back = key == Key::kUp || key == Key::kLeft;
  if (key != Key::kUp && key != Key::kDown && key != Key::kLeft && key != Key::kRight) return;
  // The group is the showing, enabled radio buttons under the same parent, and the move wraps:
  // three buttons, Up from index 0 gives (0 + 3 - 1) % 3 = 2.
  if (focused.Kind() == ControlKind::kRadioButton && focused.Parent()) {
    std::vector<Control*> group;
    for (const auto& c : focused.Parent()->Children())
      if (c->Kind() == ControlKind::kRadioButton && c->Showing() && c->EffectivelyEnabled())
        group.push_back(c.get());
    const auto at = std::find(group.begin(), group.end(), &focused);
    if (group.size() > 1 && at != group.end()) {
      const size_t i = static_cast<size_t>(at - group.begin());
      Control* next = group[back ? (i + group.size() - 1) % group.size() : (i + 1) % group.size()];
      next->SetFocus();
      // The new button is clicked through Dispatch so selecting it runs its handlers as a mouse
      // click would.
      app.Dispatch([next] { next->Click(); });
      return;
    }
  }
  // Other controls, and a radio button alone in its group, follow the form's tab order.
  if (Control* next = form.NextTabStop(&focused, back)) next->SetFocus();
}

}  // namespace

bool Application::AccessKey(Form& form, char letter) {
  Control* target = form.AccessKeyTarget(letter);
  // Without a target the key is not consumed, so the caller can use it elsewhere.
  if (!target) return false;
  target->SetFocus();
  // A label's target only takes the focus; buttons and boxes are also clicked.
  if (Pressable(target)) Dispatch([target] { target->Click(); });
  return true;
}

void Application::KeyDown(Form& form, Key key) {
  if (key == Key::kTab || key == Key::kShiftTab) {
    if (Control* next = form.NextTabStop(form.ActiveControl(), key == Key::kShiftTab)) next->SetFocus();
    return;
  }
  Control* focused = form.ActiveControl();
  // Space never presses a control on the main form.
  if (key == Key::kSpace && Pressable(focused) && &form != mainForm_)
    return Dispatch([focused] { focused->Click(); });
  // Enter presses only a focused button, not a check box or radio button.
  if (key == Key::kEnter && focused && focused->Kind() == ControlKind::kButton && Pressable(focused))
    return Dispatch([focused] { focused->Click(); });
  if (IsArrow(key) && focused && focused->Showing() && focused->EffectivelyEnabled()) {
    // A focused list keeps every arrow and paging key, even when the selection cannot move.
    if (auto* list = dynamic_cast<ItemList*>(focused)) {
      const int to = MovedSelection(*list, key);
      if (to >= 0) Dispatch([list, to] { list->UserSelect(to); });
      return;
    }
    if (Pressable(focused)) return ArrowAmongButtons(*this, form, *focused, key);
  }
  // A custom control sees the key first; `used` stays false if it declines or its handler throws,
  // so the key falls through.
  if (auto* custom = dynamic_cast<CustomControl*>(form.ActiveControl())) {
    bool used = false;
    Dispatch([&] { used = custom->KeyDown(key); });
    if (used) return;
  }
  bool used = false;
  if (form.onKeyDown) Dispatch([&] { used = form.onKeyDown(key); });
  if (used) return;
  // Unused Enter goes to the default button; unused Escape goes to the cancel button, else closes
  // a non-main form that has a close box.
  if (key == Key::kEnter) {
    if (Button* b = form.DefaultButton()) return Dispatch([b] { b->Click(); });
  } else if (key == Key::kEscape) {
    if (Button* b = form.CancelButton()) return Dispatch([b] { b->Click(); });
    if (&form != mainForm_ && form.HasCloseBox()) return Dispatch([&form] { form.Close(); });
  }
  // Keys still unused on another form reach the main form's handler, whose answer is ignored.
  if (&form != mainForm_ && mainForm_ && mainForm_->onKeyDown) Dispatch([&] { mainForm_->onKeyDown(key); });
}

// With no onCommand handler the command is dropped.
void Application::Command(Form& form, int command) {
  if (form.onCommand) Dispatch([&] { form.onCommand(command); });
}

}  // namespace setup::ui
