/*
 * Translates between SDL's key codes and the game's virtual keys, and between SDL key presses and
 * the chords the controls bind. VirtualKey and SdlKeyOf are near inverses; SdlKeyOf picks one SDL
 * key per virtual key, so keypad Enter comes back as Return. TranslateKey chains ChordOf, the
 * controls' lookup and SdlKeyOf to rewrite a press in place, and KeyEventFor builds a fresh event
 * with the same modifier encoding.
 */
#include "game/platform/sdl/sdl_keys.h"

namespace b3 {

int VirtualKey(SDL_Keycode k) {
  // Letters come back as capitals: SDLK_c gives 'A' + 2, that is 'C'.
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12) return key::kF1 + (k - SDLK_F1);
  // SDLK_KP_3 gives kNumpad0 + 1 + 2; keypad 0 falls outside this range and is handled in the
  // switch.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return key::kNumpad0 + 1 + (k - SDLK_KP_1);
  switch (k) {
    case SDLK_KP_0: return key::kNumpad0;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return key::kEnter;
    case SDLK_ESCAPE: return key::kEscape;
    case SDLK_SPACE: return key::kSpace;
    case SDLK_TAB: return key::kTab;
    case SDLK_BACKSPACE: return key::kBackspace;
    case SDLK_LEFT: return key::kLeft;
    case SDLK_RIGHT: return key::kRight;
    case SDLK_UP: return key::kUp;
    case SDLK_DOWN: return key::kDown;
    case SDLK_PAGEUP: return key::kPageUp;
    case SDLK_PAGEDOWN: return key::kPageDown;
    case SDLK_HOME: return key::kHome;
    case SDLK_END: return key::kEnd;
    case SDLK_INSERT: return key::kInsert;
    case SDLK_DELETE: return key::kDelete;
    default: return 0;
  }
}

SDL_Keycode SdlKeyOf(int vk) {
  if (vk >= 'A' && vk <= 'Z') return SDLK_a + (vk - 'A');
  if (vk >= '0' && vk <= '9') return SDLK_0 + (vk - '0');
  if (vk >= key::kF1 && vk < key::kF1 + 12) return SDLK_F1 + (vk - key::kF1);
  if (vk == key::kNumpad0) return SDLK_KP_0;
  if (vk > key::kNumpad0 && vk <= key::kNumpad0 + 9) return SDLK_KP_1 + (vk - key::kNumpad0 - 1);
  switch (vk) {
    case key::kEnter: return SDLK_RETURN;
    case key::kEscape: return SDLK_ESCAPE;
    case key::kSpace: return SDLK_SPACE;
    case key::kTab: return SDLK_TAB;
    case key::kBackspace: return SDLK_BACKSPACE;
    case key::kLeft: return SDLK_LEFT;
    case key::kRight: return SDLK_RIGHT;
    case key::kUp: return SDLK_UP;
    case key::kDown: return SDLK_DOWN;
    case key::kPageUp: return SDLK_PAGEUP;
    case key::kPageDown: return SDLK_PAGEDOWN;
    case key::kHome: return SDLK_HOME;
    case key::kEnd: return SDLK_END;
    case key::kInsert: return SDLK_INSERT;
    case key::kDelete: return SDLK_DELETE;
    default: return SDLK_UNKNOWN;
  }
}

KeyChord ChordOf(const SDL_Keysym& keysym) {
  const char* name = SDL_GetKeyName(keysym.sym);
  KeyChord chord;
  // A null name from SDL is treated as empty.
  if (auto known = KeyChordFromName(name ? name : "")) chord = *known;
  // Falls back to SDL's raw name, so a key the parser rejects still forms a chord a binding can
  // match.
  if (chord.key.empty()) chord.key = name ? name : "";
  // The event's modifiers replace any the parsed name carried.
  chord.ctrl = (keysym.mod & KMOD_CTRL) != 0;
  chord.shift = (keysym.mod & KMOD_SHIFT) != 0;
  chord.alt = (keysym.mod & KMOD_ALT) != 0;
  return chord;
}

bool TranslateKey(SDL_KeyboardEvent& key, const Controls& controls) {
  const auto gameKey = controls.KeyFor(ChordOf(key.keysym));
  if (!gameKey) return false;
  const SDL_Keycode sym = SdlKeyOf(gameKey->key);
  // A game key with no SDL key leaves the event unchanged rather than half rewritten.
  if (sym == SDLK_UNKNOWN) return false;
  key.keysym.sym = sym;
  key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  // Only Ctrl and Shift survive, as left-hand bits; Alt, NumLock and the rest are dropped.
  key.keysym.mod = static_cast<Uint16>((gameKey->ctrl ? KMOD_LCTRL : 0) | (gameKey->shift ? KMOD_LSHIFT : 0));
  return true;
}

SDL_Event KeyEventFor(const KeyEvent& gameKey, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  // SDLK_UNKNOWN for a game key with no SDL key; PadButtonChange discards such events.
  e.key.keysym.sym = SdlKeyOf(gameKey.key);
  e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
  e.key.keysym.mod = static_cast<Uint16>((gameKey.ctrl ? KMOD_LCTRL : 0) | (gameKey.shift ? KMOD_LSHIFT : 0));
  return e;
}

}  // namespace b3
