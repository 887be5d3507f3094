#pragma once

// The game modes: one number decides which screen the window paints, which popup a right
// click opens and what keys, clicks and timers do. The numbers are the game's own (the
// transcripts print them as "mode 300"); every mode number lives in this header, and every
// other file names a mode through it. It sits in game/base so that rules, screens and the
// shell can all name a mode.
namespace b3 {

// A game mode. A type of its own, so that a dialog, command, hole or player number cannot be
// passed where a mode is meant; the named modes below and the functions that make the mode
// of a player, hole, rapids or category are the only ways to get one.
enum class GameMode : int {};

// The number of a mode, for the transcript and the window's title.
constexpr int ModeNumber(GameMode mode) { return static_cast<int>(mode); }

namespace mode {

// An inclusive range of modes.
struct ModeRange {
  GameMode first{};
  GameMode last{};
  constexpr bool Contains(GameMode mode) const { return mode >= first && mode <= last; }
  constexpr int Size() const { return ModeNumber(last) - ModeNumber(first) + 1; }
  // The mode `offset` places after the first (the player, hole, rapids or category it is for).
  constexpr GameMode At(int offset) const { return GameMode{ModeNumber(first) + offset}; }
  // How far `mode` is from the first of the range.
  constexpr int OffsetOf(GameMode mode) const { return ModeNumber(mode) - ModeNumber(first); }
};

inline constexpr GameMode kNone{0};                  // no mode (a session record not yet placed)
inline constexpr GameMode kBeforeStartup{100};       // the window exists, nothing is loaded
inline constexpr GameMode kLoading{101};             // loading screen, the catalogues
inline constexpr GameMode kLoadingBaseSpecies{102};  // loading screen, the base species
inline constexpr ModeRange kLoadingModes{GameMode{101}, GameMode{108}};  // loading screen
inline constexpr GameMode kLoaded{109};    // loading screen, then the title over it
inline constexpr GameMode kMainMenu{200};  // title screen, the "Main" popup
inline constexpr GameMode kPrefish{300};   // pre-fish "Relaxing" mode at a world

inline constexpr GameMode kInventoryFirst{500};  // + item category 0-18
inline constexpr GameMode kInventoryLast{518};
inline constexpr ModeRange kInventoryModes{kInventoryFirst, kInventoryLast};
inline constexpr GameMode kCareerStatistics{550};
inline constexpr GameMode kStore{600};  // the store's welcome screen

inline constexpr GameMode kRecordsFirst{700};  // + records category
inline constexpr GameMode kRecordsLast{899};
inline constexpr ModeRange kRecordsModes{kRecordsFirst, kRecordsLast};
inline constexpr GameMode kScreensaver{900};

inline constexpr GameMode kMapFirst{1000};  // + player: the outside world
inline constexpr GameMode kMapLast{1100};
inline constexpr ModeRange kMapModes{kMapFirst, kMapLast};
inline constexpr ModeRange kMapKeyModes{GameMode{1000}, GameMode{1099}};  // the map keys work here
// The map once the session has ended, and the mode a player's session record keeps once
// his session is over.
inline constexpr GameMode kSessionEnded{7800};

inline constexpr GameMode kHoleFirst{2000};  // + hole
inline constexpr GameMode kHoleLast{2999};
inline constexpr ModeRange kHoleModes{kHoleFirst, kHoleLast};
inline constexpr ModeRange kHoleKeyModes{GameMode{2000}, GameMode{2099}};    // the hole keys work here
inline constexpr ModeRange kHolePopupModes{GameMode{2000}, GameMode{2032}};  // the "AtHole" popup opens here
inline constexpr ModeRange kHoleGridModes{GameMode{2000}, GameMode{3000}};   // the hole's grid is in the view
inline constexpr ModeRange kHoleAmbientModes{GameMode{2000}, GameMode{3500}};  // the hole's ambient sounds
inline constexpr GameMode kCasting{2100};                                      // the cursor aims the cast

inline constexpr GameMode kAfterCastFirst{3000};
inline constexpr GameMode kAfterCast = kAfterCastFirst;
inline constexpr GameMode kFishOn{3100};  // the player's mode while a fish is on the line
inline constexpr GameMode kAfterCastLast{3999};
inline constexpr ModeRange kAfterCastModes{kAfterCastFirst, kAfterCastLast};

inline constexpr GameMode kRapidsFirst{6000};  // + rapids
inline constexpr GameMode kRapidsLast{6999};
inline constexpr ModeRange kRapidsModes{kRapidsFirst, kRapidsLast};

inline constexpr GameMode kSessionStatsFirst{7400};  // + player, during a session
inline constexpr GameMode kSessionStatsAtEnd{7450};  // + player, at the end of a session
inline constexpr GameMode kSessionStatsLast{7499};
inline constexpr ModeRange kSessionStatsModes{kSessionStatsFirst, kSessionStatsLast};
inline constexpr GameMode kEndOfSession{7995};  // "END OF SESSION!"

// A mode of its own as a range of one.
constexpr ModeRange Only(GameMode mode) { return {mode, mode}; }

constexpr bool IsLoadingMode(GameMode mode) { return kLoadingModes.Contains(mode); }
constexpr bool IsInventoryMode(GameMode mode) { return kInventoryModes.Contains(mode); }
constexpr bool IsRecordsMode(GameMode mode) { return kRecordsModes.Contains(mode); }
// The outside world: 1000-1100, and 7800 once the session has ended.
constexpr bool IsMapMode(GameMode mode) { return kMapModes.Contains(mode) || mode == kSessionEnded; }
// At a hole: 2000-2999 but casting (2100).
constexpr bool IsHoleMode(GameMode mode) { return kHoleModes.Contains(mode) && mode != kCasting; }
constexpr bool IsAfterCastMode(GameMode mode) { return kAfterCastModes.Contains(mode); }
constexpr bool IsRapidsMode(GameMode mode) { return kRapidsModes.Contains(mode); }
constexpr bool IsSessionStatsMode(GameMode mode) { return kSessionStatsModes.Contains(mode); }

// The mode of a player on the map, at a hole, in rapids.
constexpr GameMode Map(int player) { return kMapModes.At(player); }
constexpr GameMode Hole(int hole) { return kHoleModes.At(hole); }
constexpr GameMode Rapids(int rapids) { return kRapidsModes.At(rapids); }
// The records screen of a category.
constexpr GameMode Records(int category) { return kRecordsModes.At(category); }
// A player's statistics during a session (from the hole) and after it.
constexpr GameMode SessionStats(int player) { return kSessionStatsModes.At(player); }
constexpr GameMode SessionStatsAtEnd(int player) { return GameMode{ModeNumber(kSessionStatsAtEnd) + player}; }
// The player of a statistics screen, during or after the session.
constexpr int SessionStatsPlayer(GameMode mode) {
  return mode >= kSessionStatsAtEnd ? ModeNumber(mode) - ModeNumber(kSessionStatsAtEnd)
                                    : kSessionStatsModes.OffsetOf(mode);
}

// The inventory screen of an item category, and the category of an inventory mode.
constexpr GameMode InventoryMode(int category) { return kInventoryModes.At(category); }
constexpr int InventoryCategory(GameMode mode) { return kInventoryModes.OffsetOf(mode); }

}  // namespace mode
}  // namespace b3
