/*
 * Computes the statistics on a worker thread and publishes them as properties, and writes the
 * history to export files. refresh() copies its input on the calling thread, compute() turns the
 * copies into a Result without touching the model, and apply() moves that Result into the members
 * and signals the change. The ranking by description is made apart from this, in
 * updateTopDescriptions(), since it also changes with the chosen range. Exports collect the
 * history anew and do not depend on an earlier refresh.
 */
#include "History/statisticsmodel.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QtConcurrent>
#include <algorithm>

#include "Common/constants.h"
#include "History/historycollection.h"
#include "History/historyexport.h"

namespace History {

namespace {
constexpr double MILLIS_PER_HOUR = 3600000.0;
// The valid range indexes are 0 to 3; updateTopDescriptions() has a case for each of the first
// three and treats 3 as its default, so a new range needs a change in both places.
constexpr int RANGE_COUNT = 4;
constexpr int AXIS_INTERVALS = 5;

// max_element() on an empty vector returns the end iterator, which must not be dereferenced, hence
// the 0.
qint64 maxOf(const QVector<qint64>& values) {
    return values.isEmpty() ? 0 : *std::max_element(values.cbegin(), values.cend());
}
} // namespace

StatisticsModel::StatisticsModel(Common::ISystemEnvironment& environment, Models::TasksListModel& tasksList,
                                 Common::IClock& clock)
    : m_environment(environment), m_tasksList(tasksList), m_clock(clock) {
    // The watcher delivers finished() on its own thread, so apply() can change the members without
    // a lock. The connection is made before any future is set, so a computation that ends quickly
    // is not missed.
    connect(&m_computation, &QFutureWatcher<Result>::finished, this,
            [this]() { apply(m_computation.future().result()); });
}

// A computation still running finishes on its own copies; its result goes nowhere.
StatisticsModel::~StatisticsModel() = default;

// Reads the task list's own records, not copies, so it belongs on the thread that changes the
// list. compute() takes the same two steps with copies on the worker.
HistoryCollection StatisticsModel::collect() const {
    HistoryCollection collection;
    collection.addArchive(m_environment.path({Constants::HISTORY_DIR}));
    collection.addTasks(m_tasksList.historyRecords());
    return collection;
}

void StatisticsModel::refresh() {
    // One watcher follows one future. Setting a second one while the first runs would lose the
    // first one's finished() signal.
    if (m_busy) {
        qInfo() << "Statistics are being computed already";
        return;
    }
    qInfo() << "#";
    m_busy = true;
    emit busyChanged(true);
    // Copies of the list's records: the GUI thread goes on changing the list's own.
    const std::vector<Models::TaskItemPtr> records = m_tasksList.historyRecords();
    // Shared ownership lets the lambda be copied without copying the records again, and keeps them
    // alive until the worker is done.
    auto tasks = std::make_shared<std::vector<Models::TaskItemPtr>>();
    tasks->reserve(records.size());
    for (const Models::TaskItemPtr& record : records) {
        tasks->push_back(std::make_shared<Models::TaskItem>(*record));
    }
    // Path, day and locale are read here and passed by value, so the worker calls neither the
    // environment nor the clock, and one computation uses one day throughout, even across
    // midnight.
    const QString archiveDirectory = m_environment.path({Constants::HISTORY_DIR});
    const QDate today = m_clock.currentDateTime().date();
    const QLocale locale;
    // The lambda does not capture `this`, and compute() is static, so the work does not depend on
    // the model still existing.
    m_computation.setFuture(QtConcurrent::run(
        [archiveDirectory, tasks, today, locale]() { return compute(archiveDirectory, *tasks, today, locale); }));
}

StatisticsModel::Result StatisticsModel::compute(const QString& archiveDirectory,
                                                 const std::vector<Models::TaskItemPtr>& tasks, const QDate& today,
                                                 const QLocale& locale) {
    HistoryCollection collection;
    collection.addArchive(archiveDirectory);
    collection.addTasks(tasks);

    Result result;
    // Counts the collected entries, including those that Statistics::add() turns down for an
    // invalid day or no time.
    result.records = collection.entries().size();
    result.statistics.reserve(result.records);
    for (const HistoryEntry& entry : collection.entries()) {
        result.statistics.add(entry.startDate(), entry.focusMillis(), entry.description);
    }
    const Statistics& statistics = result.statistics;
    const Qt::DayOfWeek firstDay = locale.firstDayOfWeek();
    const QDate weekStart = Statistics::weekStart(today, firstDay);
    result.todayMillis = statistics.totalBetween(today, today);
    // Covers the full seven days of the current week, the same span as the last bar of the weekly
    // chart, so the two figures agree.
    result.weekMillis = statistics.totalBetween(weekStart, weekStart.addDays(6));
    result.streakDays = statistics.streak(today);

    const QVector<qint64> daily = statistics.dailyTotals(today, DAYS_SHOWN);
    for (int i = 0; i < daily.size(); ++i) {
        result.dailyHours << daily.at(i) / MILLIS_PER_HOUR;
        // The offset pairs each label with its total: with 14 days, index 0 is today - 13 and
        // index 13 is today.
        result.dailyLabels << locale.toString(today.addDays(i - daily.size() + 1), QStringLiteral("d"));
    }
    const QVector<qint64> weekly = statistics.weeklyTotals(today, WEEKS_SHOWN, firstDay);
    for (int i = 0; i < weekly.size(); ++i) {
        result.weeklyHours << weekly.at(i) / MILLIS_PER_HOUR;
        // Each bar is labelled with the first day of its week. With 12 weeks, index 0 lies 77 days
        // before the current week's start and index 11 is that start.
        result.weeklyLabels << locale.toString(weekStart.addDays(7 * (i - weekly.size() + 1)), QStringLiteral("d MMM"));
    }
    // Without any time the maximum is 0, and niceAxis() still gives an axis from 0 to 1, so the
    // chart keeps a usable height.
    result.dailyAxis = Statistics::niceAxis(maxOf(daily) / MILLIS_PER_HOUR, AXIS_INTERVALS);
    result.weeklyAxis = Statistics::niceAxis(maxOf(weekly) / MILLIS_PER_HOUR, AXIS_INTERVALS);
    return result;
}

void StatisticsModel::apply(Result result) {
    m_statistics = std::move(result.statistics);
    m_todayMillis = result.todayMillis;
    m_weekMillis = result.weekMillis;
    m_streakDays = result.streakDays;
    m_dailyHours = std::move(result.dailyHours);
    m_dailyLabels = std::move(result.dailyLabels);
    m_weeklyHours = std::move(result.weeklyHours);
    m_weeklyLabels = std::move(result.weeklyLabels);
    m_dailyAxis = result.dailyAxis;
    m_weeklyAxis = result.weeklyAxis;
    // Both flags and the new values are in place before the first signal, so a handler that reads
    // several properties sees them from the same refresh.
    m_loaded = true;
    m_busy = false;
    qInfo() << "Statistics over" << result.records << "record(s)";
    emit statisticsChanged();
    updateTopDescriptions();
    emit busyChanged(false);
}

void StatisticsModel::setRangeIndex(int rangeIndex) {
    qInfo() << rangeIndex;
    if (rangeIndex < 0 || rangeIndex >= RANGE_COUNT || rangeIndex == m_rangeIndex) {
        return;
    }
    m_rangeIndex = rangeIndex;
    emit rangeIndexChanged(m_rangeIndex);
    // Before the first refresh there is nothing to rank; the index is kept, and apply() builds the
    // list for it later.
    if (m_loaded) {
        updateTopDescriptions();
    }
}

void StatisticsModel::updateTopDescriptions() {
    // The clock is read at each call, so a range counts from the current day and not from the day
    // of the last refresh.
    const QDate today = m_clock.currentDateTime().date();
    QDate first;
    switch (m_rangeIndex) {
    case 0:
        first = Statistics::weekStart(today, QLocale().firstDayOfWeek());
        break;
    case 1:
        // Both ends are included, so 29 days back plus today make 30.
        first = today.addDays(-29);
        break;
    case 2:
        first = QDate(today.year(), 1, 1);
        break;
    default:
        // `first` stays invalid here, which topDescriptions() takes as no lower limit.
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
    // Part minutes are cut off, not rounded: 45000 ms shows as "< 1 min", while exactly 0 shows as
    // "0 min".
    const qint64 minutes = static_cast<qint64>(millis) / 60000;
    if (millis > 0 && minutes == 0) {
        return tr("< 1 min");
    }
    if (minutes < 60) {
        return tr("%n min", nullptr, static_cast<int>(minutes));
    }
    // Minutes are padded to two digits: 3900000 ms is 65 minutes and shows as "1 h 05 min".
    return tr("%1 h %2 min").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString StatisticsModel::exportPath(const QUrl& fileUrl, const QString& format) const {
    HistoryExport::Format parsed = HistoryExport::Format::Csv;
    // The empty string stands for a refusal, either a URL that is not a local file or a format
    // that parseFormat() turns down; exportTo() checks for it.
    if (!fileUrl.isLocalFile() || !HistoryExport::parseFormat(format, parsed)) {
        return QString();
    }
    return HistoryExport::withExtension(fileUrl.toLocalFile(), parsed);
}

QString StatisticsModel::proposedExportName(const QString& format) const {
    HistoryExport::Format parsed = HistoryExport::Format::Csv;
    // The result is not checked here; `parsed` starts as Csv, so it holds a definite format
    // beforehand.
    HistoryExport::parseFormat(format, parsed);
    return QStringLiteral("kestrova-history-%1.%2")
        .arg(m_clock.currentDateTime().date().toString(Qt::ISODate), HistoryExport::extension(parsed));
}

QUrl StatisticsModel::exportFolder() const {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt can name a documents folder that does not exist, so the path is checked before it is
    // offered.
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return QUrl::fromLocalFile(documents);
    }
    return QUrl::fromLocalFile(QDir::homePath());
}

bool StatisticsModel::exportTo(const QUrl& fileUrl, const QString& format, bool utf8Signature) {
    qInfo() << fileUrl << format << utf8Signature;
    const QString path = exportPath(fileUrl, format);
    HistoryExport::Format parsed = HistoryExport::Format::Csv;
    // The format is parsed again because exportPath() hands back just the path.
    if (path.isEmpty() || !HistoryExport::parseFormat(format, parsed)) {
        qWarning() << "Cannot export to" << fileUrl << "as" << format;
        return false;
    }
    // Collecting and writing run on the calling thread and return when done. The chosen range has
    // no effect on what is written.
    const bool written = HistoryExport::writeFile(collect().sortedEntries(), parsed, path, utf8Signature);
    if (!written) {
        qWarning() << "Export to" << path << "failed";
    }
    return written;
}

} // namespace History
