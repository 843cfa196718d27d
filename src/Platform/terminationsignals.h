#pragma once

#include <QObject>

#include "Debug/terminationlatch.h"

class QSocketNotifier;

namespace Platform {

// Turns SIGTERM, SIGINT and SIGHUP (a logout, `kill`, Ctrl+C, a closed terminal) into a Qt signal
// on the event loop, so that the program ends through its orderly shutdown. The signal handler is the
// termination latch that the crash handler installs first thing (Debug/terminationlatch.h): it only
// writes to a pipe and arms the shutdown alarm, and a signal that came during start-up, before this
// object existed, waits in the pipe for it. Should the shutdown not finish within the grace period (a
// hung main thread), the alarm runs the crash path instead. Other fatal signals stay with the crash
// handler.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Long enough for a busy machine to save, log and join its threads; far below the time a
    // session manager waits before it kills a program at logout.
    static constexpr unsigned GRACE_SECONDS = Debug::TerminationLatch::DEFAULT_GRACE_SECONDS;

    // Watches the latch (installing it if the crash handler has not); one at a time, with an
    // application object.
    explicit TerminationSignals(QObject* parent = nullptr, unsigned graceSeconds = GRACE_SECONDS);
    // The orderly shutdown is over once this goes: the pending alarm is cancelled, so that it can
    // no longer fire while the process exits and static objects are already gone, and a later
    // termination signal has its default action (the process ends at once, with no crash report).
    ~TerminationSignals() override;

    bool isInstalled() const { return m_notifier != nullptr; }

signals:
    // Sent once, for the first of the three signals.
    void terminationRequested(int signal);

private:
    void onReadable();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace Platform
