/*
 * Turns KIdleTime's timeouts into idle and back signals, provided the platform has a backend for
 * it. Support is determined once, in the constructor, so the QGuiApplication must exist by then.
 * Setting a timeout drops the previous one and its connections before registering the new one.
 */
#include "Platform/idlepresence.h"

#include <KIdleTime>
#include <QDebug>
#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include "Common/iclock.h"
#include "Common/testhooks.h"
#include "Platform/waylandglobals.h"

namespace Platform {

namespace {

bool supportedHere() {
    const QString platform = QGuiApplication::platformName();
    // Stays empty outside Wayland, where isSupportedOn() decides by the platform name alone.
    QStringList globals;
    if (platform.startsWith(QLatin1String("wayland"))) {
        QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
        void* display = native != nullptr ? native->nativeResourceForIntegration("wl_display") : nullptr;
        globals = waylandGlobals(static_cast<struct wl_display*>(display));
    }
    return IdlePresence::isSupportedOn(platform, globals);
}

} // namespace

IdlePresence::IdlePresence(const Common::IClock& clock, QObject* parent)
    : QObject(parent), m_clock(clock), m_supported(supportedHere()) {}

IdlePresence::~IdlePresence() {
    stop();
}

bool IdlePresence::isSupportedOn(const QString& platformName, const QStringList& waylandGlobals) {
    // KIdleTime picks its backend by the Qt platform and has none for others (offscreen, eglfs).
    if (platformName == QLatin1String("xcb")) {
        return true;
    }
    if (!platformName.startsWith(QLatin1String("wayland"))) {
        return false;
    }
    // Its Wayland backend binds KWin's idle protocol or the standard idle notifier.
    return waylandGlobals.contains(QLatin1String("org_kde_kwin_idle")) ||
           waylandGlobals.contains(QLatin1String("ext_idle_notifier_v1"));
}

void IdlePresence::setTimeoutMinutes(int minutes) {
    // Comes before the checks, so that zero minutes switches the watch off and repeated calls do
    // not stack connections, which would emit each signal several times.
    stop();
    if (minutes <= 0 || !m_supported) {
        return;
    }
    int millis = minutes * 60000;
    // For the tests only (their build of the program): a whole minute of waiting for idle is too long there.
    const int testMillis = Common::TestHooks::intValue("KESTROVA_TEST_IDLE_TIMEOUT_MS");
    if (testMillis > 0) {
        millis = testMillis;
    }
    KIdleTime* idleTime = KIdleTime::instance();
    connect(idleTime, qOverload<int, int>(&KIdleTime::timeoutReached), this, [this](int identifier, int msec) {
        // KIdleTime is one instance for the whole process and also reports timeouts registered by
        // other code.
        if (identifier != m_timeoutId) {
            return;
        }
        qInfo() << "No input for" << msec << "ms";
        // KIdleTime reports resuming only after this request, and once per request, so it is
        // renewed at each timeout; without it back() would not follow.
        KIdleTime::instance()->catchNextResumeEvent();
        // Passes the moment input ceased, not the moment it was noticed: with a 5 minute timeout
        // and the clock at 1000000, 1000000 - 300000 gives 700000.
        emit idle(m_clock.steadyMillis() - msec);
    });
    connect(idleTime, &KIdleTime::resumingFromIdle, this, [this]() {
        qInfo() << "Input again";
        emit back();
    });
    m_timeoutId = idleTime->addIdleTimeout(millis);
    qInfo() << "Watching for" << millis << "ms without input";
}

void IdlePresence::stop() {
    // A negative id means that nothing is registered, which makes a second stop() harmless.
    if (m_timeoutId < 0) {
        return;
    }
    KIdleTime* idleTime = KIdleTime::instance();
    idleTime->removeIdleTimeout(m_timeoutId);
    idleTime->stopCatchingResumeEvent();
    // Drops both lambdas at once, since they were connected with `this` as the receiver.
    disconnect(idleTime, nullptr, this, nullptr);
    m_timeoutId = -1;
}

} // namespace Platform
