/*
 * Turns a JSON file into a list of records and to-do items and writes such a list back as one
 * object holding a single array. A damaged file is salvaged object by object, a readable one hands
 * over its array, and in any other case the result is empty. Both kinds of array then pass through
 * one conversion loop, and worthWriting tells the caller that a save is due.
 */
#include "Models/tasksfile.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "Common/constants.h"
#include "Common/datafile.h"
#include "Common/jsonsalvage.h"
#include "Common/localtimeconverter.h"

namespace Models {

TasksFile::TasksFile(const QString& path, bool memoryOnly)
    : m_file(path, memoryOnly, Common::DataFile::MAX_RECORDS_FILE_BYTES) {}

TasksFile::Contents TasksFile::read() {
    Contents contents;
    const Common::LocalConfig::Loaded loaded = m_file.load();
    QJsonArray array;
    if (loaded.status == Common::LocalConfig::Loaded::Status::Damaged) {
        // One bad byte costs the record it sits in, not the list; the file itself was kept aside.
        array = Common::salvageObjects(loaded.bytes, QString::fromLatin1(Constants::start_time));
        qWarning() << "Salvaged" << array.size() << "record(s) from the damaged" << m_file.getFilePath();
        contents.worthWriting = true;
    } else if (loaded.status == Common::LocalConfig::Loaded::Status::Read) {
        const QJsonValue tasksValue = loaded.object.value(Constants::tasks);
        if (!tasksValue.isArray()) {
            qWarning() << "No task list in" << m_file.getFilePath();
            // The file is put aside before the empty result goes back, as a later save of that
            // result would replace its content.
            m_file.keepAside(QStringLiteral("no task list"));
            return contents;
        }
        array = tasksValue.toArray();
    } else {
        return contents;
    }

    qDebug() << array.size() << "item(s)";
    Common::LocalTimeConverter localTimes;
    Records::RecordId::Legacy legacyIds;
    contents.items.reserve(static_cast<size_t>(array.size()));
    for (const QJsonValue& element : qAsConst(array)) {
        // An element that gives no item is skipped and the rest still load. One legacyIds serves
        // the whole loop, so anyDerived() below answers for the file and not for a single record.
        if (auto item = taskItemFromJson(element, localTimes, &legacyIds)) {
            contents.items.push_back(std::move(item));
        }
    }
    // Records written before they had ids keep the ones they got here from now on.
    contents.worthWriting = contents.worthWriting || legacyIds.anyDerived();
    return contents;
}

bool TasksFile::write(const std::vector<TaskItemPtr>& items) {
    QJsonArray array;
    for (const auto& item : items) {
        array.append(taskItemToJson(*item));
    }
    return m_file.writeConfig(QJsonDocument(QJsonObject{{Constants::tasks, array}}));
}

} // namespace Models
