/*
 * Converts between the texts a person edits and dates, times and milliseconds. The parsers trim
 * the text and try accepted forms in a fixed order, taking the first that is valid; the text
 * functions write forms that do not depend on the locale.
 */
#include "History/intervalinput.h"

#include <QRegularExpression>

namespace History {

namespace {
constexpr int MINUTE_MILLIS = 60000;
// A day at most: an interval is one sitting, and the stored milliseconds fit an int comfortably.
constexpr int MAX_DURATION_MILLIS = 24 * 60 * MINUTE_MILLIS;
} // namespace

QDate IntervalInput::parseDate(const QString& text, const QLocale& locale) {
    const QString trimmed = text.trimmed();
    // ISO comes first, so dateText() output is not left to the locale's reading.
    for (const QDate& date : {QDate::fromString(trimmed, Qt::ISODate), locale.toDate(trimmed, QLocale::ShortFormat),
                              locale.toDate(trimmed, QLocale::LongFormat)}) {
        if (date.isValid()) {
            // Two-digit years of the short form read as the 20th century; nobody types those now.
            return date.year() < 1970 && date.year() >= 1900 ? date.addYears(100) : date;
        }
    }
    return QDate();
}

QTime IntervalInput::parseTime(const QString& text, const QLocale& locale) {
    const QString trimmed = text.trimmed();
    for (const QTime& time :
         {QTime::fromString(trimmed, QStringLiteral("H:mm")), QTime::fromString(trimmed, QStringLiteral("H:mm:ss")),
          locale.toTime(trimmed, QLocale::ShortFormat)}) {
        if (time.isValid()) {
            return time;
        }
    }
    return QTime();
}

int IntervalInput::parseDurationMillis(const QString& text) {
    // Static, so each pattern is built once. Even the largest match, 9999 minutes, is 599940000 ms
    // and fits an int.
    static const QRegularExpression hoursMinutes(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    static const QRegularExpression minutes(QStringLiteral("^(\\d{1,4})$"));
    const QString trimmed = text.trimmed();
    int millis = -1;
    QRegularExpressionMatch match = hoursMinutes.match(trimmed);
    // "1:75" fails here and, because of its colon, also as plain minutes, so it gives -1.
    if (match.hasMatch() && match.captured(2).toInt() < 60) {
        millis = (match.captured(1).toInt() * 60 + match.captured(2).toInt()) * MINUTE_MILLIS;
    } else if ((match = minutes.match(trimmed)).hasMatch()) {
        millis = match.captured(1).toInt() * MINUTE_MILLIS;
    }
    // Zero is refused; "24:00" and "1440" are the longest accepted, "24:01" is not.
    return millis > 0 && millis <= MAX_DURATION_MILLIS ? millis : -1;
}

QString IntervalInput::dateText(const QDate& date) {
    return date.toString(Qt::ISODate);
}

QString IntervalInput::timeText(const QTime& time) {
    return time.toString(QStringLiteral("HH:mm"));
}

// Drops seconds and pads minutes: 3930000 ms gives "1:05". Negative values show as "0:00".
QString IntervalInput::durationText(int millis) {
    const int totalMinutes = qMax(0, millis) / MINUTE_MILLIS;
    return QStringLiteral("%1:%2").arg(totalMinutes / 60).arg(totalMinutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace History
