/*
 * Runs the uninstall program from the command line. It parses the host options, answers --help and
 * --version at once, picks a scripted or SDL backend, opens an optional transcript and the
 * existing system root, then maps its own program file to a Windows path. Before removing anything
 * it recovers unfinished runs on the root; if one of them is an uninstall of this same program,
 * only that run's result is reported, otherwise RunUninstall does the work. The setup application
 * is registered for message boxes and cleared again on each return after that, and the exit code
 * is written to the transcript.
 */
#include "setup/uninstall/uninstall_main.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "setup/app/setup_main.h"
#include "setup/base/ansi_text.h"
#include "setup/base/format.h"
#include "setup/core/exit_codes.h"
#include "setup/core/msg_box.h"
#include "setup/steps/main_form.h"
#include "setup/system/system.h"
#include "setup/ui/application.h"
#include "setup/ui/control.h"
#include "setup/ui/script.h"
#include "setup/ui/sdl_backend.h"
#include "setup/undo/install_journal.h"
#include "setup/uninstall/uninstall.h"

namespace setup {

namespace {

constexpr const char* kUsage =
    "usage: unins [--root DIR] [--headless] [--script FILE] [--transcript FILE]\n"
    "Removes the program whose uninstall log lies beside it (unins000 reads unins000.dat).\n";

// The program file as started: a name without a folder was found on the PATH, so
// /proc/self/exe says where it is.
std::filesystem::path ProgramHostPath(const char* argv0) {
  const std::string path = argv0 ? argv0 : "";
  // With no slash (a bare name found on the PATH, or a null or empty argv0) the kernel's link to
  // the running executable is used; a name with a slash is taken relative to the current folder.
  if (path.find('/') == std::string::npos) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, the bare name falls through to absolute() and is taken from the
    // current folder.
    if (!ec) return self;
  }
  return std::filesystem::absolute(path);
}

void RecordStop(ui::Application& app, const ui::ScriptStop& stop) {
  // A script stop goes both to stderr and, escaped and quoted, into a stop line of the transcript.
  std::fprintf(stderr, "unins: %s\n", stop.reason.c_str());
  app.Record().Line("stop \"" + ui::EscapeText(stop.reason) + "\"");
}

}  // namespace

int UninstallMain(int argc, char** argv) {
  HostOptions options;
  std::string error;
  // argv[0] is left out of the options; on a parse error the message is followed by the usage
  // text.
  if (!ParseHostOptions(std::vector<std::string>(argv + 1, argv + argc), &options, &error)) {
    std::fprintf(stderr, "unins: %s\n%s", error.c_str(), kUsage);
    return kExitBadOptions;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return kExitCompleted;
  }
  if (options.version) {
    std::printf("Quorvel Uninstall version %s\n", kSetupVersion);
    return kExitCompleted;
  }

  std::unique_ptr<ui::Backend> backend;
  // Headless without a script runs on an empty command list; FromFile reports a failure by
  // returning null with the reason in error.
  if (options.headless) {
    if (options.script.empty())
      backend = std::make_unique<ui::ScriptBackend>(std::vector<ui::ScriptCommand>{});
    else
      backend = ui::ScriptBackend::FromFile(options.script, &error);
  } else {
    backend = ui::CreateSdlBackend(&error);
  }
  if (!backend) {
    std::fprintf(stderr, "unins: %s\n", error.c_str());
    return kExitBadOptions;
  }
  // The application takes ownership of the backend from here on.
  ui::Application app(std::move(backend));
  app.SetTitle(kUninstallCaption);
  if (!options.transcript.empty() && !app.Record().Open(options.transcript, &error)) {
    std::fprintf(stderr, "unins: %s\n", error.c_str());
    return kExitBadOptions;
  }
  SetSetupApplication(&app);
  app.onException = [](std::exception_ptr e) { ShowOutermostError(e); };

  // The root must hold a system already: there is nothing to remove from a new one.
  const std::filesystem::path rootDir = ResolveRootDir(options.root);
  std::unique_ptr<System> system = System::Open(rootDir, &error);
  if (!system) {
    std::fprintf(stderr, "unins: the system root %s: %s\n", rootDir.string().c_str(), error.c_str());
    // The exit code is recorded even on this early failure, so the transcript ends the same way as
    // on a full run.
    app.Record().Exit(kExitBadOptions);
    SetSetupApplication(nullptr);
    return kExitBadOptions;
  }

  // kExitError stays the result when the program lies outside the root and only the message is
  // shown.
  int code = kExitError;
  try {
    try {
      // HostToWindows yields no value when the program file is not on any drive of the system;
      // that case gets the not-in-root message.
      const auto programPath = system->paths().HostToWindows(ProgramHostPath(argc > 0 ? argv[0] : nullptr));
      if (!programPath) {
        MsgBox(Format(kUninstallNotInRootText, rootDir.string().c_str()), kUninstallCaption,
               ui::MsgKind::kError, ui::MsgButtons::kOk);
      } else {
        app.Record().Line("start \"" + ui::EscapeText(*programPath) + "\"");
        // An install killed on this root is undone first, an uninstall finished; when
        // that was this very uninstall, it has ended.
        std::vector<RecoveredUninstall> finished;
        RecoverUnfinishedRuns(*system, &finished);
        const auto mine = std::find_if(finished.begin(), finished.end(), [&](const RecoveredUninstall& f) {
          // A recovered uninstall counts as this one when its Windows program path matches this
          // program's path under SameText.
          return SameText(f.programPath, *programPath);
        });
        code = mine != finished.end() ? ReportUninstall(ShownName(mine->appName), mine->failures)
                                      : RunUninstall(*system, *programPath);
      }
    } catch (const ui::ScriptStop&) {
      // Script stops are rethrown past the catch-all, so they reach the outer handler and end with
      // the script's own code instead of an error message.
      throw;
    } catch (...) {
      ShowOutermostError(std::current_exception());
      code = kExitError;
    }
  } catch (const ui::ScriptStop& stop) {
    RecordStop(app, stop);
    code = stop.code;
  }
  app.Record().Exit(code);
  SetSetupApplication(nullptr);
  return code;
}

}  // namespace setup
