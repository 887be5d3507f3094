/*
 * Runs the full-screen background window of setup, paints its gradient with the application name
 * and notice, and drives the step machine. Each step message completes the current step (reading
 * wizard choices, running the run entries, or acting on the finished page) and then starts the
 * next one (wizard, install callback, finished page, close). Close requests pass through
 * CloseQuery, which weighs closeAccepted_, busy_ and step_ to allow the close, send it to the
 * progress window, or ask the user. Application minimise and restore hooks hide and re-show owned
 * child forms, so the constructor installs them and the destructor clears them.
 */
#include "setup/steps/main_form.h"

#include <algorithm>

#include "setup/base/format.h"
#include "setup/core/exit_codes.h"
#include "setup/core/expand_constants.h"
#include "setup/core/msg_box.h"
#include "setup/core/run_program.h"
#include "setup/system/system.h"
#include "setup/ui/application.h"
#include "setup/ui/font.h"

namespace setup {

namespace {

constexpr const char* kAboutCredit = "Copyright (C) 1997-1999 the Quorvel Setup authors";
constexpr const char* kHomePage = "https://quorvel.example/setup/";

// The search resumes just after the inserted value, so a value containing the tag is not expanded
// again: tag "[name]" with value "x[name]" turns "[name]" into "x[name]" and stops.
std::string ReplaceAll(std::string text, const std::string& tag, const std::string& value) {
  for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + value.size()))
    text.replace(at, tag.size(), value);
  return text;
}

// MulDiv: a multiplication followed by a division, rounded to the nearest integer.
int MulDiv(int a, int b, int c) {
  // Widened to 64 bits so the product cannot overflow int before the division.
  const long long p = static_cast<long long>(a) * b;
  // Half the divisor is added with the product's sign, rounding halves away from zero: MulDiv(126,
  // 1, 63) = (126 + 31) / 63 = 2, and MulDiv(100, 1, 63) = 131 / 63 = 2 rather than the truncated
  // 1.
  return static_cast<int>((p + (p >= 0 ? c / 2 : -c / 2)) / c);
}

}  // namespace

ui::Rgb BackColorToRgb(int32_t backColor) {
  const auto value = static_cast<uint32_t>(backColor);
  // With the top bit set the low byte indexes the system table; otherwise the low three bytes are
  // red, green and blue, so 0x000080FF gives MakeRgb(255, 128, 0).
  if (value & 0x80000000u) {
    // The classic system colours, by index.
    static constexpr ui::Rgb kSystemColors[] = {0xC0C0C0, 0x008080, 0x000080, 0x808080, 0xC0C0C0, 0xFFFFFF,
                                                0x000000, 0x000000, 0x000000, 0xFFFFFF, 0xC0C0C0, 0xC0C0C0,
                                                0x808080, 0x000080, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x808080,
                                                0x000000, 0xC0C0C0, 0xFFFFFF};
    const uint32_t index = value & 0xFF;
    // An index past the table falls back to ui::kButtonFace.
    return index < std::size(kSystemColors) ? kSystemColors[index] : ui::kButtonFace;
  }
  return ui::MakeRgb(static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                     static_cast<uint8_t>(value >> 16));
}

ui::Rgb GradientColor(ui::Rgb color, int i) {
  // f falls from 255 at i = 0 to 3 at i = 63, and integer division truncates: at i = 32, 255 * 127
  // / 255 = 127.
  const int f = 255 - 4 * i;
  return ui::MakeRgb(static_cast<uint8_t>(ui::RedOf(color) * f / 255),
                     static_cast<uint8_t>(ui::GreenOf(color) * f / 255),
                     static_cast<uint8_t>(ui::BlueOf(color) * f / 255));
}

void PaintMainBackground(ui::Canvas& canvas, const SetupHeader& header) {
  const ui::Rgb color = BackColorToRgb(header.BackColor);
  const int width = canvas.Width(), height = canvas.Height();
  if (header.SolidBackground()) {
    canvas.Fill(color);
  } else {
    // Band i spans MulDiv(height, i, 63) to MulDiv(height, i + 1, 63); band 63 starts at the
    // bottom edge, so for height 126 band 62, rows 124 to 125, ends the visible gradient.
    for (int i = 0; i < 64; ++i) {
      const int top = MulDiv(height, i, 63), bottom = MulDiv(height, i + 1, 63);
      canvas.FillRect({0, top, width, bottom - top}, GradientColor(color, i));
    }
  }
  const ui::Rect client = canvas.Bounds();
  const auto title = ui::Font::Get({"Arial", 29, true, true});
  const unsigned titleFlags = ui::kTextWordBreak | ui::kTextLeft | ui::kTextNoPrefix;
  // The black shadow is drawn first, 4 pixels down and right, so the white name painted after it
  // stays on top.
  ui::DrawText(canvas, *title, header.AppName, client.Inset(8).Offset(4, 4), ui::kBlack, titleFlags);
  ui::DrawText(canvas, *title, header.AppName, client.Inset(8), ui::kWhite, titleFlags);
  const auto notice = ui::Font::Get({"Arial", 8, false, false});
  const unsigned noticeFlags = ui::kTextWordBreak | ui::kTextRight | ui::kTextBottom | ui::kTextNoPrefix;
  // The same shadow-then-text order for the notice, offset one pixel and anchored bottom right
  // inside a 6-pixel inset.
  ui::DrawText(canvas, *notice, header.AppNotice, client.Inset(6).Offset(1, 1), ui::kBlack, noticeFlags);
  ui::DrawText(canvas, *notice, header.AppNotice, client.Inset(6), ui::kWhite, noticeFlags);
}

TMainForm::TMainForm(ui::Application& app, SetupContext& context, StepEntryPoints steps)
    : ui::Form(app, "MainForm", 0, 0), context_(context), steps_(std::move(steps)) {
  const ui::Rect screen = app.GetBackend().ScreenRect();
  SetClientSize(screen.width, screen.height);
  SetPosition(ui::FormPosition::kFullScreen);
  SetCaption(Format("Setup - %s", context_.Data.Header.AppName.c_str()));
  // The About entry arrives through onCommand as kAboutCommand.
  SystemMenu().push_back({kAboutSeparatorCommand, ""});
  SystemMenu().push_back({kAboutCommand, "&About Setup..."});
  onPaint = [this](ui::Canvas& canvas) { PaintMainBackground(canvas, context_.Data.Header); };
  onCommand = [this](int command) {
    if (command == kAboutCommand) ShowAboutBox();
  };
  onCloseQuery = [this] { return CloseQuery(); };
  // A close that got past CloseQuery marks itself accepted and ends the message loop.
  onClose = [this] {
    closeAccepted_ = true;
    App().Terminate();
  };
  onKeyDown = [this](ui::Key key) { return KeyDown(key); };
  // These application-wide hooks capture this, which is why the destructor resets them.
  app.onMinimize = [this] { Minimized(); };
  app.onRestore = [this] { Restored(); };
  app.SetMainForm(this);
}

TMainForm::~TMainForm() {
  // Cleared first so the application cannot call back into a destroyed form.
  App().onMinimize = nullptr;
  App().onRestore = nullptr;
  // Released in the body, while this form, the wizard's owner, is still whole.
  wizard_.reset();
}

void TMainForm::FirstActivate() {
  // Starting from 0, the first HandleStepMessage completes nothing and starts step 1, the wizard.
  step_ = 0;
  HandleStepMessage();
}

void TMainForm::PostStep() {
  // Deferred through the queue so the step changes after the caller (a button handler or the
  // install callback) has returned, not inside it.
  App().Post([this] { HandleStepMessage(); });
}

void TMainForm::EndSetup(int exitCode) {
  exitCode_ = exitCode;
  // Set before terminating so a following close request passes CloseQuery without the exit
  // question.
  closeAccepted_ = true;
  Hide();
  App().Terminate();
}

void TMainForm::HandleStepMessage() {
  // CompleteStep must read the results of step_ before the counter moves on.
  CompleteStep();
  ++step_;
  StartStep();
}

void TMainForm::CompleteStep() {
  switch (step_) {
    case 1:
      if (wizard_) {
        // A control that is not found leaves its context field as it was.
        if (auto* dir = wizard_->FindAs<ui::Edit>("DirEdit")) context_.AppDir = dir->Text();
        if (auto* group = wizard_->FindAs<ui::Edit>("GroupEdit")) context_.GroupName = group->Text();
        if (auto* noIcons = wizard_->FindAs<ui::CheckBox>("NoIconsCheck"))
          context_.NoIcons = noIcons->Checked();
      }
      break;
    case 2:
      // Forgotten before the run entries start, so later close requests no longer go to the
      // progress window.
      progress_ = nullptr;
      RunEntries();
      break;
    case 3:
      if (context_.NeedsRestart) {
        auto* yes = wizard_ ? wizard_->FindAs<ui::RadioButton>("YesRadio") : nullptr;
        // RestartNow is false when the wizard or the radio button is missing.
        context_.RestartNow = yes && yes->Checked();
      } else {
        OpenReadme();
      }
      break;
    default: break;
  }
}

void TMainForm::StartStep() {
  switch (step_) {
    case 1:
      App().Restore();
      // A missing callback, or one returning null, leaves step 1 without a wizard.
      if (steps_.createWizard) wizard_ = steps_.createWizard(context_, *this);
      if (wizard_) wizard_->Show();
      break;
    case 2:
      App().Restore();
      Invalidate();
      // The install callback runs inside this call; step 3 starts only when a step message is
      // later handled.
      if (steps_.runInstall) steps_.runInstall(context_, *this);
      break;
    case 3:
      App().Restore();
      Invalidate();
      PrepareFinishedPage();
      break;
    case 4:
      exitCode_ = kExitCompleted;
      // Marked accepted before Close so CloseQuery lets the final close through with
      // kExitCompleted kept.
      closeAccepted_ = true;
      Close();
      break;
    default: break;
  }
}

void TMainForm::RunEntries() {
  if (context_.Data.RunEntries.empty() || !context_.Sys) return;
  // busy_ blocks closing and the About box while programs run; the Leave guard clears it on every
  // exit, including an exception.
  busy_ = true;
  struct Leave {
    bool& busy;
    ~Leave() { busy = false; }
  } leave{busy_};
  for (const SetupRunEntry& entry : context_.Data.RunEntries) {
    const std::string file = ExpandConstants(context_, entry.Filename);
    const std::string params = ExpandConstants(context_, entry.Parameters);
    const std::string dir = ExpandConstants(context_, entry.WorkingDir);
    uint32_t error = 0;
    // Waits for the program unless kNoWait is set; a failure is reported and the loop goes on with
    // the next entry.
    if (!RunProgram(*context_.Sys, file, params, dir, !(entry.Options & SetupRunEntry::kNoWait), &error)) {
      MsgBox(Format("Unable to execute file:\r\n%s\r\n\r\nError #%u: %s", file.c_str(), error,
                    SystemErrorMessage(error).c_str()),
             "", ui::MsgKind::kError, ui::MsgButtons::kOk);
    }
  }
  // The last active pop-up comes back to the front.
  for (ui::Form* f : App().ZOrder())
    if (f != this) return App().BringToFront(*f);
}

void TMainForm::OpenReadme() {
  auto* readme = wizard_ ? wizard_->FindAs<ui::CheckBox>("ShowReadmeCheck") : nullptr;
  // The README opens only if the finished page found one, its check box exists and is ticked, and
  // a system interface is present.
  if (context_.ReadmeFile.empty() || !readme || !readme->Checked() || !context_.Sys) return;
  // Results below 32 are treated as failure, the ShellExecute convention.
  if (context_.Sys->shell().ShellExecuteOpen(context_.ReadmeFile) < 32)
    MsgBox("An error occurred while trying to open the README file.", "", ui::MsgKind::kError,
           ui::MsgButtons::kOk);
}

void TMainForm::PrepareFinishedPage() {
  if (!wizard_) return;
  if (context_.NeedsRestart) {
    if (auto* label = wizard_->FindAs<ui::Label>("FinishedLabel")) {
      label->SetCaption(
          ReplaceAll("To complete the installation of [name], Setup must restart your computer. Would "
                     "you like to restart now?",
                     "[name]", context_.Data.Header.AppName));
    }
    if (auto* yes = wizard_->FindAs<ui::RadioButton>("YesRadio")) yes->SetVisible(true);
    if (auto* no = wizard_->FindAs<ui::RadioButton>("NoRadio")) no->SetVisible(true);
  } else {
    // Only the first file entry flagged kIsReadme is used.
    for (const SetupFileEntry& file : context_.Data.FileEntries) {
      if (!(file.Options1 & SetupFileEntry::kIsReadme)) continue;
      context_.ReadmeFile = ExpandConstants(context_, file.DestName);
      if (auto* readme = wizard_->FindAs<ui::CheckBox>("ShowReadmeCheck")) readme->SetVisible(true);
      break;
    }
  }
  // Cleared so restoring from minimised shows the wizard again.
  wizard_->SetClosedByProgram(false);
  // Page 6 when there is after-install information text to show first, else page 7.
  wizard_->SetCurPage(context_.Data.InfoAfterText.empty() ? 7 : 6);
  wizard_->Show();
}

bool TMainForm::CloseQuery() {
  // An accepted close always wins, a running entry list always refuses, and during the install the
  // request goes to the progress window.
  if (closeAccepted_) return true;
  if (busy_) return false;
  if (step_ == 2) {
    if (progress_) progress_->Close();
    return false;
  }
  if (step_ > 2) return true;
  // The trailing 1 makes No the default button; only Yes cancels and records kExitCancelled.
  const bool yes = MsgBox(kExitSetupMessage, "Exit Setup", ui::MsgKind::kConfirmation, ui::MsgButtons::kYesNo,
                          1) == ui::ModalResult::kYes;
  if (yes) exitCode_ = kExitCancelled;
  return yes;
}

void TMainForm::ShowAboutBox() {
  if (busy_) return;
  MsgBox(Format("Quorvel Setup version %s\r\n%s\r\n\r\nQuorvel Setup home page:\r\n%s", kSetupVersion,
                kAboutCredit, kHomePage),
         "About Setup", ui::MsgKind::kInformation, ui::MsgButtons::kOk);
}

bool TMainForm::KeyDown(ui::Key key) {
  // Every key is reported as consumed, F1 included.
  if (key == ui::Key::kF1) {
    ShowAboutBox();
    return true;
  }
  // Any other key is swallowed and the first window the main window owns comes to the top.
  for (ui::Form* f : App().Forms()) {
    // Only the first visible form owned by this one, in the application's form order, is raised.
    if (f->Owner() == this && f->Visible()) {
      App().BringToFront(*f);
      break;
    }
  }
  return true;
}

void TMainForm::Minimized() {
  for (ui::Form* f : App().Forms())
    if (auto* child = dynamic_cast<TSetupChildForm*>(f); child && child->Owner() == this) child->Hide();
}

void TMainForm::Restored() {
  for (ui::Form* f : App().Forms())
    if (auto* child = dynamic_cast<TSetupChildForm*>(f);
        child && child->Owner() == this && !child->ClosedByProgram())
      child->Show();
}

}  // namespace setup
