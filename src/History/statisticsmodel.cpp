#include "History/statisticsmodel.h"

#include <QDebug>
#include <QLocale>

#include "Common/constants.h"
#include "History/historycollection.h"
#include "History/historyexport.h"

namespace History {

namespace {
constexpr double MILLIS_PER_HOUR = 3600000.0;
constexpr int RANGE_COUNT = 4;
} // namespace

StatisticsModel::StatisticsModel(Common::ISystemEnvironment& environment, Models::TasksListModel& tasksList,
                                 Common::IClock& clock)
    : m_environment(environment), m_tasksList(tasksList), m_clock(clock) {}

HistoryCollection StatisticsModel::collect() const {
    HistoryCollection collection;
    collection.addArchive(m_environment.path({Constants::HISTORY_DIR}));
    collection.addTasks(m_tasksList.historyRecords());
    return collection;
}

void StatisticsModel::refresh() {
    qInfo() << "#";
    m_statistics = Statistics();
    const HistoryCollection collection = collect();
    m_statistics.reserve(collection.entries().size());
    for (const HistoryEntry& entry : collection.entries()) {
        m_statistics.add(entry.startDate(), entry.timeSpent, entry.description);
    }

    const QDate today = m_clock.currentDateTime().date();
    const Qt::DayOfWeek firstDay = QLocale().firstDayOfWeek();
    const QDate weekStart = Statistics::weekStart(today, firstDay);
    m_todayMillis = m_statistics.totalBetween(today, today);
    m_weekMillis = m_statistics.totalBetween(weekStart, weekStart.addDays(6));
    m_streakDays = m_statistics.streak(today);

    const QLocale locale;
    m_dailyHours.clear();
    m_dailyLabels.clear();
    const QVector<qint64> daily = m_statistics.dailyTotals(today, DAYS_SHOWN);
    for (int i = 0; i < daily.size(); ++i) {
        m_dailyHours << daily.at(i) / MILLIS_PER_HOUR;
        m_dailyLabels << locale.toString(today.addDays(i - daily.size() + 1), QStringLiteral("d"));
    }
    m_weeklyHours.clear();
    m_weeklyLabels.clear();
    const QVector<qint64> weekly = m_statistics.weeklyTotals(today, WEEKS_SHOWN, firstDay);
    for (int i = 0; i < weekly.size(); ++i) {
        m_weeklyHours << weekly.at(i) / MILLIS_PER_HOUR;
        m_weeklyLabels << locale.toString(weekStart.addDays(7 * (i - weekly.size() + 1)), QStringLiteral("d MMM"));
    }
    m_loaded = true;
    qInfo() << "Statistics over" << collection.entries().size() << "record(s)";
    emit statisticsChanged();
    updateTopDescriptions();
}

void StatisticsModel::setRangeIndex(int rangeIndex) {
    qInfo() << rangeIndex;
    if (rangeIndex < 0 || rangeIndex >= RANGE_COUNT || rangeIndex == m_rangeIndex) {
        return;
    }
    m_rangeIndex = rangeIndex;
    emit rangeIndexChanged(m_rangeIndex);
    if (m_loaded) {
        updateTopDescriptions();
    }
}

void StatisticsModel::updateTopDescriptions() {
    const QDate today = m_clock.currentDateTime().date();
    QDate first;
    switch (m_rangeIndex) {
    case 0:
        first = Statistics::weekStart(today, QLocale().firstDayOfWeek());
        break;
    case 1:
        first = today.addDays(-29);
        break;
    case 2:
        first = QDate(today.year(), 1, 1);
        break;
    default:
        break; // all time
    }
    m_topDescriptions.clear();
    for (const auto& total : m_statistics.topDescriptions(first, today, TOP_COUNT)) {
        m_topDescriptions << QVariantMap{{QStringLiteral("description"), total.description},
                                         {QStringLiteral("duration"), formatDuration(total.millis)}};
    }
    emit topDescriptionsChanged();
}

QString StatisticsModel::formatDuration(double millis) const {
    const qint64 minutes = static_cast<qint64>(millis) / 60000;
    if (millis > 0 && minutes == 0) {
        return tr("< 1 min");
    }
    if (minutes < 60) {
        return tr("%n min", nullptr, static_cast<int>(minutes));
    }
    return tr("%1 h %2 min").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

bool StatisticsModel::exportTo(const QUrl& fileUrl, const QString& format) {
    qInfo() << fileUrl << format;
    HistoryExport::Format parsed = HistoryExport::Format::Csv;
    if (!fileUrl.isLocalFile() || !HistoryExport::parseFormat(format, parsed)) {
        qWarning() << "Cannot export to" << fileUrl << "as" << format;
        return false;
    }
    const bool written =
        HistoryExport::writeFile(collect().sortedEntries(), parsed, m_clock.currentDateTime(), fileUrl.toLocalFile());
    if (!written) {
        qWarning() << "Export to" << fileUrl << "failed";
    }
    return written;
}

} // namespace History
