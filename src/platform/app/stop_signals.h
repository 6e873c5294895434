#pragma once

namespace engine {

// SIGINT and SIGTERM as a request to stop, read by the app loop between frames, so that a program
// asked to end by the system or a terminal ends as closing it does: its work saved, its hooks run.
// A second signal before the first was taken ends the process at once, for a program that hangs.
namespace StopSignals {

// Catches both signals from now on; once one has come, the next is left to the system.
void Watch();
// Whether a stop was asked for. It stays asked for: the process is to end.
bool Requested();

}  // namespace StopSignals

}  // namespace engine
