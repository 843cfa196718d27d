#pragma once

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include "Models/taskitem.h"
#include "Records/recordid.h"

namespace History {

// One finished piece of timed work as it is stored: the start time kept as written ("tasks.json"
// and the archive use the same text), so that comparing records and finding their day stay cheap.
struct HistoryEntry {
    QString description;
    QString startText;      // local time, ISO 8601 without offset
    int timeSpent = 0;      // milliseconds
    QString id = QString(); // Records::RecordId; derived by the reader for a record stored without one
    bool markedDone = false;

    // What makes two stored records the same record: the id; for an entry without one (made
    // before it was read from a file), its start, description and time spent.
    QString key() const;
    // The same record: by id where both have one, else by start, description and time spent.
    bool sameRecord(const HistoryEntry& other) const;
    // Start, time spent and description: what look-alike records share.
    QString contentKey() const;
    // The time that counts as focus: none for a to-do item marked done.
    qint64 focusMillis() const { return markedDone ? 0 : timeSpent; }
    // The calendar day of the start, read straight from the text; null when the text is no date.
    QDate startDate() const;
    // The start as a local date and time; invalid when the text is no date.
    QDateTime startDateTime() const;

    static HistoryEntry fromTask(const Models::TaskItem& task);
    // False for an object without a string "description", as the task list skips those too. The
    // id is left empty when the object has none.
    static bool fromJson(const QJsonObject& object, HistoryEntry& entry);
    // Gives an entry read without an id the one derived for it, in the order of its file.
    void assignLegacyId(Records::RecordId::Legacy& legacyIds);
    QJsonObject toJson() const;
};

} // namespace History
