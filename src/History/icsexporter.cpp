#include "History/icsexporter.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>

namespace History {

namespace {

constexpr int MAX_LINE_OCTETS = 75;

QByteArray utcStamp(const QDateTime& time) {
    return time.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
}

// A DATE-TIME has four digits for the year and no year 0.
bool hasCalendarYear(const QDateTime& time) {
    const int year = time.toUTC().date().year();
    return year >= 1 && year <= 9999;
}

// C0 (but tab), DEL and C1: none of them may stand in a TEXT value.
bool isControl(QChar c) {
    const ushort code = c.unicode();
    return (code < 0x20 && code != '\t') || (code >= 0x7F && code <= 0x9F);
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
        } else if (isControl(c)) {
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
        // A hand-edited negative time spent gives an event of no length, never one that ends first.
        const QDateTime end = start.addMSecs(qMax(0, entry.timeSpent));
        if (!hasCalendarYear(start) || !hasCalendarYear(end)) {
            qWarning().noquote() << "Leaving out of the calendar the record that starts at" << entry.startText
                                 << "(outside the years 1 to 9999)";
            continue;
        }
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
