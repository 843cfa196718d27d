/*
 * Gathers history records from archive files and the task list into one collection, then filters
 * and sorts them. The query is applied twice: by year to skip whole files, then by exact day and
 * text to each record.
 */
#include "History/historysearch.h"

#include <QFileInfo>
#include <algorithm>

#include "History/archivereader.h"
#include "History/historycollection.h"

namespace History {

bool HistoryQuery::matches(const HistoryEntry& entry) const {
    // Once either bound is set, a record without a readable start date fails; with none it can
    // still match by text.
    if (from.isValid() || to.isValid()) {
        const QDate date = entry.startDate();
        if (!date.isValid() || (from.isValid() && date < from) || (to.isValid() && date > to)) {
            return false;
        }
    }
    return text.isEmpty() || entry.description.contains(text, Qt::CaseInsensitive);
}

// From 2024-11-20 to 2025-02-03 covers 2024 and 2025; matches() trims the days.
bool HistoryQuery::coversYear(int year) const {
    return (!from.isValid() || year >= from.year()) && (!to.isValid() || year <= to.year());
}

std::vector<HistoryEntry> searchHistory(const QString& directory, const std::vector<HistoryEntry>& listed,
                                        const HistoryQuery& query) {
    HistoryCollection collection;
    for (const QString& path : ArchiveReader(directory).files()) {
        bool isYear = false;
        const int year = QFileInfo(path).completeBaseName().toInt(&isYear);
        // A file not named after a year may hold any date.
        if (!isYear || query.coversYear(year)) {
            collection.addArchiveFile(path);
        }
    }
    collection.addEntries(listed);

    std::vector<HistoryEntry> found;
    for (const HistoryEntry& entry : collection.entries()) {
        if (query.matches(entry)) {
            found.push_back(entry);
        }
    }
    // The swapped operands sort descending; equal starts keep their collection order.
    std::stable_sort(found.begin(), found.end(),
                     [](const HistoryEntry& a, const HistoryEntry& b) { return b.startText < a.startText; });
    return found;
}

} // namespace History
