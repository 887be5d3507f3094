/*
 * Screen handlers for the session statistics modes and the end-of-session screen, plus the
 * commands that open them. During the session, scroll keys scroll and any other key returns to the
 * player's stored mode. After the session, keys go to KeyAfterSession. Each key builds a fresh
 * EndOfSessionState from PlayState: the players present, a settlement context, the catalogue, a
 * rig-returning callback, and a callback that clears the player slots and the tournament flag when
 * play goes back to the main menu.
 */
#include "game/compete/session_stats_screen.h"

#include "game/compete/text_view.h"
#include "game/data/records_file.h"
#include "game/fishing/rig_rules.h"

namespace b3 {

namespace {

// The players of the session, their characters and session records.
std::vector<SessionPlayer> SessionPlayers(PlayState& play) {
  std::vector<SessionPlayer> players;
  // The loop is bounded by both the session's player count and kPlayers. Empty slots are skipped,
  // so the vector's index need not match the slot number.
  for (int p = 0; p < play.session.players && p < PlayState::kPlayers; ++p)
    if (CharacterRecord* character = play.Player(p))
      players.push_back({character, &play.sessions[static_cast<size_t>(p)]});
  return players;
}

// Every item of a player's four rigs goes back into his inventory before he is saved.
void ReturnRigs(const SessionPlayer& player) {
  // Every part of each rig, including the line on the reel, is credited to the character's
  // inventory.
  for (Rig& rig : player.session->rigs) ReturnTackle(rig, RigPart::kAll, player.character->inventory);
}

// Runs `then` with the end-of-session state of the session being played.
template <typename Then>
void WithEndOfSession(ScreenContext& context, Then then) {
  PlayState& play = context.play;
  // Without a world, nothing runs and the callback is never called.
  if (!play.world) return;
  const auto players = SessionPlayers(play);
  const SettlementContext settlement{*play.world,
                                     play.tournament,
                                     play.session.sessionHours,
                                     context.shell.RecordsEligible() == 1,
                                     RecordsFilePath(context.host().DataDir()),
                                     context.random};
  EndOfSessionState state{
      players, settlement, context.catalogue.species, context.catalogue.items, ReturnRigs, [&play] {
        // Back to the main menu: the characters have been saved.
        for (auto& slot : play.players) slot.reset();
        play.tournament.isTournament = 0;
      }};
  // The state refers to locals of this function, so it is valid only during this call.
  then(state);
}

SessionStatsSource SourceOf(ScreenContext& context, int player) {
  PlayState& play = context.play;
  // HasStats must be checked first, because the player and the world are dereferenced here.
  return {*play.Player(player),
          play.sessions[static_cast<size_t>(player)],
          *play.world,
          play.session.sessionHours,
          context.catalogue.species,
          context.catalogue.items};
}

bool HasStats(ScreenContext& context, int player) {
  return context.play.world && player >= 0 && player < PlayState::kPlayers && context.play.Player(player);
}

}  // namespace

void SessionStatsScreen::Paint(ScreenContext& context, Surface& surface) {
  // The player index comes from the mode.
  const int player = mode::SessionStatsPlayer(context.Mode());
  if (!HasStats(context, player)) return;
  PaintSessionStats(surface, SourceOf(context, player), context.shell.ScrollPos(ScrollAxis::kHorizontal),
                    context.shell.ScrollPos(ScrollAxis::kVertical));
}

void SessionStatsScreen::Key(ScreenContext& context, const KeyEvent& key) {
  GameShell& shell = context.shell;
  // Scroll keys are checked before anything else, so in both phases they never leave the screen.
  if (const auto scroll = ScrollKey(key)) {
    shell.ScrollView(scroll->axis, scroll->action);
    return;
  }
  const int player = mode::SessionStatsPlayer(context.Mode());
  // Modes below kSessionStatsAtEnd are the during-session ones; & 3 limits the index to 0 to 3.
  if (context.Mode() < mode::kSessionStatsAtEnd) {
    // Back to the hole the player is at.
    shell.ShowScrollBars(false);
    // This is the player's saved mode, e.g. the hole they were at.
    shell.SetGameMode(context.play.sessions[static_cast<size_t>(player & 3)].playerMode);
    shell.Invalidate();
    return;
  }
  WithEndOfSession(context, [&](EndOfSessionState& state) { KeyAfterSession(shell, state, player); });
}

void EndOfSessionScreen::Paint(ScreenContext& context, Surface& surface) {
  const CharacterRecord* player = context.play.Player(context.shell.CurrentPlayer());
  // With no current player, an empty name is painted.
  PaintEndOfSession(surface, player ? player->name : "");
}

void ShowSessionStats(ScreenContext& context) {
  const int player = context.shell.CurrentPlayer();
  if (!HasStats(context, player)) return;
  // The mode carries the player, so Key and Paint can recover it later.
  ShowSessionStatsScreen(context.shell, SourceOf(context, player), mode::SessionStats(player));
}

void BeginEndOfSession(ScreenContext& context) {
  WithEndOfSession(context, [&](EndOfSessionState& state) { OpenAfterSessionStats(context.shell, state); });
}

void RegisterSessionStatsScreens(ScreenTable& screens) {
  // One handler serves the whole range of stats modes; the end screen gets a single mode.
  screens.Add(mode::kSessionStatsModes, std::make_shared<SessionStatsScreen>());
  screens.Add(mode::Only(mode::kEndOfSession), std::make_shared<EndOfSessionScreen>());
}

}  // namespace b3
