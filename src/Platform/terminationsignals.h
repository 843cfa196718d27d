#pragma once

#include <QObject>

class QSocketNotifier;

namespace Platform {

// Turns SIGTERM, SIGINT and SIGHUP (a logout, `kill`, Ctrl+C, a closed terminal) into a Qt signal
// on the event loop, so that the program ends through its orderly shutdown. The handler only writes
// to a pipe; should the shutdown not finish within the grace period (a hung main thread), an alarm
// runs the crash handler instead. Other fatal signals stay with the crash handler.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Long enough for a busy machine to save, log and join its threads; far below the time a
    // session manager waits before it kills a program at logout.
    static constexpr unsigned GRACE_SECONDS = 30;

    // Installs the handlers; call once, after the crash handler and with an application object.
    explicit TerminationSignals(QObject* parent = nullptr, unsigned graceSeconds = GRACE_SECONDS);
    // The orderly shutdown is over once this goes: the pending alarm is cancelled, so that it can
    // no longer fire while the process exits and static objects are already gone.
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
