/*
 * Checks that the default bindings leave every key as the game sees it, that each action's default
 * key name round-trips through SDL's names and the virtual key tables, and that a custom binding
 * rewrites a press while an unbound chord passes through.
 */
#include "game/platform/sdl/sdl_keys.h"

#include <gtest/gtest.h>

namespace b3 {
namespace {

// Derives the scancode from the key, matching how TranslateKey rewrites it.
SDL_KeyboardEvent Press(SDL_Keycode sym, Uint16 mod) {
  SDL_KeyboardEvent k{};
  k.type = SDL_KEYDOWN;
  k.keysym.sym = sym;
  k.keysym.scancode = SDL_GetScancodeFromKey(sym);
  k.keysym.mod = mod;
  return k;
}

// With the game's own bindings every key reaches the game as it always did.
TEST(SdlKeys, TheDefaultBindingsChangeNoKey) {
  const Controls controls;
  std::vector<SDL_Keycode> syms;
  for (SDL_Keycode s = 0; s < 128; ++s)
    if (s < 'A' || s > 'Z') syms.push_back(s);  // SDL names letters by their small letter
  // Adds Caps Lock through the keypad's period: function, navigation and keypad keys.
  for (int s = SDL_SCANCODE_CAPSLOCK; s <= SDL_SCANCODE_KP_PERIOD; ++s)
    syms.push_back(SDL_SCANCODE_TO_KEYCODE(static_cast<SDL_Scancode>(s)));
  // The + 0 turns each SDL_Keymod enumerator into int so the braced list has one element type.
  for (int m : {0, KMOD_LCTRL + 0, KMOD_RSHIFT + 0, KMOD_LALT + 0, KMOD_NUM + 0, KMOD_LCTRL | KMOD_LSHIFT}) {
    const auto mod = static_cast<Uint16>(m);
    for (SDL_Keycode sym : syms) {
      SDL_KeyboardEvent k = Press(sym, mod);
      // The result is ignored: untouched or rewritten, the game must see the same virtual key,
      // Ctrl and Shift.
      TranslateKey(k, controls);
      EXPECT_EQ(VirtualKey(k.keysym.sym), VirtualKey(sym)) << SDL_GetKeyName(sym) << " mod " << mod;
      EXPECT_EQ((k.keysym.mod & KMOD_CTRL) != 0, (mod & KMOD_CTRL) != 0) << SDL_GetKeyName(sym);
      EXPECT_EQ((k.keysym.mod & KMOD_SHIFT) != 0, (mod & KMOD_SHIFT) != 0) << SDL_GetKeyName(sym);
    }
  }
}

TEST(SdlKeys, EveryDefaultKeyNameIsSdlsNameOfTheKey) {
  for (const Action& action : Actions())
    for (const char* name : action.keys) {
      const auto chord = KeyChordFromName(name);
      ASSERT_TRUE(chord);
      const SDL_Keycode sym = SDL_GetKeyFromName(chord->key.c_str());
      ASSERT_NE(sym, SDLK_UNKNOWN) << name;
      EXPECT_EQ(VirtualKey(sym), action.gameKey.key) << name;
      EXPECT_EQ(SdlKeyOf(action.gameKey.key), sym) << name;
    }
}

TEST(SdlKeys, ABoundKeyReachesTheGameAsItsActionsKey) {
  Controls controls;
  controls.Bind(ActionIndex("up"), *KeyChordFromName("W"));
  // Its game key is Ctrl+A, as the checks on the semicolon show.
  controls.Bind(ActionIndex("antireverse"), *KeyChordFromName(";"));
  SDL_KeyboardEvent w = Press(SDLK_w, KMOD_NUM);
  EXPECT_TRUE(TranslateKey(w, controls));
  EXPECT_EQ(VirtualKey(w.keysym.sym), key::kUp);
  // NumLock is dropped because the modifiers are rebuilt from the game key alone.
  EXPECT_EQ(w.keysym.mod, KMOD_NONE);
  SDL_KeyboardEvent semicolon = Press(SDLK_SEMICOLON, KMOD_NONE);
  EXPECT_TRUE(TranslateKey(semicolon, controls));
  EXPECT_EQ(VirtualKey(semicolon.keysym.sym), 'A');
  EXPECT_TRUE(semicolon.keysym.mod & KMOD_CTRL);
  // Ctrl+W is another key, bound to nothing: it stays itself.
  SDL_KeyboardEvent ctrlW = Press(SDLK_w, KMOD_LCTRL);
  EXPECT_FALSE(TranslateKey(ctrlW, controls));
  EXPECT_EQ(ctrlW.keysym.sym, SDLK_w);
}

}  // namespace
}  // namespace b3
