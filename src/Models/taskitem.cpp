#include "Models/taskitem.h"

#include <QDebug>

#include "Common/constants.h"

namespace Models {

QDateTime todoDate() {
    return QDateTime(QDate(9999, 12, 30), QTime(0, 0), Qt::LocalTime);
}

QJsonObject taskItemToJson(const TaskItem& item) {
    QJsonObject object;
    object.insert(Constants::description, item.description);
    object.insert(Constants::start_time, item.startTime.isValid() ? item.startTime.toString(Qt::ISODate) : QString());
    object.insert(Constants::time_spent, item.timeSpent);
    return object;
}

TaskItemPtr taskItemFromJson(const QJsonValue& element) {
    if (!element.isObject()) {
        return nullptr;
    }
    const QJsonObject object = element.toObject();

    auto item = std::make_shared<TaskItem>();
    const QJsonValue description = object.value(Constants::description);
    if (!description.isString()) {
        return nullptr;
    }
    item->description = description.toString();

    const QJsonValue timeSpent = object.value(Constants::time_spent);
    if (timeSpent.isDouble()) {
        // Fractions and values outside the int range give 0.
        item->timeSpent = timeSpent.toInt(0);
    }

    const QString startText = object.value(Constants::start_time).toString();
    const QDateTime startTime = QDateTime::fromString(startText, Qt::ISODate);
    if (startTime.isValid()) {
        item->startTime = startTime;
    } else {
        qWarning() << "Correcting invalid date of task:" << item->description;
        item->startTime = QDateTime();
    }
    return item;
}

} // namespace Models
