/*
 * Exports the history as CSV, JSON or iCalendar, to a device or a file, and handles the command
 * line switch for it. A run parses the arguments, gathers archive and task list into one sorted
 * list, and only then opens the output, so a failed read leaves an existing target file alone. CSV
 * and JSON go through display rows, while the calendar format gets the entries themselves.
 */
#include "History/historyexport.h"

#include <QSaveFile>

#include "Common/constants.h"
#include "History/csvexporter.h"
#include "History/historycollection.h"
#include "History/icsexporter.h"
#include "History/jsonexporter.h"

namespace History {

namespace {

const QString EXPORT_SWITCH = QStringLiteral("--export");

std::vector<ExportRow> toRows(const std::vector<HistoryEntry>& entries) {
    std::vector<ExportRow> rows;
    rows.reserve(entries.size());
    for (const HistoryEntry& entry : entries) {
        rows.push_back(ExportRow::fromEntry(entry));
    }
    return rows;
}

void say(QIODevice& device, const QString& text) {
    device.write(text.toUtf8() + '\n');
}

} // namespace

// Ignores case; an unknown name gives false and leaves `format` as it was.
bool HistoryExport::parseFormat(const QString& name, Format& format) {
    const QString lower = name.toLower();
    if (lower == QLatin1String("csv")) {
        format = Format::Csv;
    } else if (lower == QLatin1String("json")) {
        format = Format::Json;
    } else if (lower == QLatin1String("ics")) {
        format = Format::Ics;
    } else {
        return false;
    }
    return true;
}

QString HistoryExport::extension(Format format) {
    switch (format) {
    case Format::Json:
        return QStringLiteral("json");
    case Format::Ics:
        return QStringLiteral("ics");
    case Format::Csv:
        break;
    }
    return QStringLiteral("csv");
}

QString HistoryExport::withExtension(const QString& fileName, Format format) {
    const QString suffix = QLatin1Char('.') + extension(format);
    // With CSV, "report.CSV" stays as it is and "report.json" becomes "report.json.csv".
    return fileName.endsWith(suffix, Qt::CaseInsensitive) ? fileName : fileName + suffix;
}

bool HistoryExport::write(const std::vector<HistoryEntry>& entries, Format format, QIODevice& out, bool utf8Signature) {
    switch (format) {
    case Format::Csv:
        return CsvExporter::write(toRows(entries), out, utf8Signature);
    case Format::Json:
        return JsonExporter::write(toRows(entries), out);
    case Format::Ics:
        return IcsExporter::write(entries, out);
    }
    return false;
}

bool HistoryExport::writeFile(const std::vector<HistoryEntry>& entries, Format format, const QString& fileName,
                              bool utf8Signature) {
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a failure part way
    // keeps the previous file.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (!write(entries, format, file, utf8Signature)) {
        file.cancelWriting();
        return false;
    }
    // Errors while flushing or renaming show up only here, so this result decides whether the
    // export succeeded.
    return file.commit();
}

bool HistoryExport::readHistory(const QString& dataRoot, std::vector<HistoryEntry>& entries) {
    HistoryCollection collection;
    // The archive goes in before the task list, so of a record found in both the archived copy is
    // the one kept.
    collection.addArchive(dataRoot + QLatin1Char('/') + QLatin1String(Constants::HISTORY_DIR));
    // `entries` is set only on success; a missing task list counts as empty and does not stop the
    // export.
    if (!collection.addTasksFile(dataRoot + QLatin1Char('/') + QLatin1String(Constants::TASKS_FILENAME))) {
        return false;
    }
    entries = collection.sortedEntries();
    return true;
}

bool HistoryExport::isRequested(const QStringList& arguments) {
    return arguments.contains(EXPORT_SWITCH);
}

int HistoryExport::run(const QStringList& arguments, const QString& dataRoot, QIODevice& standardOutput,
                       QIODevice& standardError) {
    const int at = arguments.indexOf(EXPORT_SWITCH);
    Format format = Format::Csv;
    // The format must follow the switch directly. Testing the position first keeps at() inside the
    // list when the switch is the last argument.
    if (at < 0 || at + 1 >= arguments.size() || !parseFormat(arguments.at(at + 1), format)) {
        say(standardError, tr("Usage: kestrova --export csv|json|ics [FILE]"));
        return UsageError;
    }
    // For "--export csv out.csv" the file name is the second argument after the switch. Without
    // one it stays empty, which means standard output.
    QString fileName = at + 2 < arguments.size() ? arguments.at(at + 2) : QString();
    if (fileName.startsWith(QLatin1String("--"))) {
        fileName.clear(); // another switch, such as "--in-memory"
    }

    std::vector<HistoryEntry> entries;
    if (!readHistory(dataRoot, entries)) {
        say(standardError, tr("Cannot read the task list in %1").arg(dataRoot));
        return Failure;
    }
    // A single dash also selects standard output. Messages go to the error device, so they never
    // mix with the exported data.
    if (fileName.isEmpty() || fileName == QLatin1String("-")) {
        if (!write(entries, format, standardOutput)) {
            say(standardError, tr("Cannot write to the standard output"));
            return Failure;
        }
        return Success;
    }
    // The name is used as typed, without adding an extension.
    if (!writeFile(entries, format, fileName)) {
        say(standardError, tr("Cannot write %1").arg(fileName));
        return Failure;
    }
    return Success;
}

} // namespace History
