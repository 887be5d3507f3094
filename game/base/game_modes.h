#pragma once

// The game modes: one number decides which screen the window paints, which popup a right
// click opens and what keys, clicks and timers do. The numbers are the game's own (the
// transcripts print them as "mode 300"); every other file names them through this header.
// It sits in game/base so that rules, screens and the shell can all name a mode.
namespace b3::mode {

// An inclusive range of modes.
struct ModeRange {
  int first = 0;
  int last = 0;
  constexpr bool Contains(int mode) const { return mode >= first && mode <= last; }
  constexpr int Size() const { return last - first + 1; }
};

inline constexpr int kBeforeStartup = 100;           // the window exists, nothing is loaded
inline constexpr int kLoading = 101;                 // loading screen, the catalogues
inline constexpr int kLoadingBaseSpecies = 102;      // loading screen, the base species
inline constexpr ModeRange kLoadingModes{101, 108};  // loading screen
inline constexpr int kLoaded = 109;                  // loading screen, then the title over it
inline constexpr int kMainMenu = 200;                // title screen, the "Main" popup
inline constexpr int kPrefish = 300;                 // pre-fish "Relaxing" mode at a world

inline constexpr int kInventoryFirst = 500;  // + item category 0-18
inline constexpr int kInventoryLast = 518;
inline constexpr ModeRange kInventoryModes{kInventoryFirst, kInventoryLast};
inline constexpr int kCareerStatistics = 550;
inline constexpr int kStore = 600;  // the store's welcome screen

inline constexpr int kRecordsFirst = 700;
inline constexpr int kRecordsLast = 899;
inline constexpr ModeRange kRecordsModes{kRecordsFirst, kRecordsLast};
inline constexpr int kScreensaver = 900;

inline constexpr int kMapFirst = 1000;  // + player: the outside world
inline constexpr int kMapLast = 1100;
inline constexpr ModeRange kMapModes{kMapFirst, kMapLast};
inline constexpr ModeRange kMapKeyModes{1000, 1099};  // the map keys work here
inline constexpr int kSessionEnded = 7800;            // the map once the session has ended

inline constexpr int kHoleFirst = 2000;  // + hole
inline constexpr int kHoleLast = 2999;
inline constexpr ModeRange kHoleModes{kHoleFirst, kHoleLast};
inline constexpr ModeRange kHoleKeyModes{2000, 2099};      // the hole keys work here
inline constexpr ModeRange kHolePopupModes{2000, 2032};    // the "AtHole" popup opens here
inline constexpr ModeRange kHoleGridModes{2000, 3000};     // the hole's grid is in the view
inline constexpr ModeRange kHoleAmbientModes{2000, 3500};  // the hole's ambient sounds play here
inline constexpr int kCasting = 2100;                      // the cursor aims the cast

inline constexpr int kAfterCastFirst = 3000;
inline constexpr int kAfterCast = kAfterCastFirst;
inline constexpr int kFishOn = 3100;  // the player's mode while a fish is on the line
inline constexpr int kAfterCastLast = 3999;
inline constexpr ModeRange kAfterCastModes{kAfterCastFirst, kAfterCastLast};

inline constexpr int kRapidsFirst = 6000;
inline constexpr int kRapidsLast = 6999;
inline constexpr ModeRange kRapidsModes{kRapidsFirst, kRapidsLast};

inline constexpr int kSessionStatsFirst = 7400;  // + player, during a session
inline constexpr int kSessionStatsAtEnd = 7450;  // + player, at the end of a session
inline constexpr int kSessionStatsLast = 7499;
inline constexpr ModeRange kSessionStatsModes{kSessionStatsFirst, kSessionStatsLast};
inline constexpr int kEndOfSession = 7995;  // "END OF SESSION!"

// A mode of its own as a range of one.
constexpr ModeRange Only(int mode) { return {mode, mode}; }

constexpr bool IsLoadingMode(int mode) { return kLoadingModes.Contains(mode); }
constexpr bool IsInventoryMode(int mode) { return kInventoryModes.Contains(mode); }
constexpr bool IsRecordsMode(int mode) { return kRecordsModes.Contains(mode); }
// The outside world: 1000-1100, and 7800 once the session has ended.
constexpr bool IsMapMode(int mode) { return kMapModes.Contains(mode) || mode == kSessionEnded; }
// At a hole: 2000-2999 but casting (2100).
constexpr bool IsHoleMode(int mode) { return kHoleModes.Contains(mode) && mode != kCasting; }
constexpr bool IsAfterCastMode(int mode) { return kAfterCastModes.Contains(mode); }
constexpr bool IsRapidsMode(int mode) { return kRapidsModes.Contains(mode); }
constexpr bool IsSessionStatsMode(int mode) { return kSessionStatsModes.Contains(mode); }

// The inventory screen of an item category, and the category of an inventory mode.
constexpr int InventoryMode(int category) { return kInventoryFirst + category; }
constexpr int InventoryCategory(int mode) { return mode - kInventoryFirst; }

}  // namespace b3::mode
