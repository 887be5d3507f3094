/*
 * Start records the host, so Stop and the destructor kill the timer only once.
 */
#include "game/core/timers.h"

namespace b3 {

void ScopedTimer::Start(Host& host, int periodMs) {
  host_ = &host;
  host.SetTimer(HostTimerId(id_), periodMs);
}

void ScopedTimer::Stop() {
  if (!host_) return;
  host_->KillTimer(HostTimerId(id_));
  host_ = nullptr;
}

}  // namespace b3
