/*
 * Builds and runs the next-disk dialog, which asks the user for the folder that holds a given disk
 * file. PromptForDisk creates the form over the main form, puts the offered folder in the path
 * box, shows it modally and, only on OK, copies back the folder that OkClick confirmed. OkClick
 * accepts a path only when the disk's file exists there, and stores its absolute folder in
 * confirmed_. MakeDiskPrompt wraps PromptForDisk for callers that hold host paths: it turns the
 * host folder into a Windows path before asking and resolves the answer back to a host path
 * afterwards.
 */
#include "setup/controls/disk_prompt.h"

#include "setup/base/ansi_text.h"
#include "setup/base/format.h"
#include "setup/base/win_path.h"
#include "setup/controls/pictures.h"
#include "setup/controls/sel_dir_form.h"
#include "setup/core/msg_box.h"
#include "setup/steps/main_form.h"
#include "setup/system/system.h"
#include "setup/ui/application.h"

namespace setup {

std::string FolderWord(const System& system) {
  // The nt351 test root gets "directory" here, in the message text and in the test's expected
  // wording.
  return system.WindowsVersion() >= 0x0400 ? "folder" : "directory";
}

TNewDiskForm::TNewDiskForm(ui::Application& app, System& system, int disk, std::string fileName,
                           ui::Form* owner)
    : ui::Form(app, "NewDiskForm", 377, 166, owner), system_(system), fileName_(std::move(fileName)) {
  SetCaption(kNextDiskCaption);
  SetPosition(ui::FormPosition::kCenterScreen);
  auto& image = Add<ui::PaintBox>("DiskBitmapImage", ui::Rect{8, 8, 48, 48});
  image.onPaint = [](ui::Canvas& canvas) {
    const auto picture = DiskImagePicture();
    // Centres the picture in the paint box; with the 48 x 48 disk picture in this 48 x 48 box both
    // offsets are 0.
    canvas.Blit((canvas.Width() - picture->Width()) / 2, (canvas.Height() - picture->Height()) / 2, *picture,
                kDiskImageTransparent);
  };
  auto& text = Add<ui::Label>("SelectDiskLabel", ui::Rect{72, 8, 297, 72});
  text.SetWordWrap(true);
  text.SetCaption(Format(kNextDiskText, disk, FolderWord(system).c_str()));
  auto& pathLabel = Add<ui::Label>("PathLabel", ui::Rect{8, 88, 281, 14});
  pathLabel.SetCaption("&Path:");
  pathEdit_ = &Add<ui::Edit>("PathEdit", ui::Rect{8, 104, 281, 21});
  auto& browse = Add<ui::Button>("BrowseButton", ui::Rect{296, 103, 73, 23});
  browse.SetCaption("&Browse...");
  browse.onClick = [this] { BrowseClick(); };
  auto& ok = Add<ui::Button>("OKButton", ui::Rect{216, 135, 73, 23});
  ok.SetCaption("OK");
  ok.SetDefault(true);
  ok.onClick = [this] { OkClick(); };
  auto& cancel = Add<ui::Button>("CancelButton", ui::Rect{296, 135, 73, 23});
  cancel.SetCaption("Cancel");
  cancel.SetCancel(true);
  cancel.onClick = [this] { Close(); };
  // Cancel and the close box: the exit question decides.
  onCloseQuery = [] {
    // Closing goes ahead only on Yes, so answering No keeps the prompt open and lets the user try
    // another path.
    return MsgBox(kExitSetupMessage, "Exit Setup", ui::MsgKind::kConfirmation, ui::MsgButtons::kYesNo, 1) ==
           ui::ModalResult::kYes;
  };
  // The path box starts with the focus, so typing goes straight into it.
  SetActiveControl(pathEdit_);
  // `disk PATH` types the path and presses OK; `disk cancel` presses Cancel.
  SetScriptAnswer({"disk", [this](const std::string& path, std::string*) {
                     // The answer is trimmed and compared without regard to case, so " Cancel "
                     // also closes the form, which still asks the exit question.
                     if (SameText(Trim(path), "cancel")) {
                       Close();
                       return true;
                     }
                     // The untrimmed text goes into the box; OkClick trims it, so a padded script
                     // path still works.
                     pathEdit_->SetText(path);
                     OkClick();
                     return true;
                   }});
}

void TNewDiskForm::OkClick() {
  const std::string path = Trim(pathEdit_->Text());
  // Joins folder and file, e.g. "C:\WRONG" and "SETUP.2" give "C:\WRONG\SETUP.2"; AddBackslash
  // keeps a root such as "C:\" from doubling its backslash.
  const std::string file = AddBackslash(path) + fileName_;
  // On a miss the form stays open and confirmed_ keeps its previous value, so only a found file
  // can end the dialog with OK.
  if (!system_.files().FileExists(file)) {
    MsgBox(Format(kDiskFileNotFoundText, fileName_.c_str(), path.c_str(), FolderWord(system_).c_str()), "",
           ui::MsgKind::kWarning, ui::MsgButtons::kOk);
    return;
  }
  // Keeps the case as typed but makes the path absolute, e.g. "C:\disk2\SETUP.2" gives "C:\disk2";
  // when the full-path lookup fails, the joined path is used as is.
  confirmed_ = ExtractFileDir(system_.paths().GetFullPathName(file).value_or(file));
  SetModalResult(ui::ModalResult::kOk);
}

void TNewDiskForm::BrowseClick() {
  std::string dir = Trim(pathEdit_->Text());
  // The path box changes only when the browser reports a choice; a cancelled browse leaves the
  // typed text alone.
  if (BrowseForDiskFolder(system_, dir)) pathEdit_->SetText(dir);
}

bool PromptForDisk(System& system, int disk, const std::string& fileName, std::string& dir) {
  ui::Application& app = SetupApplication();
  TNewDiskForm form(app, system, disk, fileName, app.MainForm());
  form.PathEdit().SetText(dir);
  // On Cancel, `dir` keeps the caller's value.
  if (form.ShowModal() != ui::ModalResult::kOk) return false;
  dir = form.ConfirmedDir();
  return true;
}

PromptForDiskFn MakeDiskPrompt(System& system) {
  // The lambda holds `system` by reference, so the returned function must not be called after that
  // System is gone.
  return [&system](int disk, const std::string& fileName, std::string& hostDir) {
    // A host folder with no Windows form is shown as it stands.
    std::string dir = system.paths().HostToWindows(hostDir).value_or(hostDir);
    if (!PromptForDisk(system, disk, fileName, dir)) return false;
    ResolvedPath resolved;
    // A confirmed folder that cannot be resolved to a host path counts as a refusal, and hostDir
    // keeps its old value.
    if (!system.paths().Resolve(dir, &resolved)) return false;
    hostDir = resolved.hostPath.string();
    return true;
  };
}

}  // namespace setup
