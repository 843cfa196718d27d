#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "History/historyentry.h"

namespace History {

// Reads the yearly archive files "<year>.jsonl" of one directory, one record per line. A line that
// does not parse (a torn last line after a power cut, a hand edit) is skipped with a warning that
// names the file and the line number; the file itself is never changed here.
class ArchiveReader {
public:
    using Visitor = std::function<void(const HistoryEntry&)>;

    explicit ArchiveReader(const QString& directory);

    // The archive files, oldest year first.
    QStringList files() const;
    // Every readable record of every file, in file order. Returns the number of records read.
    int readAll(const Visitor& visit) const;

    // Every readable record of one file; a missing file has none.
    static int readFile(const QString& path, const Visitor& visit);
    static QString fileNameForYear(int year);

private:
    QString m_directory;
};

} // namespace History
