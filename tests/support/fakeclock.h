#pragma once

#include <QDateTime>
#include <QPointer>
#include <vector>

#include "Common/iclock.h"

namespace TestSupport {

// A clock the test moves by hand. advance() moves both the wall clock and the steady clock, as real
// time passing (also while suspended) does; setWallClock() moves only the wall clock, as a
// daylight-saving change or the user setting the clock does. tick() moves time on and delivers one
// tick to every timer taken from this clock that runs, as the real timers would.
class FakeClock : public Common::IClock {
public:
    explicit FakeClock(const QDateTime& start = QDateTime(QDate(2026, 6, 15), QTime(9, 5), Qt::LocalTime))
        : m_wallMillis(start.toMSecsSinceEpoch()) {}

    QDateTime currentDateTime() const override { return QDateTime::fromMSecsSinceEpoch(m_wallMillis, Qt::LocalTime); }
    qint64 steadyMillis() const override { return m_steadyMillis; }
    std::unique_ptr<Common::ClockTimer> createTimer() override {
        auto timer = std::make_unique<Timer>();
        m_timers.emplace_back(timer.get());
        return timer;
    }

    // The timers taken from this clock that still exist, oldest first.
    std::vector<Common::ClockTimer*> timers() const {
        std::vector<Common::ClockTimer*> alive;
        for (const QPointer<Common::ClockTimer>& timer : m_timers) {
            if (timer != nullptr) {
                alive.push_back(timer.data());
            }
        }
        return alive;
    }

    void advance(qint64 millis) {
        m_wallMillis += millis;
        m_steadyMillis += millis;
    }
    void setWallClock(const QDateTime& dateTime) { m_wallMillis = dateTime.toMSecsSinceEpoch(); }

    void tick(qint64 millis = 0) {
        advance(millis);
        for (const QPointer<Common::ClockTimer>& timer : std::vector<QPointer<Common::ClockTimer>>(m_timers)) {
            if (timer != nullptr && timer->isActive()) {
                emit timer->timeout();
            }
        }
    }

private:
    class Timer : public Common::ClockTimer {
    public:
        void start(int) override { m_active = true; }
        void stop() override { m_active = false; }
        bool isActive() const override { return m_active; }

    private:
        bool m_active = false;
    };

    qint64 m_wallMillis;
    qint64 m_steadyMillis = 1000000;
    std::vector<QPointer<Common::ClockTimer>> m_timers;
};

} // namespace TestSupport
