#include "History/csvexporter.h"

namespace History {

QString CsvExporter::field(const QString& text, bool guardFormula) {
    QString value = text;
    // Tab and carriage return start formulas in some spreadsheets as well.
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (guardFormula && !value.isEmpty() && formulaStarts.contains(value.at(0))) {
        value.prepend(QLatin1Char('\''));
    }
    if (value.contains(QLatin1Char('"')) || value.contains(QLatin1Char(',')) || value.contains(QLatin1Char('\n')) ||
        value.contains(QLatin1Char('\r'))) {
        value.replace(QLatin1String("\""), QLatin1String("\"\""));
        value = QLatin1Char('"') + value + QLatin1Char('"');
    }
    return value;
}

bool CsvExporter::write(const std::vector<ExportRow>& rows, QIODevice& out) {
    QByteArray data = "start,end,duration_seconds,description,category\r\n";
    for (const ExportRow& row : rows) {
        const QStringList fields{ExportRow::isoWithOffset(row.start), ExportRow::isoWithOffset(row.end),
                                 QString::number(row.durationSeconds), field(row.description, true),
                                 field(row.category, false)};
        data += fields.join(QLatin1Char(',')).toUtf8();
        data += "\r\n";
    }
    return out.write(data) == data.size();
}

} // namespace History
