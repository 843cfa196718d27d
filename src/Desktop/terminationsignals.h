#pragma once

#include <QObject>

class QSocketNotifier;

namespace Desktop {

// Turns SIGTERM, SIGINT and SIGHUP (a logout, `kill`, Ctrl+C, a closed terminal) into a Qt signal
// on the event loop, so that the program ends through its orderly shutdown. The handler only writes
// to a pipe; should the shutdown not finish within the grace period (a hung main thread), an alarm
// runs the crash handler instead. Other fatal signals stay with the crash handler.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    static constexpr unsigned GRACE_SECONDS = 5;

    // Installs the handlers; call once, after the crash handler and with an application object.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    bool isInstalled() const { return m_notifier != nullptr; }

signals:
    // Sent once, for the first of the three signals.
    void terminationRequested(int signal);

private:
    void onReadable();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace Desktop
