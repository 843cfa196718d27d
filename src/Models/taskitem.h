#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <memory>

#include "Common/recordcategory.h"
#include "Records/recordid.h"

namespace Common {
class LocalTimeConverter;
}

namespace Models {

// One entry of the task list: a finished piece of timed work or a pending to-do item.
struct TaskItem {
    QString description;
    int timeSpent = 0; // milliseconds
    int id = 0;        // unique within one run only, never stored
    QString recordId;  // the stored identity (Records::RecordId), the same across runs
    // A to-do item ticked off: its stored time is a placeholder, not focus time.
    bool markedDone = false;
    QDateTime startTime;
    Common::RecordCategory::CategoryID category = Common::RecordCategory::Todo;
    // The start was stored as a local time and is held at that day's offset from UTC, which
    // compares without a time zone look-up; it is written back as the local time it was.
    bool startAtOffset = false;
};

using TaskItemPtr = std::shared_ptr<TaskItem>;

// To-do items carry this date (Common::todoDay()); the date rule files them under Todo by it alone.
QDateTime todoDate();

// The start as stored: Qt's ISO text of the start time.
QString startTimeText(const TaskItem& item);

// The record as stored in "tasks.json": description, start_time, time_spent, its id and, for a to-do
// item marked done, its kind.
QJsonObject taskItemToJson(const TaskItem& item);

// Reads one element of the stored array. Returns null for an element that is skipped (not an
// object, or no string description). The category and id are left for the list to fill. The start
// keeps the wall-clock time it was stored with; it may hold it at a fixed offset from UTC.
TaskItemPtr taskItemFromJson(const QJsonValue& element);
// The same, for one pass over many elements with one converter; a record stored without an id gets
// the one `legacyIds` derives for it, when given.
TaskItemPtr taskItemFromJson(const QJsonValue& element, Common::LocalTimeConverter& localTimes,
                             Records::RecordId::Legacy* legacyIds = nullptr);

} // namespace Models
