#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/map_object.h"
#include "game/data/session_record.h"
#include "game/data/sound_table.h"
#include "game/explore/explore_context.h"
#include "game/graphics/indexed_picture.h"

namespace b3 {

// The map timer: drift, the takeout walk and the animation of the terrain.
constexpr int kMapTimer = 25;
constexpr int kMapTimerPeriodMs = 250;

// What the map screen shows: the picture code of every visible cell (column, row), the
// player's picture, the view's copy of his position and the one-line status text.
struct MapView {
  std::array<std::array<int32_t, 16>, 20> viewCells{};
  int32_t playerPicture = kStandardCodeBase;
  int32_t viewX = 0;
  int32_t viewY = 0;
  std::string statusText;
};

// One fishing session: the players' records, what stands on the map, the view and the
// session's own clockwork (the takeout walk, the map timer, the world's pictures).
struct ExploreSession {
  bool running = false;
  SessionValues values;
  std::vector<SessionRecord> players;
  std::vector<MapObject> objects;
  // Tournament: the other players' markers, apart from the objects so that a rented second
  // boat stays a boat.
  std::vector<MapObject> markers;
  // The terrain type shown for each object kind and angler picture.
  std::array<int32_t, 32> objectPictures{};
  // The terrain types written into the map for moored boats (kinds 26-28) and the empty
  // moorings (33-35) they leave: index kind - 26 (0-2) and kind - 30 (3-5).
  std::array<int32_t, 6> boatTerrains{};
  MapView view;
  // The angler's cell on the grid of the hole or rapids he is in.
  int gridX = 0;
  int gridY = 0;
  int currentHole = -1;
  int currentRapids = -1;
  // The takeout walk: the codes still to walk, and the start sound waiting for its end.
  bool takeoutWalk = false;
  size_t takeoutStep = 0;
  bool mapTimerRunning = false;
  // The world's pictures, made at the first map paint of the session.
  bool worldPicturesMade = false;
  TilePictures worldTiles;
  // Sound slots 16-79: the file each plays (the world may bring its own).
  SoundTable sounds;

  SessionRecord& Player(int player) { return players[static_cast<size_t>(player)]; }
};

// The check of dialog 138's choice against the world's allowed hours: whether a session
// of `hours` may start at `start`, and the start hour to keep (24 or more when the hours
// wrap past midnight).
struct SessionTimeCheck {
  bool accepted = false;
  int startHour = 0;
};
SessionTimeCheck CheckSessionTime(int allowedFrom, int allowedTo, int start, int hours);

// "Fish at World!" and the end of the tournament set-up: the session length and hour, the
// charges and notices, the records, the start positions and the first view.
void StartSession(ExploreContext& ctx, ExploreSession& session);

// The time of day of a player in hours (0 up to 24).
float TimeOfDay(const ExploreSession& session, const SessionRecord& player);
// Every action draws its minutes from the player's time left.
void ChargeTime(SessionRecord& player, float minutes);

// A player's time ran out on the map, at a hole or in rapids: the session ends (mode 7800).
void EndSessionByTime(ExploreContext& ctx, ExploreSession& session);
// F9 / 'D' on the map: the player is asked and may end his session.
void EndSessionForPlayer(ExploreContext& ctx, ExploreSession& session);

// Plays a sound of the game's sound table once or looping.
void PlayTableSound(ExploreContext& ctx, const ExploreSession& session, GameSound sound, bool loop = false);

// The refusal feedback: "Can't" and the refusal sound.
void Refuse(ExploreContext& ctx, ExploreSession& session);

// The small areas of the map screen that are redrawn on their own.
constexpr Rect kClockArea{522, 80, 50, 28};
constexpr Rect kStatusArea{10, 394, 80, 16};
constexpr Rect kMapArea{0, 0, 512, 384};

}  // namespace b3
