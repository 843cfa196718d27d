#include "Common/localtimeconverter.h"

#include <climits>

namespace Common {

namespace {

constexpr qint64 kMillisPerHour = 3600 * 1000LL;
constexpr qint64 kMillisPerDay = 24 * kMillisPerHour;
// No zone is further than this from UTC.
constexpr qint64 kLargestOffset = 14 * kMillisPerHour;

// Qt 5 takes local times outside the 32-bit time_t range from a similar year, not from the zone;
// only inside it does the zone give what Qt gives.
const QDate kFirstCachedDay(1970, 1, 2);
const QDate kLastCachedDay(2037, 12, 31);

qint64 utcMidnight(const QDate& date) {
    return (date.toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * kMillisPerDay;
}

} // namespace

LocalTimeConverter::LocalTimeConverter() : m_zone(QTimeZone::systemTimeZone()) {
    if (!m_zone.isValid()) {
        return;
    }
    // Qt's local time follows the C library, the zone its own reading of the zone files; they
    // normally agree, and where they do not, every time goes the slow way.
    const int year = QDate::currentDate().year();
    m_usable = true;
    for (const QDate& date : {QDate(year, 1, 15), QDate(year, 7, 15)}) {
        const QDateTime local(date, QTime(12, 0), Qt::LocalTime);
        if (local.offsetFromUtc() != m_zone.offsetFromUtc(local)) {
            m_usable = false;
        }
    }
}

QDateTime LocalTimeConverter::toDateTime(const QDate& date, const QTime& time) {
    const int offset = date.isValid() && time.isValid() ? dayOffset(date) : kNoOffset;
    if (offset != kNoOffset) {
        return QDateTime(date, time, Qt::OffsetFromUTC, offset);
    }
    // To-do items all carry the same far date: one conversion serves a run of them.
    if (date != m_lastSlowDate || time != m_lastSlowTime) {
        m_lastSlowDate = date;
        m_lastSlowTime = time;
        m_lastSlow = QDateTime(date, time, Qt::LocalTime);
    }
    return m_lastSlow;
}

bool LocalTimeConverter::isCached(const QDate& date) {
    return dayOffset(date) != kNoOffset;
}

int LocalTimeConverter::dayOffset(const QDate& date) {
    if (!m_usable || date < kFirstCachedDay || date > kLastCachedDay) {
        return kNoOffset;
    }
    const qint64 day = date.toJulianDay();
    // Records come in runs of the same day.
    if (day == m_lastDay) {
        return m_lastOffset;
    }
    const auto found = m_offsets.constFind(day);
    if (found != m_offsets.constEnd()) {
        m_lastDay = day;
        m_lastOffset = *found;
        return m_lastOffset;
    }
    // The day's wall-clock times lie, as moments, within this much of its midnight read as UTC.
    const qint64 midnight = utcMidnight(date);
    const qint64 first = midnight - kLargestOffset;
    const qint64 last = midnight + kMillisPerDay + kLargestOffset;
    int offset = kNoOffset;
    const QTimeZone::OffsetData next = m_zone.nextTransition(QDateTime::fromMSecsSinceEpoch(first - 1, Qt::UTC));
    const qint64 transition = next.atUtc.isValid() ? next.atUtc.toMSecsSinceEpoch() : LLONG_MAX;
    if (transition >= last) {
        offset = m_zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(midnight, Qt::UTC));
    } else {
        // A transition just after the day leaves it alone if even its last minute, read with
        // either offset, comes before it: else the hour it repeats would reach back into the day.
        const int before = m_zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(transition - 1, Qt::UTC));
        const int after = next.offsetFromUtc;
        if (transition >= midnight + kMillisPerDay - qMin(before, after) * 1000LL) {
            offset = before;
        }
    }
    m_offsets.insert(day, offset);
    m_lastDay = day;
    m_lastOffset = offset;
    return offset;
}

QDateTime atFixedOffset(const QDateTime& dateTime) {
    return dateTime.isValid() ? dateTime.toOffsetFromUtc(dateTime.offsetFromUtc()) : dateTime;
}

QString localDateTimeText(const QDateTime& dateTime) {
    if (!dateTime.isValid()) {
        return QString();
    }
    const QString date = dateTime.date().toString(Qt::ISODate);
    if (date.isEmpty()) {
        return QString();
    }
    return date + QLatin1Char('T') + dateTime.time().toString(Qt::ISODate);
}

} // namespace Common
