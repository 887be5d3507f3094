#include "setup/ui/application.h"

#include <algorithm>

#include "setup/ui/stop_signals.h"

namespace setup::ui {

Application::Application(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}

Application::~Application() = default;

void Application::AddForm(Form* f) { forms_.push_back(f); }

void Application::RemoveForm(Form* f) {
  std::erase(forms_, f);
  std::erase(zOrder_, f);
  std::erase(modalStack_, f);
  if (mainForm_ == f) mainForm_ = nullptr;
  backend_->FormDestroyed(*f);
}

void Application::FormVisibilityChanged(Form& f, bool visible) {
  std::erase(zOrder_, &f);
  if (visible) {
    zOrder_.push_back(&f);
    backend_->FormShown(f);
  } else {
    backend_->FormHidden(f);
  }
}

std::vector<Form*> Application::ZOrder() const {
  std::vector<Form*> out;
  for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it)
    if (*it != mainForm_) out.push_back(*it);
  if (mainForm_ && mainForm_->Visible()) out.push_back(mainForm_);
  return out;
}

void Application::BringToFront(Form& form) {
  if (!form.Visible()) return;
  std::erase(zOrder_, &form);
  zOrder_.push_back(&form);
  backend_->FormShown(form);
}

bool Application::AcceptsInput(const Form& form) const {
  if (!form.Visible() || MessageBoxOpen()) return false;
  return modalStack_.empty() || modalStack_.back() == &form;
}

void Application::Post(std::function<void()> message) { posted_.push_back(std::move(message)); }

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
  auto message = std::move(posted_.front());
  posted_.pop_front();
  Dispatch(message);
  return true;
}

void Application::ProcessMessages() {
  ThrowIfStopSignalled();
  backend_->PumpInput(*this, WaitMode::kPoll, nullptr);
  // Only what was posted before this call: a message that posts another does not keep
  // a long operation here.
  for (size_t n = posted_.size(); n > 0 && !posted_.empty(); --n) DispatchPosted();
}

void Application::Run() {
  while (!terminated_) {
    ThrowIfStopSignalled();
    if (DispatchPosted()) continue;
    backend_->PumpInput(*this, WaitMode::kIdle, nullptr);
  }
}

ModalResult Application::RunModalLoop(Form& form) {
  form.SetModalResult(ModalResult::kNone);
  modalStack_.push_back(&form);
  struct Leave {
    Application& app;
    Form& form;
    ~Leave() {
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
  const ModalResult result =
      form.GetModalResult() == ModalResult::kNone ? ModalResult::kCancel : form.GetModalResult();
  transcript_.Line("end " + form.Name() + " -> " + ModalResultName(result));
  return result;
}

ModalResult Application::MessageBox(const MessageBoxRequest& request) {
  ++messageBoxDepth_;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{messageBoxDepth_};
  const ModalResult answer = backend_->ShowMessageBox(*this, request);
  transcript_.MessageBox(request, answer);
  return answer;
}

void Application::WaitForInput(uint32_t ms) {
  backend_->WaitForInput(ms);
  ProcessMessages();
}

void Application::Minimize() {
  if (minimized_) return;
  minimized_ = true;
  if (onMinimize) Dispatch(onMinimize);
}

void Application::Restore() {
  if (!minimized_) return;
  minimized_ = false;
  if (onRestore) Dispatch(onRestore);
}

void Application::KeyDown(Form& form, Key key) {
  if (auto* custom = dynamic_cast<CustomControl*>(form.ActiveControl())) {
    bool used = false;
    Dispatch([&] { used = custom->KeyDown(key); });
    if (used) return;
  }
  bool used = false;
  if (form.onKeyDown) Dispatch([&] { used = form.onKeyDown(key); });
  if (used) return;
  if (key == Key::kEnter) {
    if (Button* b = form.DefaultButton()) return Dispatch([b] { b->Click(); });
  } else if (key == Key::kEscape) {
    if (Button* b = form.CancelButton()) return Dispatch([b] { b->Click(); });
    if (&form != mainForm_ && form.HasCloseBox()) return Dispatch([&form] { form.Close(); });
  }
  if (&form != mainForm_ && mainForm_ && mainForm_->onKeyDown) Dispatch([&] { mainForm_->onKeyDown(key); });
}

void Application::Command(Form& form, int command) {
  if (form.onCommand) Dispatch([&] { form.onCommand(command); });
}

}  // namespace setup::ui
