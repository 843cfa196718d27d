/*
 * Supplies wall time, steady time and a repeating timer from the system. The skipped milliseconds
 * are added to both times alike, but do not make a running timer fire sooner.
 */
#include "Common/iclock.h"

#include <QTimer>
#include <time.h>

namespace Common {

namespace {

class CoarseTimer : public ClockTimer {
public:
    CoarseTimer() {
        m_timer.setSingleShot(false);
        m_timer.setTimerType(Qt::VeryCoarseTimer);
        // Passes each tick on as the interface's own signal, so users need not know about the
        // QTimer.
        connect(&m_timer, &QTimer::timeout, this, &ClockTimer::timeout);
    }

    void start(int intervalMillis) override { m_timer.start(intervalMillis); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace

QDateTime SystemClock::currentDateTime() const {
    const QDateTime now = QDateTime::currentDateTime();
    return m_skippedMillis == 0 ? now : now.addMSecs(m_skippedMillis);
}

qint64 SystemClock::steadyMillis() const {
    // CLOCK_BOOTTIME, unlike CLOCK_MONOTONIC, includes the time spent suspended.
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) {
        // Without the boot clock the wall clock stands in, and differences then follow changes to
        // the set time.
        return QDateTime::currentMSecsSinceEpoch() + m_skippedMillis;
    }
    // 5 s and 250000000 ns give 5250 ms, plus the skipped time.
    return static_cast<qint64>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000 + m_skippedMillis;
}

std::unique_ptr<ClockTimer> SystemClock::createTimer() {
    return std::make_unique<CoarseTimer>();
}

} // namespace Common
