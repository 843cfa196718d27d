/*
 * Adds up the focus time of records started today, compares it with the goal and sends a
 * notification when it is reached. Changes in the task list or the goal start a zero-length timer,
 * and a second timer waits for midnight; both end in refresh(), which drops the cached total and
 * emits changed(). The total is counted again when a getter next needs it. initialize() has to run
 * first, because it loads the state that remembers the last day announced.
 */
#include "History/dailygoal.h"

#include <QCoreApplication>
#include <QDebug>

#include "Common/constants.h"
#include "Common/timehelpers.h"
#include "History/archivereader.h"
#include "History/historycollection.h"
#include "History/statistics.h"

namespace History {

namespace {
constexpr const char* reachedOnKey = "reachedOn";
} // namespace

DailyGoal::DailyGoal(Common::ISystemEnvironment& environment, Models::TasksListModel& tasksList,
                     Models::SettingsModel& settings, Services::INotificationService& notificationService,
                     Common::IClock& clock, QObject* parent)
    : QObject(parent),
      m_environment(environment),
      m_tasksList(tasksList),
      m_settings(settings),
      m_notificationService(notificationService),
      m_clock(clock),
      m_state(QStringLiteral("dailygoal"), environment) {
    m_pendingRefresh.setSingleShot(true);
    // An interval of zero fires once control is back in the event loop. Each further start()
    // before that only restarts the timer, so removing ten rows one by one still leads to one
    // refresh.
    m_pendingRefresh.setInterval(0);
    connect(&m_pendingRefresh, &QTimer::timeout, this, &DailyGoal::refresh);
    m_midnight.setSingleShot(true);
    connect(&m_midnight, &QTimer::timeout, this, &DailyGoal::refresh);
}

void DailyGoal::initialize() {
    m_state.init();
    const auto later = [this]() { m_pendingRefresh.start(); };
    connect(&m_tasksList, &QAbstractItemModel::rowsInserted, this, later);
    connect(&m_tasksList, &QAbstractItemModel::rowsRemoved, this, later);
    connect(&m_tasksList, &QAbstractItemModel::dataChanged, this, later);
    connect(&m_tasksList, &QAbstractItemModel::modelReset, this, later);
    connect(&m_settings, &Models::SettingsModel::dailyFocusGoalMinutesChanged, this, later);
    // Comes after the state is loaded, since refresh() compares the stored day with today before
    // it notifies.
    refresh();
}

void DailyGoal::refresh() {
    m_pendingRefresh.stop();
    // Cleared before changed() is emitted: listeners read the getters from that signal and would
    // otherwise get the old total.
    m_counted = false;
    scheduleMidnight();
    emit changed();

    const QString todayText = m_clock.currentDateTime().date().toString(Qt::ISODate);
    // With a goal of 0 getReached() stops before counting, so no archive is read. The stored day
    // is compared as ISO text, which makes the first refresh of a new day able to notify again.
    if (getReached() && m_state.value(reachedOnKey).toString() != todayText) {
        qInfo() << "Daily goal of" << getGoalMinutes() << "min reached";
        m_state.setValue(reachedOnKey, todayText);
        m_state.sync();
        m_notificationService.sendNotification(tr("Daily focus goal reached"), getSummary());
    }
}

QString DailyGoal::getSummary() const {
    if (getGoalMinutes() <= 0) {
        return QString();
    }
    // Whole minutes: the program words a time under a minute in seconds, which would tick here.
    const int spent = static_cast<int>(qMin<qint64>(todayMillis(), 24 * 3600000LL)) / 60000 * 60000;
    const QString spentText =
        spent > 0 ? Common::formatDuration(spent) : QCoreApplication::translate("Duration", "%1 min").arg(0);
    return tr("Today %1 of %2").arg(spentText, Common::formatDuration(getGoalMinutes() * 60000));
}

qint64 DailyGoal::todayMillis() const {
    // The total stays cached until refresh() clears the flag, so several getters read after one
    // change share a single count.
    if (!m_counted) {
        m_todayMillis = countToday(m_clock.currentDateTime().date());
        m_counted = true;
    }
    return m_todayMillis;
}

qint64 DailyGoal::countToday(const QDate& today) const {
    HistoryCollection collection;
    // Records age into the archive by year; today's can only be in this year's file.
    collection.addArchiveFile(
        m_environment.path({Constants::HISTORY_DIR, ArchiveReader::fileNameForYear(today.year())}));
    // The collection drops a record found in both the archive and the list, so it counts once.
    collection.addTasks(m_tasksList.historyRecords());
    qint64 total = 0;
    for (const HistoryEntry& entry : collection.entries()) {
        // A negative time from a damaged file counts nothing, as in the statistics.
        if (entry.startDate() == today) {
            total += qMax<qint64>(0, entry.focusMillis());
        }
    }
    return total;
}

void DailyGoal::scheduleMidnight() {
    const QDateTime now = m_clock.currentDateTime();
    const QDateTime midnight(now.date().addDays(1), QTime(0, 0), Qt::LocalTime);
    // A second late, so that the new day has surely begun.
    m_midnight.start(static_cast<int>(qBound<qint64>(1000, now.msecsTo(midnight) + 1000, 25 * 3600000LL)));
}

} // namespace History
