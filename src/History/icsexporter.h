#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <vector>

#include "History/historyentry.h"

namespace History {

// An iCalendar (RFC 5545) file with one event per timed interval, in UTC. Each event's UID comes
// from the record's identity, so exporting again and importing updates the same events.
class IcsExporter {
public:
    // Records without a readable start time have no place in a calendar and are left out.
    static bool write(const std::vector<HistoryEntry>& entries, QIODevice& out);

    // TEXT value escaping: backslash, semicolon, comma and line breaks.
    static QString escapeText(const QString& text);
    // One content line folded to at most 75 octets per physical line, never inside a UTF-8
    // character, each physical line ended by CRLF.
    static QByteArray foldLine(const QByteArray& line);
};

} // namespace History
