/*
 * Gathers records from archive files, stored task lists and tasks in memory, and hands them out
 * with repeated ones removed. Whatever the source, a record goes through add(), which stores it
 * beside the hash of its key and marks the collection as not yet unique. The first read afterwards
 * removes duplicates, and later reads reuse that result until something is added.
 */
#include "History/historycollection.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "Common/constants.h"
#include "Common/datafile.h"
#include "Common/jsonsalvage.h"
#include "Common/timehelpers.h"
#include "History/archivereader.h"

namespace History {

void HistoryCollection::addArchive(const QString& directory) {
    ArchiveReader(directory).readAll([this](const HistoryEntry& entry) { add(entry); });
}

void HistoryCollection::addArchiveFile(const QString& path) {
    ArchiveReader::readFile(path, [this](const HistoryEntry& entry) { add(entry); });
}

void HistoryCollection::addEntries(const std::vector<HistoryEntry>& entries) {
    for (const HistoryEntry& entry : entries) {
        add(entry);
    }
}

void HistoryCollection::addTasks(const std::vector<Models::TaskItemPtr>& tasks) {
    for (const auto& task : tasks) {
        // Null pointers in the list are skipped.
        if (task) {
            add(HistoryEntry::fromTask(*task));
        }
    }
}

bool HistoryCollection::addTasksFile(const QString& path) {
    const Common::DataFile::Content content = Common::DataFile::read(path, Common::DataFile::MAX_RECORDS_FILE_BYTES);
    if (content.status == Common::DataFile::Content::Status::Missing) {
        return true;
    }
    if (content.status != Common::DataFile::Content::Status::Read) {
        qWarning().noquote() << "Opening file" << path << "failed:" << content.reason;
        return false;
    }
    QJsonArray tasks;
    const QJsonDocument document = QJsonDocument::fromJson(content.bytes);
    // Bytes that are not valid JSON give an empty object here, so the value is undefined and the
    // salvage branch below takes over.
    const QJsonValue list = document.object().value(Constants::tasks);
    if (list.isArray()) {
        tasks = list.toArray();
    } else {
        // Read only: the list keeps the damaged file aside when it loads it.
        tasks = Common::salvageObjects(content.bytes, QString::fromLatin1(Constants::start_time));
        qWarning() << "No task list in" << path << "- salvaged" << tasks.size() << "record(s)";
    }
    Records::RecordId::Legacy legacyIds;
    for (const QJsonValue& element : qAsConst(tasks)) {
        HistoryEntry entry;
        if (element.isObject() && HistoryEntry::fromJson(element.toObject(), entry)) {
            // Counted in file order like the list counts them, to-do items included.
            entry.assignLegacyId(legacyIds);
            // To-do items are no history; they are known by their day, as the task list knows them.
            if (entry.startDate() != Common::todoDay()) {
                add(entry);
            }
        }
    }
    return true;
}

std::vector<HistoryEntry> HistoryCollection::sortedEntries() const {
    std::vector<HistoryEntry> sorted = entries();
    // ISO texts of one format sort by time when compared as plain text, so no date is parsed.
    // Records with the same start keep the order they were gathered in, and those with an empty
    // start come first.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const HistoryEntry& a, const HistoryEntry& b) { return a.startText < b.startText; });
    return sorted;
}

void HistoryCollection::add(const HistoryEntry& entry) {
    // Both vectors must stay the same length and order: removeDuplicates() looks up an entry's
    // hash by the entry's index.
    m_hashes.push_back(qHash(entry.key()));
    m_entries.push_back(entry);
    m_unique = false;
}

// The reference points into the collection itself, so a later add may invalidate it.
const std::vector<HistoryEntry>& HistoryCollection::entries() const {
    removeDuplicates();
    return m_entries;
}

// Sorts indexes rather than entries, so equal hashes become neighbours while the entries keep
// their order. For records A, B, A with hashes 7, 3, 7 the order is 1, 0, 2; the run of hash 7
// holds 0 and 2, index 2 is marked, and A, B remain.
void HistoryCollection::removeDuplicates() const {
    if (m_unique) {
        return;
    }
    std::vector<size_t> order(m_entries.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::sort(order.begin(), order.end(),
              [this](size_t a, size_t b) { return m_hashes[a] != m_hashes[b] ? m_hashes[a] < m_hashes[b] : a < b; });
    std::vector<bool> duplicate(m_entries.size(), false);
    for (size_t run = 0; run < order.size();) {
        size_t runEnd = run + 1;
        while (runEnd < order.size() && m_hashes[order[runEnd]] == m_hashes[order[run]]) {
            ++runEnd;
        }
        // Within one hash, a later copy of an earlier record goes; the first one stays in place.
        for (size_t i = run + 1; i < runEnd; ++i) {
            const HistoryEntry& entry = m_entries[order[i]];
            for (size_t j = run; j < i && !duplicate[order[i]]; ++j) {
                const HistoryEntry& earlier = m_entries[order[j]];
                // Keys are compared as well, because different records can share a hash; those
                // both stay. Copies already marked are passed over, since the record they repeat
                // stands earlier in the same run.
                duplicate[order[i]] = !duplicate[order[j]] && earlier.key() == entry.key();
            }
        }
        run = runEnd;
    }
    size_t kept = 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (!duplicate[i]) {
            // Until the first gap an entry is already in its place, and moving it onto itself
            // could empty it.
            if (kept != i) {
                m_entries[kept] = std::move(m_entries[i]);
                m_hashes[kept] = m_hashes[i];
            }
            ++kept;
        }
    }
    m_entries.resize(kept);
    m_hashes.resize(kept);
    m_unique = true;
}

} // namespace History
