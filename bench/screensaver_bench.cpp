// The cost of one screensaver tick and paint with 32 fish: the fish move, the water is
// copied into the back buffer, the fish are drawn and the frame is copied to the window.
//   screensaver_bench [FRAMES]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "game/graphics/screensaver.h"

namespace {

using b3::Preferences;
using b3::Screensaver;

struct Result {
  double firstMs;  // the first frame also makes the water and the back buffer
  double meanMs;   // the frames after it
  double medianMs;
};

Result Measure(int width, int height, int frames, bool allInView) {
  Preferences prefs;
  prefs.maxScreensaverFish = 32;
  for (auto& d : prefs.distributionSpecies) d.fill(1);
  b3::FishSprites sprites;
  b3::BuildFishSprites(sprites);
  Screensaver saver;
  for (int s = 0; s < 64; ++s) saver.species[s] = {1.0f, 6.0f, 1.5f};
  saver.fish.resize(32);
  b3::Random random(47);
  b3::PlaceFish(saver.fish, prefs, saver.species, width, height, random);
  if (allInView) {
    // The worst case: every fish inside the window.
    for (auto& f : saver.fish) f.x = static_cast<int>(random.Frand() * static_cast<float>(width) * 0.8f);
  }
  b3::Surface client(width, height);
  uint32_t switchTime = 0xFFFFFFF0u, now = 0;
  std::vector<double> times;
  for (int i = 0; i <= frames; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    b3::ScreensaverTick(saver.fish, switchTime, now, prefs, saver.species, width, height, random);
    b3::PaintScreensaver(saver, prefs, sprites, client);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    times.push_back(ms);
    now += 125;
  }
  const double first = times.front();
  times.erase(times.begin());
  const double mean = std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size());
  std::sort(times.begin(), times.end());
  return {first, mean, times[times.size() / 2]};
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = std::max(1, argc > 1 ? std::atoi(argv[1]) : 400);
  std::printf("screensaver tick + paint, 32 fish, %d frames\n", frames);
  for (const auto& [w, h] : {std::pair{640, 480}, std::pair{1920, 1080}}) {
    for (bool all : {false, true}) {
      const Result r = Measure(w, h, frames, all);
      std::printf("%5d x %-5d %-30s mean %.3f ms  median %.3f ms  (first frame %.3f ms)\n", w, h,
                  all ? "all fish in view" : "fish placed as the game does", r.meanMs, r.medianMs, r.firstMs);
    }
  }
  return 0;
}
