#pragma once

#include <QIODevice>
#include <vector>

#include "History/exportrow.h"

namespace History {

// Comma-separated values as RFC 4180 describes them, with a header row and CRLF line ends.
class CsvExporter {
public:
    // `utf8Signature` puts a byte order mark first, which spreadsheets take as "this is UTF-8".
    static bool write(const std::vector<ExportRow>& rows, QIODevice& out, bool utf8Signature = false);
    // One field: quoted when it holds a quote, comma or line break. A text that a spreadsheet would
    // take for a formula gets a leading apostrophe.
    static QString field(const QString& text, bool guardFormula);
};

} // namespace History
