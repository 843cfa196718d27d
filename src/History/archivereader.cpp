/*
 * Lists a directory's archive files and turns each into a series of entries passed to a visitor. A
 * file is read whole, then cut at line breaks; unreadable files and lines are logged and skipped,
 * so one bad piece does not stop the rest.
 */
#include "History/archivereader.h"

#include <QDebug>
#include <QDir>

#include "Common/datafile.h"
#include "History/recordlineparser.h"

namespace History {

ArchiveReader::ArchiveReader(const QString& directory) : m_directory(directory) {}

QStringList ArchiveReader::files() const {
    QStringList paths;
    const QDir dir(m_directory);
    // Order by name is order by year because fileNameForYear() pads to four digits.
    const QStringList names = dir.entryList({QStringLiteral("*.jsonl")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        paths << dir.filePath(name);
    }
    return paths;
}

int ArchiveReader::readAll(const Visitor& visit) const {
    int count = 0;
    for (const QString& path : files()) {
        count += readFile(path, visit);
    }
    return count;
}

int ArchiveReader::readFile(const QString& path, const Visitor& visit) {
    const Common::DataFile::Content content = Common::DataFile::read(path, Common::DataFile::MAX_RECORDS_FILE_BYTES);
    if (content.status == Common::DataFile::Content::Status::Missing) {
        return 0;
    }
    if (content.status != Common::DataFile::Content::Status::Read) {
        qWarning().noquote() << "Opening file" << path << "failed:" << content.reason;
        return 0;
    }
    const QByteArray& bytes = content.bytes;

    int count = 0;
    int lineNumber = 0;
    // One per file, fed in file order: the ids derived for look-alike records stored without one
    // depend on their order.
    Records::RecordId::Legacy legacyIds;
    int start = 0;
    while (start < bytes.size()) {
        int end = bytes.indexOf('\n', start);
        if (end < 0) {
            end = bytes.size();
        }
        // Counted before blank lines are skipped, so the warning gives the line's real position in
        // the file.
        ++lineNumber;
        // A view into the file's bytes: no copy per line.
        const QByteArray line = QByteArray::fromRawData(bytes.constData() + start, end - start);
        // Steps over the break. For "a\nb" the starts are 0, 2 and 4; 4 is past the size of 3 and
        // ends the loop.
        start = end + 1;
        if (line.trimmed().isEmpty()) {
            continue;
        }
        HistoryEntry entry;
        if (!RecordLineParser::read(line, entry)) {
            qWarning().noquote() << "Skipping unreadable line" << lineNumber << "of" << path;
            continue;
        }
        entry.assignLegacyId(legacyIds);
        visit(entry);
        ++count;
    }
    return count;
}

QString ArchiveReader::fileNameForYear(int year) {
    return QStringLiteral("%1.jsonl").arg(year, 4, 10, QLatin1Char('0'));
}

} // namespace History
