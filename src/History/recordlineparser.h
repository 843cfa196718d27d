#pragma once

#include <QByteArray>

#include "History/historyentry.h"

namespace History {

// The one reader of archive lines, shared by the statistics, the exports and the edits: what counts
// as a record anywhere is what Qt's JSON parser reads as an object with a string "description".
//
// Most lines are as the archive writes them (a flat object of ASCII-keyed strings and short
// integers); those are read without building a JSON document, as the statistics read every line of
// every year. The fast path takes only what it is sure the full parser reads the same way and
// leaves everything else to it.
class RecordLineParser {
public:
    enum class Result { Record, NotARecord, Unsupported };

    // True when `line` holds a record; `entry` then holds it.
    static bool read(const QByteArray& line, HistoryEntry& entry);

    // The fast path alone: Unsupported for whatever it leaves to the full parser.
    static Result parseFast(const QByteArray& line, HistoryEntry& entry);
    // The full parser alone.
    static bool parseFull(const QByteArray& line, HistoryEntry& entry);
};

} // namespace History
