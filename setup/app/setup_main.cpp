/*
 * Runs the whole setup program on the host. SetupMain parses host options, answers --help and
 * --version at once, and builds the backend and the Application. It then opens the system root and
 * runs recovery, StartUp, the main form and the message loop inside UnderOutermostHandler.
 * ExitCleanup runs next under that handler too, and the exit code goes to the transcript. A
 * ui::ScriptStop passes through both handlers to SetupMain, which records it, takes its code and
 * skips the restart.
 */
#include "setup/app/setup_main.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "setup/app/command_line.h"
#include "setup/app/exit_cleanup.h"
#include "setup/app/startup.h"
#include "setup/base/format.h"
#include "setup/core/exit_codes.h"
#include "setup/core/msg_box.h"
#include "setup/data/version_check.h"
#include "setup/steps/main_form.h"
#include "setup/system/system.h"
#include "setup/ui/application.h"
#include "setup/ui/control.h"
#include "setup/ui/script.h"
#include "setup/ui/sdl_backend.h"
#include "setup/ui/stop_signals.h"

namespace setup {

namespace {

constexpr const char* kUsage =
    "usage: setup [/SL FILE HEADER-OFFSET DATA-OFFSET] [/DIR=DIR] [/GROUP=GROUP]\n"
    "             [--root DIR] [--profile NAME] [--headless] [--script FILE] [--transcript FILE] [--seed "
    "N]\n";

// ParamStr(0): the program as started (a symbolic link stays a link, so a link to setup
// beside a SETUP.0 installs that setup).
std::string ProgramHostPath(const char* argv0) {
  // An argv0 with a slash is made absolute against the current directory without resolving links.
  // A bare name, as found on PATH, gives way to the target of /proc/self/exe when that can be
  // read.
  std::string path = argv0 ? argv0 : "";
  if (path.find('/') == std::string::npos) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.string();
  }
  return std::filesystem::absolute(path).string();
}

// Runs `body` under the outermost handler; a script stop goes on.
bool UnderOutermostHandler(const std::function<void()>& body) {
  // Any other exception is shown by ShowOutermostError and turned into false, so the caller can
  // tell a failed run from a finished one.
  try {
    body();
    return true;
  } catch (const ui::ScriptStop&) {
    throw;
  } catch (...) {
    ShowOutermostError(std::current_exception());
    return false;
  }
}

// started "APPNAME" ...: the setup data loaded, with the entries kept for this Windows.
void RecordStart(ui::Application& app, const SetupContext& c) {
  const SetupData& d = c.Data;
  app.Record().Line(Format(
      "started \"%s\" windows=%s%s dirs=%zu files=%zu icons=%zu ini=%zu registry=%zu "
      "installdelete=%zu uninstalldelete=%zu run=%zu uninstallrun=%zu total=%u",
      ui::EscapeText(d.Header.AppName).c_str(), c.IsNT ? "nt" : "", VersionToString(c.WindowsVersion).c_str(),
      d.DirEntries.size(), d.FileEntries.size(), d.IconEntries.size(), d.IniEntries.size(),
      d.RegistryEntries.size(), d.InstallDeleteEntries.size(), d.UninstallDeleteEntries.size(),
      d.RunEntries.size(), d.UninstallRunEntries.size(), c.TotalSize));
}

}  // namespace

bool ParseHostOptions(const std::vector<std::string>& args, HostOptions* o, std::string* error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value, whatever it looks like, and moves i past it. At the
    // end of the list it sets the error instead.
    auto value = [&](std::string* out) {
      if (i + 1 >= args.size()) {
        *error = a + " needs a value";
        return false;
      }
      *out = args[++i];
      return true;
    };
    if (a == "--root") {
      if (!value(&o->root)) return false;
    } else if (a == "--profile") {
      if (!value(&o->profile)) return false;
    } else if (a == "--script") {
      if (!value(&o->script)) return false;
      // A script always runs headless, with or without --headless.
      o->headless = true;
    } else if (a == "--screenshot") {
      if (!value(&o->screenshot)) return false;
    } else if (a == "--transcript") {
      if (!value(&o->transcript)) return false;
    } else if (a == "--seed") {
      std::string n;
      if (!value(&n)) return false;
      try {
        // std::stoul throws on text without a leading number, which gives the error below.
        o->seed = static_cast<uint32_t>(std::stoul(n));
      } catch (...) {
        *error = "--seed needs a number";
        return false;
      }
    } else if (a == "--headless") {
      o->headless = true;
    } else if (a == "--help") {
      o->help = true;
    } else if (a == "--version") {
      o->version = true;
    } else if (a.rfind("--", 0) == 0) {
      *error = "unknown option " + a;
      return false;
    } else {
      // Anything not starting with "--" is kept in order for the Windows command line, where
      // ParseSwitches reads it.
      o->windowsArgs.push_back(a);
    }
  }
  return true;
}

std::unique_ptr<ui::Backend> CreateBackend(const HostOptions& options, std::string* error) {
  if (!options.headless) return ui::CreateSdlBackend(error, options.screenshot);
  // Headless without a script gives a script backend with no commands.
  if (options.script.empty()) return std::make_unique<ui::ScriptBackend>(std::vector<ui::ScriptCommand>{});
  return ui::ScriptBackend::FromFile(options.script, error);
}

int SetupMain(int argc, char** argv, const StepEntryPoints& steps) {
  HostOptions options;
  std::string error;
  if (!ParseHostOptions(std::vector<std::string>(argv + 1, argv + argc), &options, &error)) {
    std::fprintf(stderr, "setup: %s\n%s", error.c_str(), kUsage);
    return kExitBadOptions;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return kExitCompleted;
  }
  if (options.version) {
    std::printf("Quorvel Setup version %s\n", kSetupVersion);
    return kExitCompleted;
  }

  std::unique_ptr<ui::Backend> backend = CreateBackend(options, &error);
  if (!backend) {
    std::fprintf(stderr, "setup: %s\n", error.c_str());
    return kExitBadOptions;
  }
  const bool headless = backend->Headless();
  ui::Application app(std::move(backend));
  // A transcript that cannot be opened ends the run before the application is installed for the
  // rest of setup.
  if (!options.transcript.empty() && !app.Record().Open(options.transcript, &error)) {
    std::fprintf(stderr, "setup: %s\n", error.c_str());
    return kExitBadOptions;
  }
  SetSetupApplication(&app);
  // A termination signal rolls an install back and ends setup (128 + the signal).
  ui::CatchStopSignals();
  // An error that leaves an event handler is shown like the outermost handler shows it;
  // the message loop goes on.
  app.onException = [](std::exception_ptr e) { ShowOutermostError(e); };

  const std::filesystem::path rootDir = ResolveRootDir(options.root);
  std::unique_ptr<System> system =
      System::OpenOrCreate(rootDir, options.profile.empty() ? "win98" : options.profile, &error);
  if (!system) {
    std::fprintf(stderr, "setup: the system root %s: %s\n", rootDir.string().c_str(), error.c_str());
    app.Record().Exit(kExitBadOptions);
    return kExitBadOptions;
  }
  // An existing root keeps the profile it was made with; a different --profile is only reported.
  if (!options.profile.empty() && system->Profile().name != options.profile)
    std::fprintf(stderr, "setup: the system root %s keeps its own profile, %s\n", rootDir.string().c_str(),
                 DescribeProfile(system->Profile()).c_str());

  SetupContext& context = Context();
  StartupParams params;
  params.programHostPath = ProgramHostPath(argc > 0 ? argv[0] : nullptr);
  // The Windows command line is rebuilt from the program's file name and the remaining arguments,
  // so StartUp parses it by the setup program's own rules.
  params.commandLine =
      JoinCommandLine(std::filesystem::path(params.programHostPath).filename().string(), options.windowsArgs);
  // Headless runs default to seed 1, so their temporary names repeat from run to run. A window run
  // mixes the clock with the process id.
  params.randomSeed = options.seed.value_or(
      headless
          ? 1u
          : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^ getpid()));

  int code = kExitCompleted;
  bool stopped = false;
  std::unique_ptr<TMainForm> mainForm;
  try {
    const bool ok = UnderOutermostHandler([&] {
      if (steps.recover) steps.recover(*system);
      StartUp(context, *system, params);
      RecordStart(app, context);
      mainForm = std::make_unique<TMainForm>(app, context, steps);
      mainForm->Show();
      // Posted so the first activation runs from inside the loop that Run starts.
      app.Post([&] { mainForm->FirstActivate(); });
      app.Run();
    });
    // The code is kExitError when the handler caught an error or the main form was never made.
    code = ok && mainForm ? mainForm->ExitCode() : kExitError;
  } catch (const ui::ScriptStop& stop) {
    std::fprintf(stderr, "setup: %s\n", stop.reason.c_str());
    app.Record().Line("stop \"" + ui::EscapeText(stop.reason) + "\"");
    code = stop.code;
    // A stop also turns off the restart in the cleanup below.
    stopped = true;
  }
  try {
    UnderOutermostHandler([&] { ExitCleanup(context, *system, !stopped); });
  } catch (const ui::ScriptStop& stop) {
    std::fprintf(stderr, "setup: %s\n", stop.reason.c_str());
    app.Record().Line("stop \"" + ui::EscapeText(stop.reason) + "\"");
    // A stop during cleanup sets the code only if the run itself was not stopped.
    if (!stopped) code = stop.code;
  }
  // The form is destroyed before the exit is recorded and the application pointer cleared, while
  // app still exists.
  mainForm.reset();
  app.Record().Exit(code);
  SetSetupApplication(nullptr);
  return code;
}

}  // namespace setup
