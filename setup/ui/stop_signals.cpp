/*
 * Turns SIGTERM, SIGINT and SIGHUP into a ScriptStop. The handler only stores the signal number in
 * a flag, and the message loop later raises the exception outside the handler, where throwing is
 * allowed.
 */
#include "setup/ui/stop_signals.h"

#include <csignal>
#include <string>

#include "setup/ui/application.h"

namespace setup::ui {

namespace {

volatile std::sig_atomic_t stop_signal = 0;

void OnStopSignal(int signal) { stop_signal = signal; }

const char* SignalName(int signal) {
  switch (signal) {
    case SIGHUP: return "SIGHUP";
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
  }
  // Only the three caught signals have names; any other number reads as "a signal".
  return "a signal";
}

}  // namespace

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

void ThrowIfStopSignalled() {
  const int signal = stop_signal;
  if (signal == 0) return;
  stop_signal = 0;  // a second signal stops the rollback in turn
  throw ScriptStop{128 + signal, std::string("ended by ") + SignalName(signal)};
}

}  // namespace setup::ui
