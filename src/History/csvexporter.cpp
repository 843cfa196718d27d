/*
 * Turns finished records into comma-separated text. The writer builds the whole output in memory,
 * passing the description through the quoting helper, and hands it to the device in one write.
 * Neither method keeps state, so calls are independent.
 */
#include "History/csvexporter.h"

namespace History {

QString CsvExporter::field(const QString& text, bool guardFormula) {
    QString value = text;
    // Tab and carriage return start formulas in some spreadsheets as well.
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    // Must come before the quoting, so the apostrophe lands inside the quotes: =A1,B1 becomes
    // '=A1,B1 and then "'=A1,B1".
    if (guardFormula && !value.isEmpty() && formulaStarts.contains(value.at(0))) {
        value.prepend(QLatin1Char('\''));
    }
    if (value.contains(QLatin1Char('"')) || value.contains(QLatin1Char(',')) || value.contains(QLatin1Char('\n')) ||
        value.contains(QLatin1Char('\r'))) {
        // Inner quotes are doubled before the outer pair is added; the other way round the
        // enclosing quotes would be doubled too.
        value.replace(QLatin1String("\""), QLatin1String("\"\""));
        value = QLatin1Char('"') + value + QLatin1Char('"');
    }
    return value;
}

bool CsvExporter::write(const std::vector<ExportRow>& rows, QIODevice& out, bool utf8Signature) {
    // Some spreadsheets read a file without the signature in the system's legacy encoding.
    QByteArray data = utf8Signature ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    data += "date,start,end,duration_minutes,duration,description\r\n";
    for (const ExportRow& row : rows) {
        const QStringList fields{row.date(),
                                 row.startTime(),
                                 row.endTime(),
                                 QString::number(row.durationMinutes),
                                 row.durationHoursMinutes(),
                                 field(row.description, true)};
        data += fields.join(QLatin1Char(',')).toUtf8();
        data += "\r\n";
    }
    // A short write or an error result of -1 differs from the size, so both give false.
    return out.write(data) == data.size();
}

} // namespace History
