/*
 * Turns export rows into one indented JSON array of objects, built in memory and written in a
 * single call.
 */
#include "History/jsonexporter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace History {

bool JsonExporter::write(const std::vector<ExportRow>& rows, QIODevice& out) {
    QJsonArray array;
    for (const ExportRow& row : rows) {
        // QJsonObject sorts its keys, so the order here does not set the order in the output.
        array.append(QJsonObject{{QStringLiteral("date"), row.date()},
                                 {QStringLiteral("start"), row.startTime()},
                                 {QStringLiteral("end"), row.endTime()},
                                 {QStringLiteral("duration_minutes"), row.durationMinutes},
                                 {QStringLiteral("duration"), row.durationHoursMinutes()},
                                 {QStringLiteral("description"), row.description}});
    }
    const QByteArray data = QJsonDocument(array).toJson(QJsonDocument::Indented);
    // A short write counts as failure, like an error's -1.
    return out.write(data) == data.size();
}

} // namespace History
