#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <vector>

#include "History/historyentry.h"

namespace History {

// Writes the whole history in one of the export formats; shared by the statistics page and the
// command line "--export csv|json|ics [FILE]", which only reads the files and so runs beside a
// running instance.
class HistoryExport {
    Q_DECLARE_TR_FUNCTIONS(History::HistoryExport)

public:
    enum class Format { Csv, Json, Ics };
    enum ExitStatus { Success = 0, Failure = 1, UsageError = 2 };

    static bool parseFormat(const QString& name, Format& format);
    // `entries` oldest first.
    static bool write(const std::vector<HistoryEntry>& entries, Format format, const QDateTime& now, QIODevice& out);
    // Writes to `fileName` whole or not at all.
    static bool writeFile(const std::vector<HistoryEntry>& entries, Format format, const QDateTime& now,
                          const QString& fileName);
    // The archive and "tasks.json" below the data root, each record once, oldest first. False when
    // the task list cannot be read.
    static bool readHistory(const QString& dataRoot, std::vector<HistoryEntry>& entries);

    // True when the arguments ask for an export.
    static bool isRequested(const QStringList& arguments);
    // The command: reads the history below `dataRoot`, writes to the file named after the format or
    // to `standardOutput`; reasons go to `standardError`. Returns the exit status.
    static int run(const QStringList& arguments, const QString& dataRoot, const QDateTime& now,
                   QIODevice& standardOutput, QIODevice& standardError);
};

} // namespace History
