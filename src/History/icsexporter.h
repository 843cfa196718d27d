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
    // Records without a readable start time have no place in a calendar and are left out, as are
    // those with a time outside the years 1 to 9999 (with a warning). A negative time spent ends
    // the event at its start.
    static bool write(const std::vector<HistoryEntry>& entries, QIODevice& out);

    // TEXT value escaping: backslash, semicolon, comma and line breaks; other control characters
    // but tab (C0, DEL, C1) are dropped.
    static QString escapeText(const QString& text);
    // One content line folded to at most 75 octets per physical line, never inside a UTF-8
    // character, each physical line ended by CRLF.
    static QByteArray foldLine(const QByteArray& line);
};

} // namespace History
