#pragma once

// The keys and clicks of the hole: at the hole (modes 2000-2099) and while aiming (2100).

#include "game/fishing/fishing_context.h"
#include "game/platform/keys.h"

namespace b3 {

// Where the "AtHole" popup opens when a key has no meaning at the hole.
constexpr Point kAtHolePopupPoint{347, 347};
constexpr int kAtHoleHelpDialog = 160;
constexpr int kAimStepPixels = 16;

// Arrows, 'E' and 'M' move; '1'-'4' choose the rig; F1 helps; any other key opens the
// "AtHole" popup.
void HoleKey(FishingContext& context, const KeyEvent& key);

// Aiming: arrows move the cross-hair, Enter casts where it points, Esc gives up.
void CastingKey(FishingContext& context, const KeyEvent& key);
void CastingClick(FishingContext& context, int x, int y);

}  // namespace b3
