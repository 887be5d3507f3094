#pragma once

#include "game/platform/host.h"

namespace b3 {

// The game window's timers by name, with the identifiers the window knows them by. The
// ambient sounds have no timer of their own: they run on every tick of whichever timer fires
// (ScreenTable::AddTickListener).
enum class TimerId : int {
  kScreensaver = 10,    // the screensaver's fish, every 125 ms (mode 900)
  kMap = 25,            // drift, the takeout walk and animated terrain, every 250 ms (sessions)
  kAfterCastTick = 26,  // the after-cast tick, every 1000 / speed-up factor ms (mode 3000-3999)
};

inline constexpr int kScreensaverPeriodMs = 125;
inline constexpr int kMapPeriodMs = 250;

// The after-cast tick's period: 1000 / the "Speedup Factor" ms, truncated (250 ms at 4.0).
constexpr int AfterCastTickMs(float speedupFactor) { return static_cast<int>(1000.0f / speedupFactor); }

// One window timer, owned: Start sets it (again), Stop kills it, and so does the end of the
// owner's life, so a screen that is left or destroyed never leaves its timer ticking.
class ScopedTimer {
 public:
  explicit ScopedTimer(TimerId id) : id_(id) {}
  ~ScopedTimer() { Stop(); }
  ScopedTimer(const ScopedTimer&) = delete;
  ScopedTimer& operator=(const ScopedTimer&) = delete;

  // Starts the timer on `host` (restarts it with the new period when it runs).
  void Start(Host& host, int periodMs);
  void Stop();
  bool Running() const { return host_ != nullptr; }
  TimerId Id() const { return id_; }

 private:
  TimerId id_;
  Host* host_ = nullptr;  // the window the timer runs on, while it runs
};

// The identifier a Host knows a timer by, and back.
constexpr int HostTimerId(TimerId id) { return static_cast<int>(id); }
constexpr TimerId TimerOfHostId(int id) { return static_cast<TimerId>(id); }

}  // namespace b3
