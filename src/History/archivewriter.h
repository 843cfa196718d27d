#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "Common/isystemenvironment.h"
#include "History/historyentry.h"
#include "Models/irecordarchive.h"
#include "Models/taskitem.h"

namespace History {

// Appends records that leave the task list to the yearly archive, so that no finished work is ever
// deleted. A record already in the archive (identified by start, description and time spent) is not
// added again: after a crash between an append and the save of the task list the same records
// arrive a second time.
class ArchiveWriter : public Models::IRecordArchive {
public:
    explicit ArchiveWriter(Common::ISystemEnvironment& environment);

    // True once every record is on disk (flushed and synced); only then may the caller forget them.
    // In memory-only mode nothing is written and the result is true.
    bool append(const std::vector<Models::TaskItemPtr>& records) override;

    // Changes the archived copy of `record` to `replacement`, or drops it when `replacement` is null.
    // Lines that do not parse are kept as they are. True when the archive no longer holds the old
    // record (also when it never did). `removed`, when given, receives the lines taken out.
    bool replace(const Models::TaskItem& record, const Models::TaskItem* replacement,
                 std::vector<RemovedLine>* removed = nullptr) override;

    // Puts lines taken out by replace() back at their places; a record the file holds again (from a
    // later append) is not doubled. True once the file holds them.
    bool restore(const std::vector<RemovedLine>& removed) override;

    // Hand corrections of archived records. Each rewrites the whole yearly file beside it and renames
    // it over, so that a crash leaves the old file or the new one; lines that do not parse are kept.
    // Puts `entry` into its year's file, in start order; a record the file holds already is not added
    // again. False when the file could not be written.
    bool addEntry(const HistoryEntry& entry);
    // Changes the record `old` into `replacement`. When the year changes, the new year's file is
    // written first: a crash in between leaves the record twice, never lost. True when the archive
    // holds the replacement and no longer the old record (also when it never held the old one).
    bool editEntry(const HistoryEntry& old, const HistoryEntry& replacement);
    // Drops the record `entry`; `removed`, when given, receives the lines for restore().
    bool removeEntry(const HistoryEntry& entry, std::vector<RemovedLine>* removed = nullptr);

private:
    QString pathForYear(int year) const;
    static bool writeWhole(const QString& path, const QByteArray& content);
    bool appendToFile(const QString& path, const std::vector<Models::TaskItemPtr>& records);

    Common::ISystemEnvironment& m_environment;
};

} // namespace History
