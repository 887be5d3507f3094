#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "game/core/screen_handler.h"
#include "game/data/item_list.h"
#include "game/explore/ambient_sounds.h"
#include "game/explore/session.h"

// The outside world in the game window: the map (modes 1000-1100 and 7800 once the session
// has ended) and the rapids (6000-6999), with the session they play, its map timer and
// ambient sounds, and the commands that start a session, move to another world and leave a
// hole.
namespace b3 {

class ExploreScreen : public ScreenHandler {
 public:
  // `chooseItem` runs the item list (dialog 136) for the motors.
  explicit ExploreScreen(std::function<std::optional<int>(Host&, const ItemListContent&)> chooseItem);

  void Paint(ScreenContext& context, Surface& surface) override;
  void Key(ScreenContext& context, const KeyEvent& key) override;
  void Timer(ScreenContext& context, TimerId timer) override;

  // "Fish at World!" (32780); the end of the tournament set-up starts its session the same way.
  void StartRelaxingSession(ScreenContext& context);
  // "Exit Hole" (32785): back on the map.
  void ExitHole(ScreenContext& context);
  // The hole's side of the map: `enterHole` takes the player into a hole (its number, the
  // angler's cell and the fish there); MoveAtHole hands the angler's cell over for an arrow
  // at the hole and back; false when the move left the hole.
  using EnterHoleFn = std::function<void(ScreenContext&, int hole, int column, int row, int fish)>;
  void SetEnterHole(EnterHoleFn enterHole) { enterHole_ = std::move(enterHole); }
  bool MoveAtHole(ScreenContext& context, int key, int& column, int& row);
  // What follows when mode 7800 is left (the statistics and the settlement).
  void SetCloseSession(std::function<void(ScreenContext&)> close) { closeSession_ = std::move(close); }
  // Tournament turns: what starts the rounds as the session starts and what passes the turn
  // (the player's time fell below the turn threshold, or he ended his session).
  using TurnHook = std::function<void(ScreenContext&)>;
  void SetTournamentTurns(TurnHook startRounds, TurnHook passTurn);
  // A turn begins: the turn sound, "Turn over", the view of the player on the map (mode
  // 1000 + player) refreshed.
  void ShowTurnPlayer(ScreenContext& context, int player);
  // On every tick of any timer: the ambient sounds.
  void AmbientTick(ScreenContext& context, TimerId timer);

  ExploreSession& Session() { return session_; }

 private:
  // The rules' view of the window and the state of play.
  ExploreContext Context(ScreenContext& context);
  // The session's records are the play state's: copied in before an event, out after it.
  void Pull(const ScreenContext& context);
  void Push(ScreenContext& context) const;
  bool Playing(const ScreenContext& context) const;
  void CloseToPrefish(ScreenContext& context);

  ExploreSession session_;
  ExploreHooks hooks_;
  std::function<std::optional<int>(Host&, const ItemListContent&)> chooseItem_;
  std::unique_ptr<AmbientSounds> ambient_;
  EnterHoleFn enterHole_;
  std::function<void(ScreenContext&)> closeSession_;
  // The window's context, which lives as long as the window and this screen.
  ScreenContext* current_ = nullptr;
};

// Adds the map and rapids screens and the ambient sounds' tick; returns the screen, whose
// StartRelaxingSession and ExitHole are commands.
std::shared_ptr<ExploreScreen> RegisterExploreScreens(
    ScreenTable& screens, std::function<std::optional<int>(Host&, const ItemListContent&)> chooseItem);

// "Move to Another World" (32784) for a Relaxing game.
void MoveToAnotherWorld(ScreenContext& context);

}  // namespace b3
