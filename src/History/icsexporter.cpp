#include "History/icsexporter.h"

#include <QCryptographicHash>
#include <QDateTime>

namespace History {

namespace {

constexpr int MAX_LINE_OCTETS = 75;

QByteArray utcStamp(const QDateTime& time) {
    return time.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
}

} // namespace

QString IcsExporter::escapeText(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') || c == QLatin1Char(';') || c == QLatin1Char(',')) {
            escaped += QLatin1Char('\\');
            escaped += c;
        } else if (c == QLatin1Char('\r')) {
            escaped += QLatin1String("\\n");
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
                ++i;
            }
        } else if (c == QLatin1Char('\n')) {
            escaped += QLatin1String("\\n");
        } else if (c.unicode() < 0x20 && c != QLatin1Char('\t')) {
            // Other control characters are not allowed in a TEXT value.
            continue;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

QByteArray IcsExporter::foldLine(const QByteArray& line) {
    QByteArray folded;
    int start = 0;
    int limit = MAX_LINE_OCTETS;
    while (line.size() - start > limit) {
        int cut = start + limit;
        // Step back over UTF-8 continuation bytes so that a character is never split.
        while (cut > start && (static_cast<unsigned char>(line.at(cut)) & 0xC0) == 0x80) {
            --cut;
        }
        folded += line.mid(start, cut - start);
        folded += "\r\n ";
        start = cut;
        limit = MAX_LINE_OCTETS - 1; // the leading space counts
    }
    folded += line.mid(start);
    folded += "\r\n";
    return folded;
}

bool IcsExporter::write(const std::vector<HistoryEntry>& entries, QIODevice& out) {
    QByteArray data;
    data += foldLine("BEGIN:VCALENDAR");
    data += foldLine("VERSION:2.0");
    data += foldLine("PRODID:-//Kestrova//Kestrova focus history//EN");
    data += foldLine("CALSCALE:GREGORIAN");
    for (const HistoryEntry& entry : entries) {
        const QDateTime start = entry.startDateTime();
        if (!start.isValid()) {
            continue;
        }
        const QDateTime end = start.addMSecs(entry.timeSpent);
        const QByteArray uid =
            QCryptographicHash::hash(entry.key().toUtf8(), QCryptographicHash::Sha1).toHex() + "@kestrova";
        data += foldLine("BEGIN:VEVENT");
        data += foldLine("UID:" + uid);
        // The record came into being when the interval ended.
        data += foldLine("DTSTAMP:" + utcStamp(end));
        data += foldLine("DTSTART:" + utcStamp(start));
        data += foldLine("DTEND:" + utcStamp(end));
        data += foldLine("SUMMARY:" + escapeText(entry.description).toUtf8());
        data += foldLine("END:VEVENT");
    }
    data += foldLine("END:VCALENDAR");
    return out.write(data) == data.size();
}

} // namespace History
