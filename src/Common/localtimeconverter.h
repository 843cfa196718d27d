#pragma once

#include <QDateTime>
#include <QHash>
#include <QTimeZone>
#include <climits>

namespace Common {

// Turns stored local wall-clock times into QDateTimes without asking the C library for each one:
// Qt 5 runs every local time through mktime(), which re-reads the zone file each time while TZ is
// unset. The offset of each calendar day is taken once from the system zone's transitions; a day
// that a transition touches goes through Qt's own conversion, gaps and repeated hours included.
// Meant for one pass over many records: the zone is read when the converter is made.
class LocalTimeConverter {
public:
    LocalTimeConverter();

    // The same moment, date() and time() and validity as QDateTime(date, time, Qt::LocalTime);
    // kept at a fixed offset from UTC where the day has a single one.
    QDateTime toDateTime(const QDate& date, const QTime& time);
    // Whether `date` has a single offset known without Qt's conversion.
    bool isCached(const QDate& date);

private:
    static constexpr int kNoOffset = INT_MIN;

    int dayOffset(const QDate& date);

    QTimeZone m_zone;
    bool m_usable = false;
    QHash<qint64, int> m_offsets; // julian day -> seconds east of UTC, or kNoOffset
    qint64 m_lastDay = LLONG_MIN;
    int m_lastOffset = kNoOffset;
    QDate m_lastSlowDate;
    QTime m_lastSlowTime;
    QDateTime m_lastSlow;
};

// The same moment and wall-clock time at its current offset from UTC, which compares with the
// converter's times without a time zone look-up.
QDateTime atFixedOffset(const QDateTime& dateTime);

// "yyyy-MM-ddTHH:mm:ss" of the wall-clock time, without a zone, as Qt::ISODate writes a local time.
// Empty for an invalid time.
QString localDateTimeText(const QDateTime& dateTime);

} // namespace Common
