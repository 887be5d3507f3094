#pragma once

#include "game/explore/session.h"
#include "game/platform/keys.h"

// The keys and the timer of the outside world: the map (modes 1000-1099), the rapids
// (6000-6999) and the end of the session (7800).
namespace b3 {

void KeyOnMap(ExploreContext& ctx, ExploreSession& session, const KeyEvent& key);
void KeyInRapids(ExploreContext& ctx, ExploreSession& session, const KeyEvent& key);

// A tick of the map timer: the takeout walk or the current's drift, and the animation of
// the terrain.
void OnMapTimer(ExploreContext& ctx, ExploreSession& session);

// The first map paint of a session: the world's pictures and the map timer.
void PrepareFirstMapPaint(ExploreContext& ctx, ExploreSession& session);

// Space: where the angler is, for one who owns a coordinate finder.
void ShowCoordinates(ExploreContext& ctx, const ExploreSession& session);

// The session is over (mode 7800): its screens and settlement take over, and the world's
// pictures go.
void CloseSession(ExploreContext& ctx, ExploreSession& session);

}  // namespace b3
