#include "History/jsonexporter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace History {

bool JsonExporter::write(const std::vector<ExportRow>& rows, QIODevice& out) {
    QJsonArray array;
    for (const ExportRow& row : rows) {
        array.append(QJsonObject{{QStringLiteral("start"), ExportRow::isoWithOffset(row.start)},
                                 {QStringLiteral("end"), ExportRow::isoWithOffset(row.end)},
                                 {QStringLiteral("duration_seconds"), row.durationSeconds},
                                 {QStringLiteral("description"), row.description},
                                 {QStringLiteral("category"), row.category}});
    }
    const QByteArray data = QJsonDocument(array).toJson(QJsonDocument::Indented);
    return out.write(data) == data.size();
}

} // namespace History
