// Costs of the title screen: one full paint of the title screen at 640 x 480 (the black
// erase and the two lines of Courier New 47), and a headless start-up to the main menu
// (the window, every catalogue load, the first paint).
//   title_paint_bench [--data-dir DIR] [--paints N] [--startups N]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/platform/script/script_host.h"
#include "game/shell/game_window.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

b3::ScriptHostOptions Options(const std::string& dataDir) {
  b3::ScriptHostOptions o;
  o.dataDir = dataDir;
  o.transcript = "/dev/null";
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataDir = B3_BENCH_DATA_DIR;
  int paints = 2000, startups = 50;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--data-dir")) dataDir = argv[i + 1];
    if (!std::strcmp(argv[i], "--paints")) paints = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--startups")) startups = std::atoi(argv[i + 1]);
  }

  // A headless start-up to the main menu, timed as a whole.
  int status = 0;
  const auto s0 = Clock::now();
  for (int i = 0; i < startups; ++i) {
    b3::ScriptHost host({}, Options(dataDir));
    b3::GameWindow window(host);
    host.Attach(window);
    status |= host.RunProgram([&] { window.Start(1); });
  }
  const double startup = Seconds(Clock::now() - s0) / startups;
  if (status != 0) {
    std::fprintf(stderr, "title_paint_bench: the start-up failed; is %s the game's data folder?\n",
                 dataDir.c_str());
    return 1;
  }

  // Full paints of the title screen: the window is invalidated (erased) and painted.
  b3::ScriptHost host({}, Options(dataDir));
  b3::GameWindow window(host);
  host.Attach(window);
  host.RunProgram([&] { window.Start(1); });
  for (int i = 0; i < 50; ++i) window.Repaint();  // glyphs cached, as in a running game
  const auto p0 = Clock::now();
  for (int i = 0; i < paints; ++i) window.Repaint();
  const double paint = Seconds(Clock::now() - p0) / paints;

  std::printf("title screen paint, 640 x 480:       %8.1f us  (%d paints)\n", paint * 1e6, paints);
  std::printf("headless start-up to the main menu:  %8.2f ms  (%d runs)\n", startup * 1e3, startups);
  return 0;
}
