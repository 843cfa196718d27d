#pragma once

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include "Models/taskitem.h"

namespace History {

// One finished piece of timed work as it is stored: the start time kept as written ("tasks.json"
// and the archive use the same text), so that comparing records and finding their day stay cheap.
struct HistoryEntry {
    QString description;
    QString startText; // local time, ISO 8601 without offset
    int timeSpent = 0; // milliseconds

    // What makes two stored records the same record: start, description and time spent.
    QString key() const;
    // The calendar day of the start, read straight from the text; null when the text is no date.
    QDate startDate() const;
    // The start as a local date and time; invalid when the text is no date.
    QDateTime startDateTime() const;

    static HistoryEntry fromTask(const Models::TaskItem& task);
    // False for an object without a string "description", as the task list skips those too.
    static bool fromJson(const QJsonObject& object, HistoryEntry& entry);
    QJsonObject toJson() const;
};

} // namespace History
