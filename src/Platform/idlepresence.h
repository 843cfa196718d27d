#pragma once

#include <QObject>
#include <QStringList>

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

    // KIdleTime can tell the idle time here: decided once, when this object is made.
    bool isSupported() const { return m_supported; }
    // The decision: X11 always has it; on Wayland it takes a protocol the compositor may not offer
    // (GNOME's does not), so it goes by the compositor's globals, not by the platform's name.
    static bool isSupportedOn(const QString& platformName, const QStringList& waylandGlobals);
    // 0 stops watching.
    void setTimeoutMinutes(int minutes);

signals:
    // No input since `sinceSteadyMillis`.
    void idle(qint64 sinceSteadyMillis);
    void back();

private:
    void stop();

    const Common::IClock& m_clock;
    const bool m_supported;
    int m_timeoutId = -1;
};

} // namespace Platform
