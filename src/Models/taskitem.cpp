/*
 * Turns task records into JSON objects for storage and reads them back. Writing goes through
 * taskItemToJson(), which takes the start from startTimeText(). Reading goes through
 * taskItemFromJson(), which gathers the members, checks them and has parseStartTime() convert the
 * start. Both directions meet in startAtOffset: the reader sets it when a local time is held at a
 * fixed offset, and the writer looks at it to give back the same local text.
 */
#include "Models/taskitem.h"

#include <QDebug>
#include <algorithm>
#include <iterator>

#include "Common/constants.h"
#include "Common/localtimeconverter.h"
#include "Common/timehelpers.h"

namespace Models {

namespace {

// QDateTime::fromString(text, Qt::ISODate), with a shortcut for the form this program writes,
// "yyyy-MM-ddTHH:mm:ss": Qt's general parser costs more than the rest of a record's load. `local`
// tells whether the text was that local form.
QDateTime parseStartTime(const QString& text, Common::LocalTimeConverter& localTimes, bool& local) {
    local = false;
    // "2024-03-05T14:07:30" has 19 characters and its separators at 4, 7, 10, 13 and 16. A text
    // with a trailing "Z" or offset is longer and goes to Qt's parser.
    if (text.size() == 19 && text.at(4) == '-' && text.at(7) == '-' && text.at(10) == 'T' && text.at(13) == ':' &&
        text.at(16) == ':') {
        const int fields[] = {Common::parseDigits(text, 0, 4),  Common::parseDigits(text, 5, 2),
                              Common::parseDigits(text, 8, 2),  Common::parseDigits(text, 11, 2),
                              Common::parseDigits(text, 14, 2), Common::parseDigits(text, 17, 2)};
        const QDate date(fields[0], fields[1], fields[2]);
        const QTime time(fields[3], fields[4], fields[5]);
        // Digits alone are not enough: 2023-02-30 gives fields of 0 or more but no valid date, so
        // it falls through to Qt's parser with `local` still false.
        if (std::all_of(std::begin(fields), std::end(fields), [](int field) { return field >= 0; }) && date.isValid() &&
            time.isValid()) {
            local = true;
            return localTimes.toDateTime(date, time);
        }
    }
    return QDateTime::fromString(text, Qt::ISODate);
}

} // namespace

QDateTime todoDate() {
    return QDateTime(Common::todoDay(), QTime(0, 0), Qt::LocalTime);
}

QString startTimeText(const TaskItem& item) {
    // Qt's ISO text of a time held at an offset ends in that offset, such as "+02:00", which would
    // no longer be the plain local form that was read.
    if (item.startAtOffset) {
        return Common::localDateTimeText(item.startTime);
    }
    // An invalid start is stored as an empty string, which reads back as an invalid start.
    return item.startTime.isValid() ? item.startTime.toString(Qt::ISODate) : QString();
}

QJsonObject taskItemToJson(const TaskItem& item) {
    QJsonObject object;
    object.insert(Constants::description, item.description);
    object.insert(Constants::start_time, startTimeText(item));
    object.insert(Constants::time_spent, item.timeSpent);
    if (!item.recordId.isEmpty()) {
        object.insert(QLatin1String(Records::RecordId::KEY), item.recordId);
    }
    if (item.markedDone) {
        object.insert(QLatin1String(Records::RecordKindKey::KEY), QLatin1String(Records::RecordKindKey::MARKED_DONE));
    }
    return object;
}

TaskItemPtr taskItemFromJson(const QJsonValue& element) {
    // This converter lives for one element. Without `legacyIds`, a record stored without an id
    // keeps an empty recordId.
    Common::LocalTimeConverter localTimes;
    return taskItemFromJson(element, localTimes);
}

TaskItemPtr taskItemFromJson(const QJsonValue& element, Common::LocalTimeConverter& localTimes,
                             Records::RecordId::Legacy* legacyIds) {
    if (!element.isObject()) {
        return nullptr;
    }
    const QJsonObject object = element.toObject();
    // One walk over the members instead of a look-up per key: Qt 5's look-up compares keys at
    // several times the cost, and a history load reads 100 000 records.
    QJsonValue description;
    QJsonValue timeSpent;
    QJsonValue start;
    QJsonValue recordId;
    QJsonValue kind;
    for (auto it = object.constBegin(), end = object.constEnd(); it != end; ++it) {
        const QString key = it.key();
        if (key == QLatin1String(Constants::description)) {
            description = it.value();
        } else if (key == QLatin1String(Constants::start_time)) {
            start = it.value();
        } else if (key == QLatin1String(Constants::time_spent)) {
            timeSpent = it.value();
        } else if (key == QLatin1String(Records::RecordId::KEY)) {
            recordId = it.value();
        } else if (key == QLatin1String(Records::RecordKindKey::KEY)) {
            kind = it.value();
        }
    }
    // A missing description leaves a null value and ends here too, while an empty string is
    // accepted.
    if (!description.isString()) {
        return nullptr;
    }
    auto item = std::make_shared<TaskItem>();
    item->description = description.toString();

    if (timeSpent.isDouble()) {
        // Fractions and values outside the int range give 0.
        item->timeSpent = timeSpent.toInt(0);
    }

    // A start that is missing or not a string becomes an empty text, and the record is then kept
    // with an invalid start.
    const QString startText = start.toString();
    // Tells whether the id was stored, not whether the item ends up with one: isMarkedDone() below
    // needs that difference after a derived id has filled recordId.
    const bool hasId = recordId.isString() && !recordId.toString().isEmpty();
    if (hasId) {
        item->recordId = recordId.toString();
    } else if (legacyIds != nullptr) {
        // Derived from the start text as stored and from the item's description and time, so both
        // must be filled in before this call.
        item->recordId = legacyIds->next(startText, item->description, item->timeSpent);
    }
    bool local = false;
    QDateTime startTime = parseStartTime(startText, localTimes, local);
    if (startTime.isValid()) {
        // A text that carries its own offset also gives a time that is not Qt::LocalTime. `local`
        // keeps it apart, so that it is written back with its offset. The time spec has to be read
        // before the move below.
        item->startAtOffset = local && startTime.timeSpec() != Qt::LocalTime;
        item->startTime = std::move(startTime);
    } else {
        qWarning() << "Correcting invalid date of task:" << item->description;
        item->startTime = QDateTime();
    }
    item->markedDone = Records::RecordKindKey::isMarkedDone(kind.toString(), hasId, item->timeSpent);
    return item;
}

} // namespace Models
