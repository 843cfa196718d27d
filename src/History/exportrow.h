#pragma once

#include <QDateTime>
#include <QString>

#include "History/historyentry.h"

namespace History {

// One record as the exports show it. Times keep their UTC offset, so a reader in another zone
// (or after a daylight-saving change) places the work at the right moment.
struct ExportRow {
    QDateTime start; // invalid for a record without a readable start time
    QDateTime end;
    qint64 durationSeconds = 0;
    QString description;
    QString category; // the date section seen from the moment of the export

    static ExportRow fromEntry(const HistoryEntry& entry, const QDateTime& now);
    // ISO 8601 with the offset, for example 2026-06-15T09:05:00+02:00; empty for an invalid time.
    static QString isoWithOffset(const QDateTime& time);
};

} // namespace History
