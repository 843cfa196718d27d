#pragma once

#include <QObject>

namespace Common {
class IClock;
}

namespace Platform {

// Tells when the user has not touched keyboard or mouse for a while, and when they are back, through
// KIdleTime (X11 and Wayland), which the display server notifies instead of being polled.
class IdlePresence : public QObject {
    Q_OBJECT
public:
    explicit IdlePresence(const Common::IClock& clock, QObject* parent = nullptr);
    ~IdlePresence() override;

    // KIdleTime has a backend for this display server.
    static bool isSupported();
    // 0 stops watching.
    void setTimeoutMinutes(int minutes);

signals:
    // No input since `sinceSteadyMillis`.
    void idle(qint64 sinceSteadyMillis);
    void back();

private:
    void stop();

    const Common::IClock& m_clock;
    int m_timeoutId = -1;
};

} // namespace Platform
