#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

namespace History {

// Reads what a person types for a record's start and duration: dates as "2026-12-17" or in the
// locale's short or long form, times as "14:05" or in the locale's short form, durations as
// "1:30" (hours and minutes) or "90" (minutes). Anything else reads as invalid (null, or -1).
class IntervalInput {
public:
    static QDate parseDate(const QString& text, const QLocale& locale = QLocale());
    static QTime parseTime(const QString& text, const QLocale& locale = QLocale());
    static int parseDurationMillis(const QString& text); // -1 when invalid
    // The editable forms of a start and a duration.
    static QString dateText(const QDate& date);
    static QString timeText(const QTime& time);
    static QString durationText(int millis);
};

} // namespace History
