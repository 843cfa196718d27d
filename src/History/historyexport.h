#pragma once

#include <QCoreApplication>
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
    // `entries` oldest first. `utf8Signature` marks a CSV as UTF-8 for spreadsheets; the other formats
    // are UTF-8 by definition and never get one.
    static bool write(const std::vector<HistoryEntry>& entries, Format format, QIODevice& out,
                      bool utf8Signature = false);
    // Writes to `fileName` whole or not at all.
    static bool writeFile(const std::vector<HistoryEntry>& entries, Format format, const QString& fileName,
                          bool utf8Signature = false);
    // The file extension of a format, without the dot.
    static QString extension(Format format);
    // `fileName` with the format's extension added unless it already ends in it.
    static QString withExtension(const QString& fileName, Format format);
    // The archive and "tasks.json" below the data root, each record once, oldest first. False when
    // the task list cannot be read.
    static bool readHistory(const QString& dataRoot, std::vector<HistoryEntry>& entries);

    // True when the arguments ask for an export.
    static bool isRequested(const QStringList& arguments);
    // The command: reads the history below `dataRoot`, writes to the file named after the format or
    // to `standardOutput`; reasons go to `standardError`. Returns the exit status.
    static int run(const QStringList& arguments, const QString& dataRoot, QIODevice& standardOutput,
                   QIODevice& standardError);
};

} // namespace History
