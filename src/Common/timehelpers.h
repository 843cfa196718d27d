#pragma once

#include <QDateTime>
#include <QString>

namespace Common {

// Durations are int milliseconds everywhere; hours, minutes and seconds exist only at the UI edge.
int hmsToMillis(int hours, int minutes, int seconds);
void millisToHMS(int millis, int& hours, int& minutes, int& seconds);
QString formatTime(int millis);
QString formatTimeShort(int millis);

// The task list section (a UICategoryID::CategoryID value) of `date` seen from `now`.
int dateToSectionName(const QDateTime& date, const QDateTime& now);

} // namespace Common
