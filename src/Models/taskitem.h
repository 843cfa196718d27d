#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <memory>

#include "QMLExtensions/uicategoryid.h"

namespace Models {

// One entry of the task list: a finished piece of timed work or a pending to-do item.
struct TaskItem {
    QString description;
    int timeSpent = 0; // milliseconds
    int id = 0;        // unique within one run only, never stored
    QDateTime startTime;
    QMLExtensions::UICategoryID::CategoryID category = QMLExtensions::UICategoryID::Todo;
};

using TaskItemPtr = std::shared_ptr<TaskItem>;

// To-do items carry this date, later than any "now", so the date rule files them under Todo.
QDateTime todoDate();

// The record as stored in "tasks.json": description, start_time and time_spent.
QJsonObject taskItemToJson(const TaskItem& item);

// Reads one element of the stored array. Returns null for an element that is skipped (not an
// object, or no string description). The category and id are left for the list to fill.
TaskItemPtr taskItemFromJson(const QJsonValue& element);

} // namespace Models
