#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "History/historyentry.h"

namespace History {

// What the history search looks for: a piece of the description (any case) and the days of the
// start, both ends included; an empty text or a null date leaves that side open.
struct HistoryQuery {
    QString text;
    QDate from;
    QDate to;

    bool matches(const HistoryEntry& entry) const;
    // False for a yearly archive file that cannot hold a match.
    bool coversYear(int year) const;
};

// Every record of the archive in `directory` and of `listed` (the task list's) that matches, each
// once, newest first. Reads only the yearly files the dates reach; meant to run off the GUI thread.
std::vector<HistoryEntry> searchHistory(const QString& directory, const std::vector<HistoryEntry>& listed,
                                        const HistoryQuery& query);

} // namespace History
