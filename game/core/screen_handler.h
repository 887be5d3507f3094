#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/base/game_modes.h"
#include "game/base/random.h"
#include "game/core/game_shell.h"
#include "game/core/play_state.h"
#include "game/core/speaker.h"
#include "game/core/timers.h"
#include "game/data/catalogue.h"
#include "game/data/preferences.h"
#include "game/platform/keys.h"
#include "game/platform/surface.h"

namespace b3 {

struct Artwork;  // game/graphics/artwork.h: the screens that draw sprites or tiles include it

// Everything a screen works with, owned by the game window and handed to every event: the
// window, the read-only catalogue, the pictures made from it, the state of play, the
// player's settings, the game's one random sequence and the speaker.
struct ScreenContext {
  GameShell& shell;
  const Catalogue& catalogue;
  Artwork& artwork;
  PlayState& play;
  Preferences& preferences;
  Random& random;
  Speaker& speaker;

  Host& host() const { return shell.host(); }
  GameMode Mode() const { return shell.GameMode(); }
};

// One screen of the game: what the window's events do while the game mode is in the
// screen's range. Every event does nothing unless the screen says otherwise.
class ScreenHandler {
 public:
  virtual ~ScreenHandler() = default;

  virtual void Paint(ScreenContext& context, Surface& surface) {}
  virtual void Key(ScreenContext& context, const KeyEvent& key) {}
  virtual void LeftClick(ScreenContext& context, int x, int y) {}
  // By default: the popup menu of the mode, if it has one, at the click.
  virtual void RightClick(ScreenContext& context, int x, int y);
  virtual void MouseMove(ScreenContext& context, int x, int y) {}
  virtual void Timer(ScreenContext& context, TimerId timer) {}
  // The client area has a new size (the scroll state has taken it already).
  virtual void Resize(ScreenContext& context) {}
  // The popup menu a right click opens in `mode`, if any.
  virtual std::optional<PopupKind> Popup(GameMode mode) const { return std::nullopt; }
};

// The screens by mode range. A mode finds the screen of the narrowest range that holds it,
// so a single mode can stand out of a wider range (casting, 2100, within the hole's
// 2000-2999). A mode in no range has no screen: nothing is painted and no event does
// anything.
class ScreenTable {
 public:
  using TickListener = std::function<void(ScreenContext&, TimerId)>;

  // Adds `screen` for `range`; one screen may serve several ranges.
  void Add(mode::ModeRange range, std::shared_ptr<ScreenHandler> screen);
  ScreenHandler* Find(GameMode mode) const;

  // Something that runs on every tick of any timer, in every mode, before the screen of the
  // mode gets the tick (the ambient sounds).
  void AddTickListener(TickListener listener) { tickListeners_.push_back(std::move(listener)); }
  void RunTickListeners(ScreenContext& context, TimerId timer) const {
    for (const auto& listener : tickListeners_) listener(context, timer);
  }

 private:
  struct Row {
    mode::ModeRange range;
    std::shared_ptr<ScreenHandler> screen;
  };
  std::vector<Row> rows_;
  std::vector<TickListener> tickListeners_;
};

}  // namespace b3
