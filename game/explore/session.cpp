/*
 * Sets up and ends a fishing session. StartSession resets the session, loops dialog 138 through
 * CheckSessionTime until the hours fit the world, charges the fees, builds one SessionRecord per
 * player and draws the first view. After that it either starts the takeout walk or plays the
 * chime. TimeOfDay derives the clock from the start hour, the length and the time left. Both ways
 * of ending stop the timer and sounds through StopSessionClockwork, either at once or when the
 * last player still fishing leaves.
 */
#include "game/explore/session.h"

#include <algorithm>
#include <string>

#include "game/base/game_modes.h"
#include "game/explore/map_moves.h"
#include "game/explore/map_view.h"
#include "game/explore/motors.h"
#include "game/platform/dialog.h"

namespace b3 {

namespace {

constexpr int kLengthFirst = 1029;  // "1 Hour" .. 1032 "4 Hours"
constexpr int kStartEdit = 1033;
constexpr int kFromEdit = 1036;
constexpr int kToEdit = 1037;
constexpr float kNightFee = 5.0f;
constexpr float kSecondBoatFee = 5.0f;
constexpr uint8_t kSecondBoatType = 4;

// The first suggested start is never before 7.
int InitialStart(int allowedFrom) { return std::max(7, allowedFrom); }

// Dialog 138: the session's length (1-4 hours) and starting hour, asked until the world's
// hours allow them. It cannot be cancelled.
SessionTimeCheck AskSessionTime(ExploreContext& ctx, int* hours) {
  const int from = ctx.world.allowedFrom, to = ctx.world.allowedTo;
  int length = 2;
  int start = InitialStart(from);
  for (;;) {
    DialogModel d(138, "Time of Session");
    d.AddGroup(0, "Session &Length");
    static constexpr const char* kLengths[4] = {"1 Hour", "2 Hours", "3 Hours", "4 Hours"};
    for (int k = 0; k < 4; ++k) d.AddRadio(kLengthFirst + k, kLengthFirst, kLengths[k], k + 1 == length);
    d.AddIntegerEdit(kStartEdit, "Starting &Time", start, 0, 24).spin = true;
    d.AddTextEdit(kFromEdit, "Allowed From", std::to_string(from), 0).readOnly = true;
    d.AddTextEdit(kToEdit, "to", std::to_string(to), 0).readOnly = true;
    d.AddOk();
    ctx.host().RunDialog(d);
    const int checked = d.CheckedRadio(kLengthFirst);
    if (checked >= kLengthFirst && checked < kLengthFirst + 4) length = checked - kLengthFirst + 1;
    start = d.Integer(kStartEdit);
    const SessionTimeCheck check = CheckSessionTime(from, to, start, length);
    if (check.accepted) {
      *hours = length;
      return check;
    }
    ctx.shell.Message("Not valid time range!");
    start = InitialStart(from);
  }
}

std::string RegulationsNotice(const World& world) {
  std::string text = "Special Regulations:\nNo PWCs!\nNo trotlines!\n";
  // The jet-boat line appears only when the world's motor limit is below 100.
  if (world.motorLimit < 100) text += "No jet boats!\n";
  return text + world.regulations;
}

SessionRecord NewRecord(const ExploreContext& ctx, int player, int hours) {
  SessionRecord r;
  // The 0.01 keeps the clock just past the start. Two hours give 119.99, so MinutesText reads 119.
  r.timeLeft = static_cast<float>(hours * 60) - 0.01f;
  if (ctx.Tournament()) {
    // Tournament players start side by side, one square apart in x.
    r.x = ctx.world.tournamentStartX + player;
    r.y = ctx.world.tournamentStartY;
    r.boatType = 3;
    r.sprite = 2;
  } else {
    r.x = ctx.world.startX;
    r.y = ctx.world.startY;
    r.boatType = 0;
    r.sprite = 1;
  }
  return r;
}

void ChargeEveryPlayer(ExploreContext& ctx, int players, float dollars) {
  // Players without a character record are skipped.
  for (int p = 0; p < players; ++p)
    if (CharacterRecord* c = ctx.characters[static_cast<size_t>(p)]) c->money -= dollars;
}

// The takeout point: the start position walked back along the path.
void PlaceAtTakeout(const World& world, SessionRecord& player) {
  // Each key moves the opposite way, which walks the start position back to where the path begins.
  // The steps are only summed, so their order does not change the result.
  for (uint8_t code : world.takeoutPath) {
    switch (code) {
      case kKeyLeft: ++player.x; break;
      case kKeyUp: ++player.y; break;
      case kKeyRight: --player.x; break;
      case kKeyDown: --player.y; break;
      default: break;  // not a move: the walk skips it too
    }
  }
}

void StopSessionClockwork(ExploreContext& ctx, ExploreSession& session) {
  // The timer is killed only if it was started, and both flags are cleared either way.
  if (session.mapTimerRunning) ctx.host().KillTimer(kMapTimer);
  session.mapTimerRunning = false;
  session.takeoutWalk = false;
  ctx.host().StopSounds();
  if (ctx.hooks.stopAmbientSounds) ctx.hooks.stopAmbientSounds();
}

}  // namespace

SessionTimeCheck CheckSessionTime(int from, int to, int start, int hours) {
  // Equal hours, or a span of 24 or more, allow any start.
  if (to == from || to - from >= 24) return {true, start};
  // Wrapping hours move to a 0-48 scale. With from 20 and to 4, `to` becomes 28, and start 2 for 2
  // hours becomes 26, where 26 + 2 <= 28 is accepted with start hour 26.
  if (to < from) {
    if (start < to) start += 24;
    to += 24;
  }
  // Outside a wrap, from 7 to 18 rejects start 17 for 2 hours because 19 > 18.
  return {start >= from && start + hours <= to, start};
}

void StartSession(ExploreContext& ctx, ExploreSession& session) {
  session = ExploreSession{};
  // A tournament has 1 to 4 players; otherwise there is exactly one.
  const int players = ctx.Tournament() ? std::clamp(ctx.tournament.playerCount, 1, 4) : 1;
  // The length and hour the world allows.
  int hours = 2;
  const SessionTimeCheck time = AskSessionTime(ctx, &hours);
  session.values.sessionHours = static_cast<int8_t>(hours);
  session.values.startHour = static_cast<int8_t>(time.startHour);
  session.values.players = players;
  session.values.stillFishing = players;
  // Fishing in the dark costs extra.
  if (time.startHour < 6 || time.startHour + hours > 20) {
    ctx.shell.Message("Session includes night fishing!  Cost: $5");
    ChargeEveryPlayer(ctx, players, kNightFee);
  }
  ctx.shell.Message(RegulationsNotice(ctx.world));
  // One record per player, at the start positions.
  for (int p = 0; p < players; ++p) {
    session.players.push_back(NewRecord(ctx, p, hours));
    session.players.back().playerMode = mode::Map(p);
  }
  session.sounds = SoundTable::ForWorld(ctx.world);
  PrepareMapForNavigation(ctx, session);
  // A second boat for rent.
  if (ctx.world.secondBoatX != 0 && ctx.world.secondBoatY != 0 &&
      ctx.shell.Message("Rent a second boat?  Cost: $5", MsgButtons::kYesNo) == MsgAnswer::kYes) {
    ChargeEveryPlayer(ctx, players, kSecondBoatFee);
    MapObject boat;
    boat.kind = kSecondBoatType;
    boat.picture = kStandardCodeBase + kSecondBoatType;
    boat.x = ctx.world.secondBoatX;
    boat.y = ctx.world.secondBoatY;
    session.objects.push_back(boat);
  }
  if (ctx.Tournament() && ctx.hooks.startTournamentRounds) ctx.hooks.startTournamentRounds();
  session.running = true;
  // The first view of the outside world.
  const int current = ctx.Tournament() ? std::clamp(ctx.shell.CurrentPlayer(), 0, players - 1) : 0;
  ctx.shell.SetCurrentPlayer(current);
  const bool walkIn = !ctx.Tournament() && !ctx.world.takeoutPath.empty();
  // Placing him at the takeout must come before the view copies his position, so the first view
  // centres there.
  if (walkIn) PlaceAtTakeout(ctx.world, session.Player(current));
  SessionRecord& player = session.Player(current);
  session.view.viewX = player.x;
  session.view.viewY = player.y;
  // Until RefreshView runs, every cell holds the standard base code.
  for (auto& column : session.view.viewCells) column.fill(kStandardCodeBase);
  ctx.shell.ShowScrollBars(false);
  // The mode is set before RefreshView, which reads it to decide between the map and a grid.
  ctx.shell.SetGameMode(mode::Map(current));
  RefreshView(ctx, session);
  ctx.shell.Repaint();
  // Float trips begin at the takeout point and walk to the put-in; the start sound waits.
  if (walkIn) {
    ctx.shell.Message("This is the takeout point.\nMake it back here before time expires!");
    session.takeoutWalk = true;
    session.takeoutStep = 0;
  } else {
    PlayTableSound(ctx, session, GameSound::kChime);
  }
  // The birds and the water begin a while later.
  if (ctx.hooks.startAmbientSounds) ctx.hooks.startAmbientSounds();
}

float TimeOfDay(const ExploreSession& session, const SessionRecord& player) {
  float t =
      static_cast<float>(session.values.startHour + session.values.sessionHours) - player.timeLeft / 60.0f;
  if (t >= 24.0f) t -= 24.0f;
  return t;
}

void ChargeTime(SessionRecord& player, float minutes) { player.timeLeft -= minutes; }

void EndSessionByTime(ExploreContext& ctx, ExploreSession& session) {
  StopSessionClockwork(ctx, session);
  // Every record is marked ended, not just the current player's.
  for (SessionRecord& r : session.players) r.playerMode = mode::kSessionEnded;
  session.values.stillFishing = 0;
  ctx.shell.SetGameMode(mode::kSessionEnded);
  ctx.shell.Invalidate();
}

void EndSessionForPlayer(ExploreContext& ctx, ExploreSession& session) {
  const int current = ctx.shell.CurrentPlayer();
  const CharacterRecord* c = ctx.characters[static_cast<size_t>(current)];
  // A missing character record gives an empty name in the question.
  const std::string name = c ? c->name : std::string();
  if (ctx.shell.Message(name + ", want to end fishing session now?", MsgButtons::kYesNo) != MsgAnswer::kYes)
    return;
  SessionRecord& player = session.Player(current);
  player.playerMode = mode::kSessionEnded;
  // A running motor is charged before the player leaves.
  if (player.motor != 0) ChargeMotorUse(ctx, player);
  --session.values.stillFishing;
  // The last player to leave stops the clockwork. Otherwise the turn passes on, if a hook for that
  // is set.
  if (session.values.stillFishing < 1) {
    StopSessionClockwork(ctx, session);
    ctx.shell.SetGameMode(mode::kSessionEnded);
    ctx.shell.Invalidate();
  } else if (ctx.hooks.passTurn) {
    ctx.hooks.passTurn();
  }
}

void PlayTableSound(ExploreContext& ctx, const ExploreSession& session, GameSound sound, bool loop) {
  const std::string& file = session.sounds.File(sound);
  // A slot with no file plays nothing.
  if (!file.empty()) ctx.host().PlaySound(file, loop);
}

void Refuse(ExploreContext& ctx, ExploreSession& session) {
  session.view.statusText = "Can't";
  PlayTableSound(ctx, session, GameSound::kRefusal);
}

}  // namespace b3
