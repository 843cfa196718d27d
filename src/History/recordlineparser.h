#pragma once

#include <QByteArray>

#include "History/historyentry.h"

namespace History {

// Reads one archive line of the shape the archive writes (a flat object of strings and numbers)
// without building a JSON document: the statistics read every line of every year. Anything else
// is left to the full JSON parser.
class RecordLineParser {
public:
    enum class Result { Record, NotARecord, Unsupported };

    static Result parse(const QByteArray& line, HistoryEntry& entry);
};

} // namespace History
