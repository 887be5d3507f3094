// bogwaddle3: the game. In a window (SDL2), or headless from a script.
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "game/app/command_line.h"
#include "game/base/files.h"
#include "game/platform/controls.h"
#include "game/platform/script/script_host.h"
#include "game/platform/sdl/sdl_host.h"
#include "game/platform/sdl/sdl_viewer.h"
#include "game/platform/text.h"
#include "game/platform/window_file.h"
#include "game/shell/game_window.h"

namespace {

// A script played in script mode; without --headless a window shows it at its real pace
// (without a display it plays headless all the same).
int RunScript(const b3::CommandLine& c, uint32_t seed) {
  const auto text = b3::ReadWholeFile(c.script);
  if (!text) {
    std::fprintf(stderr, "bogwaddle3: cannot read the script %s\n", c.script.c_str());
    return 2;
  }
  try {
    b3::ScriptHostOptions options;
    options.dataDir = c.dataDir;
    options.transcript = c.transcript;
    auto script = b3::ParseScript(std::string(text->begin(), text->end()));
    // A recorded game names its seed; --seed on the command line still wins.
    if (!c.seed) seed = b3::ScriptSeed(script).value_or(seed);
    std::unique_ptr<b3::SdlViewer> viewer;
    if (!c.headless) {
      std::string error;
      viewer = b3::SdlViewer::Open(c.zoom, &error);
      if (!viewer) {
        std::fprintf(stderr, "bogwaddle3: %s; playing the script without a window\n", error.c_str());
      }
    }
    b3::ScriptHost host(std::move(script), options);
    if (viewer) {
      host.ShowEachStep(
          [&](const b3::Surface& client, uint64_t clock) { return viewer->Show(client, clock); });
      b3::SetTextCapture(&host.Client());
    }
    b3::GameWindow window(host);
    host.Attach(window);
    return host.RunProgram([&] { window.Start(seed); });
  } catch (const b3::ScriptSyntaxError& e) {
    std::fprintf(stderr, "bogwaddle3: %s\n", e.what());
    return 2;
  } catch (const b3::ScriptStop& e) {
    std::fprintf(stderr, "bogwaddle3: %s\n", e.what());
    return e.Status();
  }
}

int RunWindow(const b3::CommandLine& c, uint32_t seed) {
  b3::SdlHostOptions options;
  options.dataDir = c.dataDir;
  options.screenshotAtStart = c.windowScreenshot;
  options.transcript = c.transcript;
  options.zoom = c.zoom;
  options.record = c.record;
  options.seed = seed;
  // The test picture of the start screen is not a player's window: nothing is kept.
  if (c.windowScreenshot.empty()) {
    options.windowFile = b3::WindowFilePath();
    options.controlsFile = b3::ControlsFilePath();
  }
  std::string error;
  auto host = b3::SdlHost::Create(options, &error);
  if (!host) {
    std::fprintf(stderr, "bogwaddle3: %s\n", error.c_str());
    return 1;
  }
  b3::GameWindow window(*host);
  host->Attach(window);
  return host->RunProgram([&] { window.Start(seed); });
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto c = b3::ParseCommandLine(argc, argv, &error);
  if (!c) {
    std::fprintf(stderr, "bogwaddle3: %s\n%s", error.c_str(), b3::UsageText());
    return 2;
  }
  if (c->help) {
    std::fputs(b3::UsageText(), stdout);
    return 0;
  }
  if (c->version) {
    std::puts("Bogwaddle III 3.0.0");
    return 0;
  }
  const uint32_t seed = c->seed ? *c->seed : static_cast<uint32_t>(std::time(nullptr));
  return !c->script.empty() ? RunScript(*c, seed) : RunWindow(*c, seed);
}
