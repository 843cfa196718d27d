#pragma once

#include <QString>
#include <vector>

#include "History/historyentry.h"
#include "Models/taskitem.h"

namespace History {

// The whole history, gathered from the archive and the task list, each record once: after a crash
// between an archive append and the next save a record sits in both places.
class HistoryCollection {
public:
    // Every record of the archive files in `directory`.
    void addArchive(const QString& directory);
    // Every record of one archive file; a missing file has none.
    void addArchiveFile(const QString& path);
    // Records already gathered elsewhere.
    void addEntries(const std::vector<HistoryEntry>& entries);
    // Finished records of the task list; the caller leaves out to-do items.
    void addTasks(const std::vector<Models::TaskItemPtr>& tasks);
    // The finished records of a stored task list; to-do items are left out. False when the file
    // cannot be read or holds no task list (a missing file is an empty list).
    bool addTasksFile(const QString& path);

    const std::vector<HistoryEntry>& entries() const;
    // Oldest first.
    std::vector<HistoryEntry> sortedEntries() const;

private:
    void add(const HistoryEntry& entry);

    // Records are gathered first and made unique when asked for: sorting hashes once is much
    // cheaper over a large archive than keeping a hash table up to date.
    void removeDuplicates() const;

    mutable std::vector<HistoryEntry> m_entries;
    mutable std::vector<uint> m_hashes; // of each entry's identity
    mutable bool m_unique = true;
};

} // namespace History
