#include "Records/recordid.h"

#include <QUuid>

namespace Records {

namespace RecordId {

QString create() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString Legacy::next(const QString& startText, const QString& description, int timeSpent) {
    // The parts joined with separators that cannot occur in a start text or a number.
    const QString content =
        startText + QLatin1Char('\n') + QString::number(timeSpent) + QLatin1Char('\n') + description;
    const int occurrence = m_seen.value(content, 0);
    m_seen.insert(content, occurrence + 1);
    static const QUuid space(QStringLiteral("{6f3c2f1e-8a4b-4d0c-9b57-2e1d4a9c7b30}"));
    return QUuid::createUuidV5(space, QString::number(occurrence) + QLatin1Char('\n') + content)
        .toString(QUuid::WithoutBraces);
}

} // namespace RecordId

namespace RecordKindKey {

bool isMarkedDone(const QString& kind, bool hasId, int timeSpent) {
    if (hasId) {
        return kind == QLatin1String(MARKED_DONE);
    }
    return timeSpent == MARKED_DONE_MILLIS;
}

} // namespace RecordKindKey

} // namespace Records
