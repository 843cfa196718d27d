#include "Common/timehelpers.h"

#include <QCoreApplication>

#include "Common/recordcategory.h"

namespace Common {

int parseDigits(const QString& text, int from, int count) {
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const ushort c = text.at(i).unicode();
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

namespace {
QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}
} // namespace

int hmsToMillis(int hours, int minutes, int seconds) {
    return hours * 3600000 + minutes * 60000 + seconds * 1000;
}

void millisToHMS(int millis, int& hours, int& minutes, int& seconds) {
    hours = millis / 3600000;
    minutes = (millis % 3600000) / 60000;
    seconds = (millis % 3600000 % 60000) / 1000;
}

QString formatTime(int millis) {
    int hours = 0, minutes = 0, seconds = 0;
    millisToHMS(millis, hours, minutes, seconds);
    if (hours <= 0) {
        return QStringLiteral("%1:%2").arg(twoDigits(minutes), twoDigits(seconds));
    }
    return QStringLiteral("%1:%2:%3").arg(twoDigits(hours), twoDigits(minutes), twoDigits(seconds));
}

QString formatTimeShort(int millis) {
    int hours = 0, minutes = 0, seconds = 0;
    millisToHMS(millis, hours, minutes, seconds);
    if (hours <= 0) {
        return QStringLiteral("%1:%2").arg(twoDigits(minutes), twoDigits(seconds));
    }
    return QStringLiteral("%1:%2").arg(twoDigits(hours), twoDigits(minutes));
}

QString formatDuration(int millis) {
    int hours = 0, minutes = 0, seconds = 0;
    millisToHMS(qMax(0, millis), hours, minutes, seconds);
    if (hours == 0 && minutes == 0) {
        return QCoreApplication::translate("Duration", "%1 s").arg(seconds);
    }
    if (hours == 0) {
        return QCoreApplication::translate("Duration", "%1 min").arg(minutes);
    }
    if (minutes == 0) {
        return QCoreApplication::translate("Duration", "%1 h").arg(hours);
    }
    return QCoreApplication::translate("Duration", "%1 h %2 min").arg(hours).arg(twoDigits(minutes));
}

QDate todoDay() {
    return QDate(9999, 12, 30);
}

bool isTodoDate(const QDateTime& date) {
    // The wall-clock day, not the moment: the stored to-do date has no zone and must stay one
    // wherever the file is read.
    return date.isValid() && date.date() == todoDay();
}

int dateToSectionName(const QDateTime& date, const QDateTime& now) {
    if (isTodoDate(date)) {
        return RecordCategory::Todo;
    }
    const QDate d = date.date();
    const QDate n = now.date();
    // Later than today by this clock: finished work all the same, shown at the top rather than hidden.
    if (d == n || (d.isValid() && n < d)) {
        return RecordCategory::Today;
    }
    const qint64 days = d.daysTo(n);
    if (days == 1) {
        return RecordCategory::Yesterday;
    }
    // Anything less than seven days back counts as this week. Days seven or more apart never share
    // a calendar week, so no week numbers are needed; a history load would compute them 100 000 times.
    if (days < 7) {
        return RecordCategory::ThisWeek;
    }
    if (days <= 30 || (d.month() == n.month() && d.year() == n.year())) {
        return RecordCategory::ThisMonth;
    }
    return RecordCategory::VeryOld;
}

} // namespace Common
