#pragma once

#include <csignal>

namespace Debug {

// SIGTERM, SIGINT and SIGHUP (a logout, `kill`, Ctrl+C, a closed terminal) as an orderly end, from the
// moment the crash handler is installed, before any event loop exists. The handler only does
// async-signal-safe work: it records the first of these signals by writing its number to a self-pipe
// and arms the shutdown alarm. Platform::TerminationSignals reads the pipe on the event loop and starts
// the orderly shutdown, also for a signal that came before it existed. Should the end not come within
// the grace period (a start-up or a shutdown that hangs), the alarm takes the crash path
// (posixAlarmHandler): a backtrace and status 3 instead of a process that only SIGKILL ends.
namespace TerminationLatch {

constexpr int SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

// Long enough for a busy machine to start, save, log and join its threads; far below the time a
// session manager waits before it kills a program at logout.
constexpr unsigned DEFAULT_GRACE_SECONDS = 30;

// Makes the self-pipe and installs the handler for the three signals and the alarm. Safe to call
// again (the pipe and a signal already recorded stay). False when the pipe cannot be made; the
// handlers are installed all the same (they then only arm the alarm).
bool install();

// The grace period from now on; shortens an alarm already running to it.
void setGraceSeconds(unsigned seconds);

// The reading end of the self-pipe (non-blocking), or -1.
int readDescriptor();

// The signal recorded, or 0.
int recordedSignal();

// Ends the latch once the orderly shutdown is over: the three signals go back to their default action
// (a later one ends the process at once, as it would any program), the alarm is cancelled, the record
// is cleared and the grace period is the default again, so that a later install() starts afresh.
void release();

} // namespace TerminationLatch

} // namespace Debug
