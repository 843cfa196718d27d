#include "History/archivewriter.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMap>
#include <QSet>

#include "Common/constants.h"
#include "Common/datafile.h"
#include "History/archivereader.h"
#include "History/historyentry.h"
#include "History/recordlineparser.h"

namespace History {

namespace {

// The lines of a file as split at line breaks; a missing file has none. A file that cannot be read
// whole is never rewritten: its lines would be lost.
bool readLines(const QString& path, QList<QByteArray>& lines) {
    const Common::DataFile::Content content = Common::DataFile::read(path, Common::DataFile::MAX_RECORDS_FILE_BYTES);
    switch (content.status) {
    case Common::DataFile::Content::Status::Missing:
        lines.clear();
        return true;
    case Common::DataFile::Content::Status::Read:
        lines = content.bytes.split('\n');
        return true;
    default:
        qWarning().noquote() << "Opening file" << path << "failed:" << content.reason;
        return false;
    }
}

bool parseLine(const QByteArray& line, HistoryEntry& entry) {
    const QJsonDocument document = QJsonDocument::fromJson(line);
    return document.isObject() && HistoryEntry::fromJson(document.object(), entry);
}

QByteArray lineOf(const HistoryEntry& entry) {
    return QJsonDocument(entry.toJson()).toJson(QJsonDocument::Compact);
}

// Lines joined back with one break after each, the last included; a trailing empty piece of the
// split is the break after the last line, not a line of its own.
QByteArray joinLines(QList<QByteArray> lines) {
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    QByteArray content;
    for (const QByteArray& line : qAsConst(lines)) {
        content += line;
        content += '\n';
    }
    return content;
}

} // namespace

ArchiveWriter::ArchiveWriter(Common::ISystemEnvironment& environment) : m_environment(environment) {}

bool ArchiveWriter::append(const std::vector<Models::TaskItemPtr>& records) {
    if (records.empty() || m_environment.getIsInMemoryOnly()) {
        return true;
    }
    QMap<int, std::vector<Models::TaskItemPtr>> byYear;
    for (const auto& record : records) {
        if (!record || !record->startTime.isValid()) {
            // Only dated records ever age out of the list; keep anything else where it is.
            qWarning() << "Cannot archive a record without a start time";
            return false;
        }
        byYear[record->startTime.date().year()].push_back(record);
    }
    if (!m_environment.ensureDirExists({Constants::HISTORY_DIR})) {
        qWarning() << "Cannot create" << m_environment.path({Constants::HISTORY_DIR});
        return false;
    }
    bool allWritten = true;
    for (auto it = byYear.cbegin(); it != byYear.cend(); ++it) {
        const QString path = m_environment.path({Constants::HISTORY_DIR, ArchiveReader::fileNameForYear(it.key())});
        allWritten = appendToFile(path, it.value()) && allWritten;
    }
    return allWritten;
}

bool ArchiveWriter::appendToFile(const QString& path, const std::vector<Models::TaskItemPtr>& records) {
    QSet<QString> known;
    ArchiveReader::readFile(path, [&known](const HistoryEntry& entry) { known.insert(entry.key()); });

    QByteArray lines;
    int added = 0;
    for (const auto& record : records) {
        const HistoryEntry entry = HistoryEntry::fromTask(*record);
        if (known.contains(entry.key())) {
            qInfo() << "Already archived:" << entry.startText << entry.description;
            continue;
        }
        known.insert(entry.key());
        lines += QJsonDocument(entry.toJson()).toJson(QJsonDocument::Compact);
        lines += '\n';
        ++added;
    }
    if (lines.isEmpty()) {
        return true;
    }

    // A torn last line stays as it is, on a line of its own, so it cannot spoil the next record.
    QString error;
    if (!Common::DataFile::append(path, lines, &error)) {
        qWarning().noquote() << "Writing file" << path << "failed:" << error;
        return false;
    }
    qInfo() << "Archived" << added << "record(s) to" << path;
    return true;
}

bool ArchiveWriter::replace(const Models::TaskItem& record, const Models::TaskItem* replacement,
                            std::vector<RemovedLine>* removed) {
    if (m_environment.getIsInMemoryOnly() || !record.startTime.isValid()) {
        return true;
    }
    const QString path =
        m_environment.path({Constants::HISTORY_DIR, ArchiveReader::fileNameForYear(record.startTime.date().year())});
    if (!QFileInfo::exists(path)) {
        return true;
    }
    QList<QByteArray> lines;
    if (!readLines(path, lines)) {
        return false;
    }

    const QString oldKey = HistoryEntry::fromTask(record).key();
    QByteArray content;
    bool found = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        HistoryEntry entry;
        if (RecordLineParser::read(line, entry) && entry.key() == oldKey) {
            found = true;
            if (replacement == nullptr && removed != nullptr) {
                removed->push_back({path, i, line});
            }
            if (replacement != nullptr) {
                content += QJsonDocument(HistoryEntry::fromTask(*replacement).toJson()).toJson(QJsonDocument::Compact);
                content += '\n';
            }
            continue;
        }
        content += line;
        if (i + 1 < lines.size()) {
            content += '\n';
        }
    }
    if (!found) {
        return true;
    }
    return writeWhole(path, content);
}

bool ArchiveWriter::restore(const std::vector<RemovedLine>& removed) {
    if (removed.empty() || m_environment.getIsInMemoryOnly()) {
        return true;
    }
    // Every line of one record comes from the same yearly file, in ascending order.
    const QString path = removed.front().path;
    QList<QByteArray> lines;
    if (!readLines(path, lines)) {
        return false;
    }
    QSet<QString> present;
    for (const QByteArray& line : lines) {
        HistoryEntry entry;
        if (RecordLineParser::read(line, entry)) {
            present.insert(entry.key());
        }
    }
    // A file ending in a line break splits into a last empty piece; nothing goes after it.
    const bool noFile = lines.isEmpty();
    const bool endsWithBreak = !noFile && lines.last().isEmpty();
    for (const RemovedLine& line : removed) {
        HistoryEntry entry;
        if (RecordLineParser::read(line.text, entry) && present.contains(entry.key())) {
            continue;
        }
        const int last = endsWithBreak ? lines.size() - 1 : lines.size();
        lines.insert(qBound(0, line.index, last), line.text);
    }
    QByteArray content = lines.join('\n');
    if (noFile) {
        content += '\n';
    }
    return writeWhole(path, content);
}

QString ArchiveWriter::pathForYear(int year) const {
    return m_environment.path({Constants::HISTORY_DIR, ArchiveReader::fileNameForYear(year)});
}

bool ArchiveWriter::addEntry(const HistoryEntry& entry) {
    const QDate date = entry.startDate();
    if (!date.isValid()) {
        qWarning() << "Cannot archive a record without a start time";
        return false;
    }
    if (m_environment.getIsInMemoryOnly()) {
        return true;
    }
    if (!m_environment.ensureDirExists({Constants::HISTORY_DIR})) {
        qWarning() << "Cannot create" << m_environment.path({Constants::HISTORY_DIR});
        return false;
    }
    const QString path = pathForYear(date.year());
    QList<QByteArray> lines;
    if (!readLines(path, lines)) {
        return false;
    }
    const QString key = entry.key();
    int insertAt = -1;
    for (int i = 0; i < lines.size(); ++i) {
        HistoryEntry existing;
        if (!parseLine(lines.at(i), existing)) {
            continue;
        }
        if (existing.key() == key) {
            qInfo() << "Already archived:" << entry.startText << entry.description;
            return true;
        }
        if (insertAt < 0 && entry.startText < existing.startText) {
            insertAt = i;
        }
    }
    if (insertAt < 0) {
        insertAt = !lines.isEmpty() && lines.last().isEmpty() ? lines.size() - 1 : lines.size();
    }
    lines.insert(insertAt, lineOf(entry));
    return writeWhole(path, joinLines(lines));
}

bool ArchiveWriter::editEntry(const HistoryEntry& old, const HistoryEntry& replacement) {
    const QDate oldDate = old.startDate();
    const QDate newDate = replacement.startDate();
    if (!newDate.isValid()) {
        qWarning() << "Cannot archive a record without a start time";
        return false;
    }
    if (m_environment.getIsInMemoryOnly() || old.key() == replacement.key()) {
        return true;
    }
    if (!oldDate.isValid() || oldDate.year() != newDate.year()) {
        return addEntry(replacement) && removeEntry(old);
    }
    const QString path = pathForYear(newDate.year());
    QList<QByteArray> lines;
    if (!readLines(path, lines)) {
        return false;
    }
    // The replacement goes where the old record was, unless the file holds it already.
    const QString oldKey = old.key();
    const QString newKey = replacement.key();
    bool holdsReplacement = false;
    for (const QByteArray& line : qAsConst(lines)) {
        HistoryEntry existing;
        holdsReplacement = holdsReplacement || (parseLine(line, existing) && existing.key() == newKey);
    }
    bool found = false;
    QList<QByteArray> edited;
    for (const QByteArray& line : qAsConst(lines)) {
        HistoryEntry existing;
        if (parseLine(line, existing) && existing.key() == oldKey) {
            if (!found && !holdsReplacement) {
                edited << lineOf(replacement);
            }
            found = true;
            continue;
        }
        edited << line;
    }
    if (!found) {
        return addEntry(replacement);
    }
    return writeWhole(path, joinLines(edited));
}

bool ArchiveWriter::removeEntry(const HistoryEntry& entry, std::vector<RemovedLine>* removed) {
    const QDate date = entry.startDate();
    if (m_environment.getIsInMemoryOnly() || !date.isValid()) {
        return true;
    }
    const QString path = pathForYear(date.year());
    QList<QByteArray> lines;
    if (!readLines(path, lines)) {
        return false;
    }
    const QString key = entry.key();
    QList<QByteArray> kept;
    for (int i = 0; i < lines.size(); ++i) {
        HistoryEntry existing;
        if (parseLine(lines.at(i), existing) && existing.key() == key) {
            if (removed != nullptr) {
                removed->push_back({path, i, lines.at(i)});
            }
            continue;
        }
        kept << lines.at(i);
    }
    if (kept.size() == lines.size()) {
        return true;
    }
    return writeWhole(path, joinLines(kept));
}

bool ArchiveWriter::writeWhole(const QString& path, const QByteArray& content) {
    QString error;
    if (Common::DataFile::write(path, content, &error) != Common::DataFile::WriteResult::Written) {
        qWarning().noquote() << "Writing file" << path << "failed:" << error;
        return false;
    }
    return true;
}

} // namespace History
