#include "History/archivewriter.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <algorithm>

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

// One line of a year's file as read, with the record it holds and its id: the stored one or, for a
// record stored without one, the one every reader derives for it.
struct Line {
    QByteArray text;
    bool isRecord = false;
    // Its id must be written when the file is: it was derived and has look-alikes, whose order
    // the rewrite may change.
    bool needsId = false;
    HistoryEntry entry;
};

std::vector<Line> parseLines(const QList<QByteArray>& lines) {
    std::vector<Line> parsed(static_cast<size_t>(lines.size()));
    Records::RecordId::Legacy legacyIds;
    QHash<QString, int> derived;
    for (int i = 0; i < lines.size(); ++i) {
        Line& line = parsed[static_cast<size_t>(i)];
        line.text = lines.at(i);
        line.isRecord = RecordLineParser::read(line.text, line.entry);
        if (line.isRecord && line.entry.id.isEmpty()) {
            line.needsId = true;
            derived[line.entry.contentKey()] += 1;
            line.entry.assignLegacyId(legacyIds);
        }
    }
    for (Line& line : parsed) {
        line.needsId = line.needsId && derived.value(line.entry.contentKey()) > 1;
    }
    return parsed;
}

// The line as it is written back: a look-alike gets its id written in, so that the id stays the same
// once lines before it change; anything else stays byte for byte.
QByteArray withId(const Line& line) {
    if (!line.needsId) {
        return line.text;
    }
    QJsonObject object = QJsonDocument::fromJson(line.text).object();
    object.insert(QLatin1String(Records::RecordId::KEY), line.entry.id);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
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
    // Known by id; a record made without one (only tests make such) by its content.
    QSet<QString> knownIds;
    QSet<QString> knownContent;
    ArchiveReader::readFile(path, [&](const HistoryEntry& entry) {
        knownIds.insert(entry.id);
        knownContent.insert(entry.contentKey());
    });

    QByteArray lines;
    int added = 0;
    for (const auto& record : records) {
        const HistoryEntry entry = HistoryEntry::fromTask(*record);
        QSet<QString>& known = entry.id.isEmpty() ? knownContent : knownIds;
        const QString key = entry.id.isEmpty() ? entry.contentKey() : entry.id;
        if (known.contains(key)) {
            qInfo() << "Already archived:" << entry.startText << entry.description;
            continue;
        }
        known.insert(key);
        lines += lineOf(entry);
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
    const QString path = pathForYear(record.startTime.date().year());
    if (!QFileInfo::exists(path)) {
        return true;
    }
    QList<QByteArray> raw;
    if (!readLines(path, raw)) {
        return false;
    }
    const std::vector<Line> lines = parseLines(raw);
    const HistoryEntry old = HistoryEntry::fromTask(record);
    QByteArray content;
    bool found = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (line.isRecord && line.entry.sameRecord(old)) {
            found = true;
            if (replacement == nullptr && removed != nullptr) {
                removed->push_back({path, static_cast<int>(i), withId(line)});
            }
            if (replacement != nullptr) {
                content += lineOf(HistoryEntry::fromTask(*replacement));
                content += '\n';
            }
            continue;
        }
        content += withId(line);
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
    QList<QByteArray> raw;
    if (!readLines(path, raw)) {
        return false;
    }
    std::vector<HistoryEntry> present;
    QList<QByteArray> lines;
    for (const Line& line : parseLines(raw)) {
        if (line.isRecord) {
            present.push_back(line.entry);
        }
        lines << withId(line);
    }
    // A file ending in a line break splits into a last empty piece; nothing goes after it.
    const bool noFile = lines.isEmpty();
    const bool endsWithBreak = !noFile && lines.last().isEmpty();
    for (const RemovedLine& line : removed) {
        HistoryEntry entry;
        if (RecordLineParser::read(line.text, entry) &&
            std::any_of(present.cbegin(), present.cend(),
                        [&entry](const HistoryEntry& held) { return held.sameRecord(entry); })) {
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
    QList<QByteArray> raw;
    if (!readLines(path, raw)) {
        return false;
    }
    int insertAt = -1;
    QList<QByteArray> lines;
    for (const Line& line : parseLines(raw)) {
        if (line.isRecord && line.entry.sameRecord(entry)) {
            qInfo() << "Already archived:" << entry.startText << entry.description;
            return true;
        }
        if (insertAt < 0 && line.isRecord && entry.startText < line.entry.startText) {
            insertAt = lines.size();
        }
        lines << withId(line);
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
    if (m_environment.getIsInMemoryOnly() || old.toJson() == replacement.toJson()) {
        return true;
    }
    if (!oldDate.isValid() || oldDate.year() != newDate.year()) {
        return addEntry(replacement) && removeEntry(old);
    }
    const QString path = pathForYear(newDate.year());
    QList<QByteArray> raw;
    if (!readLines(path, raw)) {
        return false;
    }
    // The replacement goes where the old record was.
    bool found = false;
    QList<QByteArray> edited;
    for (const Line& line : parseLines(raw)) {
        if (line.isRecord && line.entry.sameRecord(old)) {
            if (!found) {
                edited << lineOf(replacement);
            }
            found = true;
            continue;
        }
        edited << withId(line);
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
    QList<QByteArray> raw;
    if (!readLines(path, raw)) {
        return false;
    }
    const std::vector<Line> lines = parseLines(raw);
    QList<QByteArray> kept;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].isRecord && lines[i].entry.sameRecord(entry)) {
            if (removed != nullptr) {
                removed->push_back({path, static_cast<int>(i), withId(lines[i])});
            }
            continue;
        }
        kept << withId(lines[i]);
    }
    if (kept.size() == static_cast<int>(lines.size())) {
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
