#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace Models {

// How a history row shows when its record started, seen from `now`: the time of day for today and
// yesterday (the section names the day), the weekday and time within the last seven days, the date
// before that. Empty for a record without a valid start.
QString startLabel(const QDateTime& start, const QDateTime& now, const QLocale& locale = QLocale());

} // namespace Models
