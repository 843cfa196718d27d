// The archive line reader and the history exports, driven by fuzz bytes.
#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <cstring>
#include <vector>

#include "History/historyentry.h"
#include "History/historyexport.h"
#include "History/recordlineparser.h"
#include "fuzzentrypoints.h"

namespace FuzzEntryPoints {

namespace {

// The messages the exports log for records they leave out would drown the fuzzer's own output.
class QuietLog {
public:
    QuietLog() : m_previous(qInstallMessageHandler(&QuietLog::handle)) {}
    ~QuietLog() { qInstallMessageHandler(m_previous); }

private:
    // Drops messages of every type, fatal ones included; a check here reports through its returned
    // text instead.
    static void handle(QtMsgType, const QMessageLogContext&, const QString&) {}
    QtMessageHandler m_previous;
};

// All of the bytes: QString::fromUtf8(QByteArray) stops at a NUL.
QString utf8(const QByteArray& bytes) {
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

// Takes values off the front of the fuzz bytes; zeros once they run out.
class ByteSource {
public:
    explicit ByteSource(const QByteArray& bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_at >= m_bytes.size(); }
    // May return fewer bytes than asked for. The position moves by what was really taken, so it
    // never passes the end.
    QByteArray take(int count) {
        const QByteArray taken = m_bytes.mid(m_at, count);
        m_at += taken.size();
        return taken;
    }
    quint8 byte() { return static_cast<quint8>(number(1)); }
    // The top bit becomes the sign: four bytes FF give -1, so negative times are among the
    // generated records.
    qint32 int32() { return static_cast<qint32>(number(4)); }
    quint64 uint64() { return number(8); }

private:
    // Reads the lowest byte first: 01 02 00 00 gives 0x0201, or 513. When the input runs out, the
    // missing high bytes count as zero, so 01 alone gives 1.
    quint64 number(int size) {
        quint64 value = 0;
        const QByteArray bytes = take(size);
        for (int i = bytes.size() - 1; i >= 0; --i) {
            value = (value << 8) | static_cast<quint8>(bytes.at(i));
        }
        return value;
    }

    QByteArray m_bytes;
    int m_at = 0;
};

// Records as a hand-edited archive may hold them: starts from before year 1 to after year 9999 or
// free text, any time spent, descriptions of any UTF-8 or any UTF-16 units (lone surrogates too).
std::vector<History::HistoryEntry> entriesFrom(const QByteArray& input) {
    constexpr qint64 YEAR_ZERO = -62167219200000LL; // 0000-01-01T00:00:00Z
    // Counts each year as 366 days, so the range runs past the year 9999. The LL suffix keeps the
    // product in 64 bits; it is about 3.2e14.
    constexpr qint64 SPAN = 10002LL * 366 * 24 * 3600 * 1000;
    ByteSource source(input);
    std::vector<History::HistoryEntry> entries;
    // Each round takes at least the flag byte, so the loop ends. The cap of 50 bounds the work for
    // a long input, whose remaining bytes are ignored.
    while (!source.atEnd() && entries.size() < 50) {
        const quint8 flags = source.byte();
        History::HistoryEntry entry;
        if ((flags & 1) != 0) {
            // The inner byte is taken first and gives a length of 0 to 39.
            entry.startText = utf8(source.take(source.byte() % 40));
        } else {
            const qint64 msecs = YEAR_ZERO + static_cast<qint64>(source.uint64() % SPAN);
            entry.startText = QDateTime::fromMSecsSinceEpoch(msecs).toString(Qt::ISODate);
        }
        entry.timeSpent = source.int32();
        const int length = source.byte();
        if ((flags & 2) != 0) {
            const QByteArray units = source.take(2 * length);
            // Halving the size drops an odd last byte, which can occur when the input ends inside
            // the description.
            QString text(units.size() / 2, Qt::Uninitialized);
            // Copies the units raw instead of decoding them, because a decoder would replace the
            // lone surrogates that this branch is meant to produce.
            std::memcpy(text.data(), units.constData(), static_cast<size_t>(text.size()) * 2);
            entry.description = text;
        } else {
            entry.description = utf8(source.take(length));
        }
        entries.push_back(entry);
    }
    return entries;
}

// Writes to memory without the Text flag, so the checks see the line ends exactly as the export
// wrote them.
QByteArray exported(const std::vector<History::HistoryEntry>& entries, History::HistoryExport::Format format) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    History::HistoryExport::write(entries, format, buffer);
    return buffer.data();
}

// What a description becomes in UTF-8 output: lone surrogates cannot be written.
QString writable(const QString& text) {
    return utf8(text.toUtf8());
}

// Makes a text printable for a failure message. JSON escapes control characters, and the array is
// needed because a QJsonDocument holds only an array or an object at its top level.
QString quoted(const QString& text) {
    return QString::fromUtf8(QJsonDocument(QJsonArray{text.left(200)}).toJson(QJsonDocument::Compact));
}

// Reads CSV as Python's csv module does with strict=True, a little stricter: a quote only opens a
// field at its start, is doubled inside it and is followed by a comma or the row's end; rows end
// with CRLF.
QString readCsv(const QString& text, QList<QStringList>& rows) {
    int i = 0;
    const int size = text.size();
    while (i < size) {
        QStringList row;
        for (;;) {
            QString field;
            if (i < size && text.at(i) == QLatin1Char('"')) {
                // Starts behind the opening quote. Commas and line breaks in here belong to the
                // field; only a quote that is not doubled ends it.
                for (++i;; ++i) {
                    if (i >= size) {
                        return QStringLiteral("a quoted field in row %1 never ends").arg(rows.size());
                    }
                    if (text.at(i) == QLatin1Char('"')) {
                        if (i + 1 < size && text.at(i + 1) == QLatin1Char('"')) {
                            // Skips the first quote of the pair; the append below then adds the
                            // second, so the pair yields one quote.
                            ++i;
                        } else {
                            ++i;
                            break;
                        }
                    }
                    field += text.at(i);
                }
                // The end of the text is let through here and refused by the CRLF check below.
                if (i < size && text.at(i) != QLatin1Char(',') && text.at(i) != QLatin1Char('\r')) {
                    return QStringLiteral("text after a closing quote in row %1").arg(rows.size());
                }
            } else {
                // A lone LF stops the field as well, but then fails the CRLF check, so it cannot
                // end a row.
                while (i < size && text.at(i) != QLatin1Char(',') && text.at(i) != QLatin1Char('\r') &&
                       text.at(i) != QLatin1Char('\n')) {
                    if (text.at(i) == QLatin1Char('"')) {
                        return QStringLiteral("a quote inside an unquoted field in row %1").arg(rows.size());
                    }
                    field += text.at(i++);
                }
            }
            row << field;
            if (i < size && text.at(i) == QLatin1Char(',')) {
                ++i;
                // A comma promises another field, even an empty one: a, followed by CRLF has two
                // fields.
                continue;
            }
            break;
        }
        // mid() returns a shorter string near the end of the text, so a missing or half line end
        // is refused without reading past it.
        if (text.mid(i, 2) != QLatin1String("\r\n")) {
            return QStringLiteral("row %1 does not end with CRLF").arg(rows.size());
        }
        i += 2;
        rows << row;
    }
    return {};
}

// The value of a TEXT property, unescaped; false for a bare comma or semicolon or a stray escape.
bool unescapeIcsText(const QString& value, QString& text) {
    text.clear();
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char(',') || c == QLatin1Char(';')) {
            return false;
        }
        if (c != QLatin1Char('\\')) {
            text += c;
            continue;
        }
        // Steps onto the escaped character, so the loop does not look at it again. A backslash at
        // the very end has nothing to escape and is an error.
        if (++i >= value.size()) {
            return false;
        }
        const QChar next = value.at(i);
        if (next == QLatin1Char('n') || next == QLatin1Char('N')) {
            text += QLatin1Char('\n');
        } else if (next == QLatin1Char('\\') || next == QLatin1Char(',') || next == QLatin1Char(';')) {
            text += next;
        } else {
            return false;
        }
    }
    return true;
}

// Covers the C0 range without the tab, DEL, and the C1 range up to U+009F. A CR counts, so one
// left in the middle of a line is found.
bool isControl(uint c) {
    return (c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F);
}

} // namespace

// Takes parseFull as the reference and holds the other two readers against it, both in whether the
// line is a record and in the three fields.
QString archiveLine(const QByteArray& input) {
    History::HistoryEntry full;
    const bool isRecord = History::RecordLineParser::parseFull(input, full);
    History::HistoryEntry fast;
    const auto result = History::RecordLineParser::parseFast(input, fast);
    const auto same = [&full](const History::HistoryEntry& entry) {
        return entry.description == full.description && entry.startText == full.startText &&
               entry.timeSpent == full.timeSpent;
    };
    // The fast path may decline any line as unsupported. Once it gives a verdict, though, that
    // verdict has to match the reference.
    if (result != History::RecordLineParser::Result::Unsupported) {
        const bool fastRecord = result == History::RecordLineParser::Result::Record;
        if (fastRecord != isRecord) {
            return QStringLiteral("the fast path %1 a line the JSON parser %2")
                .arg(fastRecord ? "reads" : "refuses", isRecord ? "reads" : "refuses");
        }
        // Both readers agree at this point, so isRecord means that both entries are filled.
        if (isRecord && !same(fast)) {
            return QStringLiteral("the fast path read %1 %2 %3, the JSON parser %4 %5 %6")
                .arg(quoted(fast.description), quoted(fast.startText))
                .arg(fast.timeSpent)
                .arg(quoted(full.description), quoted(full.startText))
                .arg(full.timeSpent);
        }
    }
    History::HistoryEntry shared;
    // The shared reader has no way to decline: it must match the reference for lines that the fast
    // path leaves alone, too. The fields are compared only for records, since a refused line has
    // none to compare.
    if (History::RecordLineParser::read(input, shared) != isRecord || (isRecord && !same(shared))) {
        return QStringLiteral("the shared reader disagrees with the JSON parser");
    }
    return {};
}

QString csvExport(const QByteArray& input) {
    QuietLog quiet;
    const std::vector<History::HistoryEntry> entries = entriesFrom(input);
    const QByteArray bytes = exported(entries, History::HistoryExport::Format::Csv);
    const QString text = utf8(bytes);
    // Bytes that are not valid UTF-8 are replaced when decoded, so they do not come back the same.
    if (text.toUtf8() != bytes) {
        return QStringLiteral("the CSV is not UTF-8");
    }
    QList<QStringList> rows;
    const QString failure = readCsv(text, rows);
    if (!failure.isEmpty()) {
        return failure;
    }
    // One row more for the header. A record with an unreadable start still needs its row, as the
    // CSV may not leave any out.
    if (rows.size() != static_cast<int>(entries.size()) + 1) {
        return QStringLiteral("%1 rows for %2 records").arg(rows.size()).arg(entries.size());
    }
    if (rows.first() != QStringList{"date", "start", "end", "duration_minutes", "duration", "description"}) {
        return QStringLiteral("the header is %1").arg(rows.first().join(QLatin1Char('|')));
    }
    static const QString formulaStarts = QStringLiteral("=+-@");
    for (int i = 1; i < rows.size(); ++i) {
        const QStringList& row = rows.at(i);
        if (row.size() != 6) {
            return QStringLiteral("row %1 has %2 fields").arg(i).arg(row.size());
        }
        // Row 0 is the header, so row i belongs to record i - 1.
        const QString description = writable(entries.at(static_cast<size_t>(i - 1)).description);
        const QString& field = row.at(5);
        // An apostrophe in front of the description is accepted: =1+1 may read back as '=1+1. The
        // check for formula starts below is what makes it necessary, since the bare =1+1 would
        // fail there.
        const bool guarded = field == QLatin1Char('\'') + description;
        if (field != description && !guarded) {
            return QStringLiteral("row %1 reads back as %2, not %3").arg(i).arg(quoted(field), quoted(description));
        }
        if (!field.isEmpty() && formulaStarts.contains(field.at(0))) {
            return QStringLiteral("row %1 starts a formula: %2").arg(i).arg(quoted(field));
        }
        bool isNumber = false;
        // The duration in minutes has to be a whole number; a negative one passes.
        row.at(3).toLongLong(&isNumber);
        if (!isNumber) {
            return QStringLiteral("row %1 has the duration %2").arg(i).arg(quoted(row.at(3)));
        }
    }
    return {};
}

QString jsonExport(const QByteArray& input) {
    QuietLog quiet;
    const std::vector<History::HistoryEntry> entries = entriesFrom(input);
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(exported(entries, History::HistoryExport::Format::Json), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        return QStringLiteral("the JSON does not parse back: %1").arg(error.errorString());
    }
    const QJsonArray rows = document.array();
    // Unlike the CSV there is no header, so the counts match exactly and object i belongs to
    // record i.
    if (rows.size() != static_cast<int>(entries.size())) {
        return QStringLiteral("%1 objects for %2 records").arg(rows.size()).arg(entries.size());
    }
    // In alphabetical order, because keys() returns the names sorted. The comparison refuses extra
    // members as well as missing ones.
    const QStringList keys{"date", "description", "duration", "duration_minutes", "end", "start"};
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows.at(i).toObject();
        if (row.keys() != keys) {
            return QStringLiteral("object %1 has the keys %2").arg(i).arg(row.keys().join(QLatin1Char(',')));
        }
        // JSON escapes lone surrogates, so it keeps even those.
        const QString description = entries.at(static_cast<size_t>(i)).description;
        if (row.value(QStringLiteral("description")).toString() != description) {
            return QStringLiteral("object %1 reads back as %2, not %3")
                .arg(i)
                .arg(quoted(row.value(QStringLiteral("description")).toString()), quoted(description));
        }
    }
    return {};
}

QString icsExport(const QByteArray& input) {
    QuietLog quiet;
    const std::vector<History::HistoryEntry> entries = entriesFrom(input);
    const QByteArray bytes = exported(entries, History::HistoryExport::Format::Ics);
    if (!bytes.endsWith("\r\n")) {
        return QStringLiteral("the calendar does not end with CRLF");
    }
    // The text ends with a line break, so the last piece is empty and is removed: A and B, each
    // with CRLF, split into "A\r", "B\r" and "".
    QList<QByteArray> physical = bytes.split('\n');
    physical.removeLast();
    QStringList lines; // unfolded
    for (const QByteArray& raw : qAsConst(physical)) {
        if (!raw.endsWith('\r')) {
            return QStringLiteral("a line ends without CR: %1").arg(quoted(QString::fromUtf8(raw)));
        }
        const QByteArray line = raw.left(raw.size() - 1);
        // Counts bytes, not characters, and leaves out the CRLF, as the iCalendar limit does.
        if (line.size() > 75) {
            return QStringLiteral("a line of %1 octets").arg(line.size());
        }
        const QString text = utf8(line);
        // Checked for each physical line before unfolding, so a fold in the middle of a multi-byte
        // character is caught; joined again, the bytes would look fine.
        if (text.toUtf8() != line) {
            return QStringLiteral("a line is not UTF-8 on its own: %1").arg(quoted(text));
        }
        for (const uint c : text.toUcs4()) {
            if (isControl(c)) {
                return QStringLiteral("the control character U+%1 in %2")
                    .arg(c, 4, 16, QLatin1Char('0'))
                    .arg(quoted(text));
            }
        }
        if (text.startsWith(QLatin1Char(' '))) {
            if (lines.isEmpty()) {
                return QStringLiteral("the calendar starts with a continuation line");
            }
            // Undoes the folding: only the one leading space is dropped, so SUMMARY:ab followed by
            // a line " cd" becomes SUMMARY:abcd. A further space would belong to the text.
            lines.last() += text.mid(1);
        } else {
            lines << text;
        }
    }
    if (lines.isEmpty() || lines.first() != QLatin1String("BEGIN:VCALENDAR") ||
        lines.last() != QLatin1String("END:VCALENDAR")) {
        return QStringLiteral("the calendar is not one VCALENDAR");
    }
    // All stamps have the same width and are in UTC, so comparing them as strings, as done for end
    // and start below, orders them by time.
    static const QRegularExpression stamp(QStringLiteral("^\\d{8}T\\d{6}Z$"));
    int events = 0;
    QString start;
    QString end;
    bool inEvent = false;
    for (const QString& line : qAsConst(lines)) {
        // Cuts at the first colon only, so colons inside a summary stay part of the value.
        const QString value = line.mid(line.indexOf(QLatin1Char(':')) + 1);
        if (line == QLatin1String("BEGIN:VEVENT")) {
            if (inEvent) {
                return QStringLiteral("an event inside an event");
            }
            inEvent = true;
            // Cleared for each event, so that one without its own times cannot pass with those of
            // the event before.
            start.clear();
            end.clear();
        } else if (line == QLatin1String("END:VEVENT")) {
            if (!inEvent || start.isEmpty() || end.isEmpty()) {
                return QStringLiteral("event %1 lacks its start or end").arg(events);
            }
            // Equal times pass, so an event of no length is allowed.
            if (end < start) {
                return QStringLiteral("event %1 ends at %2, before its start %3").arg(events).arg(end, start);
            }
            inEvent = false;
            ++events;
        } else if (line.startsWith(QLatin1String("DTSTART:")) || line.startsWith(QLatin1String("DTEND:"))) {
            // The pattern checks digits and layout only, so the year 0000 would match and is
            // refused separately.
            if (!stamp.match(value).hasMatch() || value.startsWith(QLatin1String("0000"))) {
                return QStringLiteral("the time %1").arg(quoted(line));
            }
            (line.startsWith(QLatin1String("DTSTART:")) ? start : end) = value;
        } else if (line.startsWith(QLatin1String("SUMMARY:"))) {
            QString summary;
            // Only the verdict matters here; the unescaped text is not compared with the record,
            // as events may be fewer than records.
            if (!unescapeIcsText(value, summary)) {
                return QStringLiteral("a summary is not escaped: %1").arg(quoted(value));
            }
        }
    }
    // Every record well inside the calendar's years is an event.
    int dated = 0;
    for (const History::HistoryEntry& entry : entries) {
        const QDateTime startTime = entry.startDateTime();
        // Counts the starts in the years 2 to 9998. Those in the years 1 and 9999 are left out,
        // because the shift to UTC can carry them over the edge; such a record may have an event
        // or not.
        dated += startTime.isValid() && startTime.date().year() > 1 && startTime.date().year() < 9999 ? 1 : 0;
    }
    // Sets a lower and an upper bound instead of an exact count: with three records of which two
    // are dated, two or three events pass.
    if (events < dated || events > static_cast<int>(entries.size())) {
        return QStringLiteral("%1 events for %2 records, %3 of them dated").arg(events).arg(entries.size()).arg(dated);
    }
    return {};
}

} // namespace FuzzEntryPoints
