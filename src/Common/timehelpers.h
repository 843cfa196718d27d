#pragma once

#include <QDateTime>
#include <QString>

namespace Common {

// The number in text[from, from + count), or -1 where a character is not a digit. The caller checks
// the length: the fast paths of the date readers use it on the form this program writes.
int parseDigits(const QString& text, int from, int count);

// Durations are int milliseconds everywhere; hours, minutes and seconds exist only at the UI edge.
int hmsToMillis(int hours, int minutes, int seconds);
void millisToHMS(int millis, int& hours, int& minutes, int& seconds);
QString formatTime(int millis);
QString formatTimeShort(int millis);
// A spent or planned time as a person reads it: "45 s", "25 min", "1 h 05 min", "2 h". Seconds are
// shown only under a minute, and dropped, not rounded, above it.
QString formatDuration(int millis);

// The day every to-do item carries as its start, later than any real record.
QDate todoDay();
// Whether `date` is the to-do date. Only that makes an item a to-do: a finished record whose start
// lies after now (after a move west, a clock set back, a daylight-saving fall-back) stays finished.
bool isTodoDate(const QDateTime& date);

// The task list section (a RecordCategory::CategoryID value) of `date` seen from `now`. A record
// dated after today's date goes with today's.
int dateToSectionName(const QDateTime& date, const QDateTime& now);

} // namespace Common
