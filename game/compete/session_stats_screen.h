#pragma once

#include <memory>
#include <vector>

#include "game/compete/end_of_session.h"
#include "game/core/screen_handler.h"

namespace b3 {

// Modes 7400-7499: a player's session statistics, during the session (7400 + player, from the
// hole) and after it (7450 + player, every player in turn); 7995: "END OF SESSION!".
class SessionStatsScreen : public ScreenHandler {
 public:
  void Paint(ScreenContext& context, Surface& surface) override;
  // The scroll keys scroll; another key goes back to the hole during the session, and after
  // it offers the transcript and leads on to the next player or the end of the session.
  void Key(ScreenContext& context, const KeyEvent& key) override;
};

class EndOfSessionScreen : public ScreenHandler {
 public:
  void Paint(ScreenContext& context, Surface& surface) override;
};

// Command 32788 "Session Stats": the statistics of the current player (mode 7400 + player).
void ShowSessionStats(ScreenContext& context);

// The session has ended (mode 7800 is left): every player's statistics follow, then the
// settlement, the saving of the characters and the main menu.
void BeginEndOfSession(ScreenContext& context);

void RegisterSessionStatsScreens(ScreenTable& screens);

}  // namespace b3
