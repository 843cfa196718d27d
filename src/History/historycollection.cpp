#include "History/historycollection.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "Common/constants.h"
#include "History/archivereader.h"

namespace History {

void HistoryCollection::addArchive(const QString& directory) {
    ArchiveReader(directory).readAll([this](const HistoryEntry& entry) { add(entry); });
}

void HistoryCollection::addTasks(const std::vector<Models::TaskItemPtr>& tasks) {
    for (const auto& task : tasks) {
        if (task) {
            add(HistoryEntry::fromTask(*task));
        }
    }
}

bool HistoryCollection::addTasksFile(const QString& path) {
    QFile file(path);
    if (!file.exists()) {
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "Opening file" << path << "failed";
        return false;
    }
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    const QJsonValue tasks = document.object().value(Constants::tasks);
    if (!tasks.isArray()) {
        qWarning() << "No task list in" << path;
        return false;
    }
    const QString todoStart = Models::todoDate().toString(Qt::ISODate);
    for (const QJsonValue& element : tasks.toArray()) {
        HistoryEntry entry;
        if (element.isObject() && HistoryEntry::fromJson(element.toObject(), entry) && entry.startText != todoStart) {
            add(entry);
        }
    }
    return true;
}

std::vector<HistoryEntry> HistoryCollection::sortedEntries() const {
    std::vector<HistoryEntry> sorted = m_entries;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const HistoryEntry& a, const HistoryEntry& b) { return a.startText < b.startText; });
    return sorted;
}

void HistoryCollection::add(const HistoryEntry& entry) {
    const QString key = entry.key();
    if (m_keys.contains(key)) {
        return;
    }
    m_keys.insert(key);
    m_entries.push_back(entry);
}

} // namespace History
