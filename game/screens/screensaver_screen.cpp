/*
 * Runs the screensaver mode. Start builds the sprites and fish, switches the mode and starts a
 * periodic timer. Each tick moves the fish, may switch the distribution at the stored switch time,
 * and invalidates the window so that Paint redraws from the shared Screensaver state. Stop
 * restores the main menu, stops the timer and releases the fish.
 */
#include "game/screens/screensaver_screen.h"

#include <string>

namespace b3 {

void ScreensaverScreen::Start(ScreenContext& context) {
  Host& host = context.host();
  const Preferences& preferences = context.preferences;
  BuildFishSprites(context.shell, context.artwork.fish);
  screensaver_.species = ScreensaverSpeciesFromCatalogue(context.catalogue);
  CreateScreensaverFish(screensaver_, preferences, preferences.maxScreensaverFish, host.ClientWidth(),
                        host.ClientHeight(), context.random);
  context.shell.SetGameMode(mode::kScreensaver);
  context.shell.Repaint();
  // The first switch time is counted from now. ScreensaverTick receives switchTime on every tick.
  screensaver_.switchTime = host.Milliseconds() + DistributionMilliseconds(preferences);
  timer_.Start(host, kScreensaverPeriodMs);
  // Adding 1 reports the distribution counting from one.
  host.Trace("screensaver " + std::to_string(screensaver_.fish.size()) + " fish, distribution " +
             std::to_string(preferences.distribution + 1));
}

void ScreensaverScreen::Paint(ScreenContext& context, Surface& surface) {
  PaintScreensaver(screensaver_, context.preferences, context.artwork.fish, surface);
}

void ScreensaverScreen::Timer(ScreenContext& context, TimerId timer) {
  // Ticks of any other timer are ignored.
  if (timer != TimerId::kScreensaver) return;
  Host& host = context.host();
  const bool switched =
      ScreensaverTick(screensaver_.fish, screensaver_.switchTime, host.Milliseconds(), context.preferences,
                      screensaver_.species, host.ClientWidth(), host.ClientHeight(), context.random);
  if (switched)
    host.Trace("screensaver distribution " + std::to_string(context.preferences.distribution + 1));
  context.shell.Invalidate(false);
}

void ScreensaverScreen::Stop(ScreenContext& context) {
  context.shell.SetGameMode(mode::kMainMenu);
  timer_.Stop();
  context.shell.Repaint();
  // The count is taken before ReleaseScreensaver because the trace reports it after the release.
  const size_t released = screensaver_.fish.size();
  ReleaseScreensaver(screensaver_);
  context.host().Trace("screensaver released " + std::to_string(released) + " fish");
}

std::shared_ptr<ScreensaverScreen> RegisterScreensaverScreen(ScreenTable& screens) {
  auto screen = std::make_shared<ScreensaverScreen>();
  screens.Add(mode::Only(mode::kScreensaver), screen);
  return screen;
}

}  // namespace b3
