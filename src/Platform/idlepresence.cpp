#include "Platform/idlepresence.h"

#include <KIdleTime>
#include <QDebug>
#include <QGuiApplication>

#include "Common/iclock.h"

namespace Platform {

IdlePresence::IdlePresence(const Common::IClock& clock, QObject* parent) : QObject(parent), m_clock(clock) {}

IdlePresence::~IdlePresence() {
    stop();
}

bool IdlePresence::isSupported() {
    // KIdleTime picks its backend by the Qt platform and has none for others (offscreen, eglfs).
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

void IdlePresence::setTimeoutMinutes(int minutes) {
    stop();
    if (minutes <= 0 || !isSupported()) {
        return;
    }
    int millis = minutes * 60000;
    // For the tests only: a whole minute of waiting for idle is too long there.
    const int testMillis = qEnvironmentVariableIntValue("KESTROVA_TEST_IDLE_TIMEOUT_MS");
    if (testMillis > 0) {
        millis = testMillis;
    }
    KIdleTime* idleTime = KIdleTime::instance();
    connect(idleTime, qOverload<int, int>(&KIdleTime::timeoutReached), this, [this](int identifier, int msec) {
        if (identifier != m_timeoutId) {
            return;
        }
        qInfo() << "No input for" << msec << "ms";
        KIdleTime::instance()->catchNextResumeEvent();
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
    if (m_timeoutId < 0) {
        return;
    }
    KIdleTime* idleTime = KIdleTime::instance();
    idleTime->removeIdleTimeout(m_timeoutId);
    idleTime->stopCatchingResumeEvent();
    disconnect(idleTime, nullptr, this, nullptr);
    m_timeoutId = -1;
}

} // namespace Platform
