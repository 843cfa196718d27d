#include "History/historyentry.h"

#include "Common/constants.h"
#include "Common/timehelpers.h"

namespace History {

QString HistoryEntry::key() const {
    return startText + QLatin1Char('\n') + QString::number(timeSpent) + QLatin1Char('\n') + description;
}

QDate HistoryEntry::startDate() const {
    // "yyyy-MM-ddT...": parsing only the date keeps the statistics fast over large archives.
    if (startText.size() < 10 || startText.at(4) != QLatin1Char('-') || startText.at(7) != QLatin1Char('-')) {
        return QDate();
    }
    const int year = Common::parseDigits(startText, 0, 4);
    const int month = Common::parseDigits(startText, 5, 2);
    const int day = Common::parseDigits(startText, 8, 2);
    if (year < 0 || month < 0 || day < 0) {
        return QDate();
    }
    return QDate(year, month, day);
}

QDateTime HistoryEntry::startDateTime() const {
    return QDateTime::fromString(startText, Qt::ISODate);
}

HistoryEntry HistoryEntry::fromTask(const Models::TaskItem& task) {
    const QJsonObject object = Models::taskItemToJson(task);
    HistoryEntry entry;
    entry.description = task.description;
    entry.startText = object.value(Constants::start_time).toString();
    entry.timeSpent = task.timeSpent;
    return entry;
}

bool HistoryEntry::fromJson(const QJsonObject& object, HistoryEntry& entry) {
    const QJsonValue description = object.value(Constants::description);
    if (!description.isString()) {
        return false;
    }
    entry.description = description.toString();
    entry.startText = object.value(Constants::start_time).toString();
    const QJsonValue timeSpent = object.value(Constants::time_spent);
    entry.timeSpent = timeSpent.isDouble() ? timeSpent.toInt(0) : 0;
    return true;
}

QJsonObject HistoryEntry::toJson() const {
    return QJsonObject{
        {Constants::description, description}, {Constants::start_time, startText}, {Constants::time_spent, timeSpent}};
}

} // namespace History
