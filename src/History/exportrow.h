#pragma once

#include <QDateTime>
#include <QString>

#include "History/historyentry.h"

namespace History {

// One record as the CSV and JSON exports show it: local date and times as the user saw them and the
// duration in whole minutes, so a spreadsheet can sum them without converting.
struct ExportRow {
    QDateTime start; // local time; invalid for a record without a readable start time
    QDateTime end;
    qint64 durationMinutes = 0; // rounded to the nearest minute
    QString description;

    static ExportRow fromEntry(const HistoryEntry& entry);

    QString date() const;                 // 2026-06-15; empty without a start
    QString startTime() const;            // 09:05
    QString endTime() const;              // 09:30
    QString durationHoursMinutes() const; // 1:05
};

} // namespace History
