/*
 * Holds the identity rules of a stored record and its conversion from tasks and to and from JSON.
 * The start stays as text, which lets records be compared without parsing; the day and the full
 * time are worked out from it on request. Reading leaves a missing id empty, and a separate step
 * fills it in.
 */
#include "History/historyentry.h"

#include "Common/constants.h"
#include "Common/timehelpers.h"

namespace History {

// An entry with an id and a copy without one get different keys, though sameRecord() can still
// match them by content.
QString HistoryEntry::key() const {
    return id.isEmpty() ? contentKey() : id;
}

bool HistoryEntry::sameRecord(const HistoryEntry& other) const {
    if (!id.isEmpty() && !other.id.isEmpty()) {
        return id == other.id;
    }
    return timeSpent == other.timeSpent && startText == other.startText && description == other.description;
}

QString HistoryEntry::contentKey() const {
    // The description comes last, so line breaks inside it cannot be taken for the separators
    // before it.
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
    // "2026-06-15T09:05" gives 2026, 6 and 15. An impossible day such as month 13 gives an invalid
    // date. The time part is not looked at here.
    return QDate(year, month, day);
}

QDateTime HistoryEntry::startDateTime() const {
    return QDateTime::fromString(startText, Qt::ISODate);
}

HistoryEntry HistoryEntry::fromTask(const Models::TaskItem& task) {
    const QJsonObject object = Models::taskItemToJson(task);
    HistoryEntry entry;
    entry.description = task.description;
    // Taken from the task's JSON form, so the text matches what is stored in a file and
    // comparisons by content work.
    entry.startText = object.value(Constants::start_time).toString();
    entry.timeSpent = task.timeSpent;
    entry.id = task.recordId;
    entry.markedDone = task.markedDone;
    return entry;
}

bool HistoryEntry::fromJson(const QJsonObject& object, HistoryEntry& entry) {
    const QJsonValue description = object.value(Constants::description);
    // Checked before anything is assigned, so a refused object leaves the entry untouched.
    if (!description.isString()) {
        return false;
    }
    entry.description = description.toString();
    entry.startText = object.value(Constants::start_time).toString();
    const QJsonValue timeSpent = object.value(Constants::time_spent);
    // Anything but a whole number in the int range counts as 0.
    entry.timeSpent = timeSpent.isDouble() ? timeSpent.toInt(0) : 0;
    const QJsonValue id = object.value(QLatin1String(Records::RecordId::KEY));
    entry.id = id.isString() ? id.toString() : QString();
    // Needs the id and the time spent, so both are read first.
    entry.markedDone = Records::RecordKindKey::isMarkedDone(
        object.value(QLatin1String(Records::RecordKindKey::KEY)).toString(), !entry.id.isEmpty(), entry.timeSpent);
    return true;
}

void HistoryEntry::assignLegacyId(Records::RecordId::Legacy& legacyIds) {
    if (id.isEmpty()) {
        id = legacyIds.next(startText, description, timeSpent);
    }
}

QJsonObject HistoryEntry::toJson() const {
    QJsonObject object{
        {Constants::description, description}, {Constants::start_time, startText}, {Constants::time_spent, timeSpent}};
    // Empty ids and an unset mark are left out rather than written as empty values.
    if (!id.isEmpty()) {
        object.insert(QLatin1String(Records::RecordId::KEY), id);
    }
    if (markedDone) {
        object.insert(QLatin1String(Records::RecordKindKey::KEY), QLatin1String(Records::RecordKindKey::MARKED_DONE));
    }
    return object;
}

} // namespace History
