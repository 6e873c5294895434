#include "platform/app/stop_signals.h"

#include <signal.h>

namespace engine::StopSignals {
namespace {

volatile sig_atomic_t gRequested = 0;

void Handle(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART, so that a wait for input in progress returns to the loop.
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// Only what a signal handler may do: set the flag and give both signals back to the system.
void OnSignal(int) {
  gRequested = 1;
  Handle(SIG_DFL);
}

}  // namespace

void Watch() {
  if (!gRequested) Handle(OnSignal);
}

bool Requested() { return gRequested != 0; }

}  // namespace engine::StopSignals
