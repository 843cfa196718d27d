/*
 * Converts a stored record into the values an export row shows, then formats them as text on
 * request. An unreadable start leaves the date and both times empty, while duration and
 * description remain.
 */
#include "History/exportrow.h"

#include "History/statistics.h"

namespace History {

namespace {

QString timeOfDay(const QDateTime& time) {
    return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : QString();
}

} // namespace

ExportRow ExportRow::fromEntry(const HistoryEntry& entry) {
    ExportRow row;
    const qint64 millis = entry.focusMillis();
    row.start = entry.startDateTime();
    if (row.start.isValid()) {
        // Uses the exact milliseconds, not the rounded minutes below.
        row.end = row.start.addMSecs(millis);
    }
    // Adding half a minute rounds: 89999 ms gives 1, 90000 ms gives 2.
    row.durationMinutes = (millis + 30000) / 60000;
    row.description = entry.description;
    return row;
}

QString ExportRow::date() const {
    return start.isValid() ? start.date().toString(Qt::ISODate) : QString();
}

QString ExportRow::startTime() const {
    return timeOfDay(start);
}

QString ExportRow::endTime() const {
    return timeOfDay(end);
}

QString ExportRow::durationHoursMinutes() const {
    // Hours do not wrap at a day: 1500 minutes give 25:00.
    return QStringLiteral("%1:%2").arg(durationMinutes / 60).arg(durationMinutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace History
