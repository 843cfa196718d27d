#pragma once

#include <QIODevice>
#include <vector>

#include "History/exportrow.h"

namespace History {

// One JSON array of objects with the fields of the CSV export.
class JsonExporter {
public:
    static bool write(const std::vector<ExportRow>& rows, QIODevice& out);
};

} // namespace History
