#pragma once

#include <QDateTime>

#include "Common/iclock.h"

namespace TestSupport {

// A clock the test moves by hand. advance() moves both the wall clock and the steady clock, as real
// time passing (also while suspended) does; setWallClock() moves only the wall clock, as a
// daylight-saving change or the user setting the clock does.
class FakeClock : public Common::IClock {
public:
    explicit FakeClock(const QDateTime& start = QDateTime(QDate(2026, 6, 15), QTime(9, 5), Qt::LocalTime))
        : m_wallMillis(start.toMSecsSinceEpoch()) {}

    QDateTime currentDateTime() const override { return QDateTime::fromMSecsSinceEpoch(m_wallMillis, Qt::LocalTime); }
    qint64 steadyMillis() const override { return m_steadyMillis; }

    void advance(qint64 millis) {
        m_wallMillis += millis;
        m_steadyMillis += millis;
    }
    void setWallClock(const QDateTime& dateTime) { m_wallMillis = dateTime.toMSecsSinceEpoch(); }

private:
    qint64 m_wallMillis;
    qint64 m_steadyMillis = 1000000;
};

} // namespace TestSupport
