#include "History/exportrow.h"

#include "Common/timehelpers.h"
#include "QMLExtensions/uicategoryid.h"

namespace History {

namespace {

QString sectionName(int section) {
    using QMLExtensions::UICategoryID;
    switch (section) {
    case UICategoryID::Today:
        return QStringLiteral("Today");
    case UICategoryID::Yesterday:
        return QStringLiteral("Yesterday");
    case UICategoryID::ThisWeek:
        return QStringLiteral("ThisWeek");
    case UICategoryID::ThisMonth:
        return QStringLiteral("ThisMonth");
    case UICategoryID::Todo:
        return QStringLiteral("Todo");
    default:
        return QStringLiteral("VeryOld");
    }
}

} // namespace

ExportRow ExportRow::fromEntry(const HistoryEntry& entry, const QDateTime& now) {
    ExportRow row;
    row.start = entry.startDateTime();
    if (row.start.isValid()) {
        row.end = row.start.addMSecs(entry.timeSpent);
    }
    row.durationSeconds = entry.timeSpent / 1000;
    row.description = entry.description;
    row.category = sectionName(Common::dateToSectionName(row.start, now));
    return row;
}

QString ExportRow::isoWithOffset(const QDateTime& time) {
    if (!time.isValid()) {
        return QString();
    }
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate);
}

} // namespace History
