#pragma once

#include <SDL.h>

#include "game/platform/controls.h"

namespace b3 {

// SDL's key codes as the game's virtual keys; 0 for keys the game never sees.
int VirtualKey(SDL_Keycode k);
// The SDL key that the game sees as this virtual key (the main one of several).
SDL_Keycode SdlKeyOf(int virtualKey);

// The chord a key press is, by SDL's name of the key.
KeyChord ChordOf(const SDL_Keysym& keysym);

// Turns a key press or release bound to an action into the action's game key, so that
// the game and the dialogs see the key they have always answered to. False (the event
// unchanged) for a key bound to no action.
bool TranslateKey(SDL_KeyboardEvent& key, const Controls& controls);

// A press or release of the key the game knows as `gameKey` (the gamepad's buttons
// reach the game and the dialogs as these).
SDL_Event KeyEventFor(const KeyEvent& gameKey, bool down);

}  // namespace b3
