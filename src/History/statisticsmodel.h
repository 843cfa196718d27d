#pragma once

#include <QFutureWatcher>
#include <QLocale>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <memory>

#include "Common/iclock.h"
#include "Common/isystemenvironment.h"
#include "History/historycollection.h"
#include "History/statistics.h"
#include "Models/taskslistmodel.h"

namespace History {

// What the Statistics page shows: totals, streak, charts and the most worked-on descriptions over
// the archive and the task list. Nothing is read until the page asks with refresh(); the reading and
// counting run on a worker thread, so a long history does not stall the window.
class StatisticsModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loaded READ getLoaded NOTIFY statisticsChanged)
    // A refresh is being computed.
    Q_PROPERTY(bool busy READ getBusy NOTIFY busyChanged)
    Q_PROPERTY(bool empty READ getEmpty NOTIFY statisticsChanged)
    Q_PROPERTY(double todayMillis READ getTodayMillis NOTIFY statisticsChanged)
    Q_PROPERTY(double weekMillis READ getWeekMillis NOTIFY statisticsChanged)
    Q_PROPERTY(int streakDays READ getStreakDays NOTIFY statisticsChanged)
    Q_PROPERTY(QVariantList dailyHours READ getDailyHours NOTIFY statisticsChanged)
    Q_PROPERTY(QStringList dailyLabels READ getDailyLabels NOTIFY statisticsChanged)
    Q_PROPERTY(QVariantList weeklyHours READ getWeeklyHours NOTIFY statisticsChanged)
    Q_PROPERTY(QStringList weeklyLabels READ getWeeklyLabels NOTIFY statisticsChanged)
    // Top of the charts' hour axes and their number of lines, on round steps.
    Q_PROPERTY(double dailyAxisTop READ getDailyAxisTop NOTIFY statisticsChanged)
    Q_PROPERTY(int dailyAxisTicks READ getDailyAxisTicks NOTIFY statisticsChanged)
    Q_PROPERTY(double weeklyAxisTop READ getWeeklyAxisTop NOTIFY statisticsChanged)
    Q_PROPERTY(int weeklyAxisTicks READ getWeeklyAxisTicks NOTIFY statisticsChanged)
    // Maps with "description" and "duration" (formatted), most time first.
    Q_PROPERTY(QVariantList topDescriptions READ getTopDescriptions NOTIFY topDescriptionsChanged)
    // 0 this week, 1 the last 30 days, 2 this year, 3 all time.
    Q_PROPERTY(int rangeIndex READ getRangeIndex WRITE setRangeIndex NOTIFY rangeIndexChanged)

public:
    static constexpr int DAYS_SHOWN = 14;
    static constexpr int WEEKS_SHOWN = 12;
    static constexpr int TOP_COUNT = 10;

    StatisticsModel(Common::ISystemEnvironment& environment, Models::TasksListModel& tasksList, Common::IClock& clock);
    ~StatisticsModel() override;

    bool getLoaded() const { return m_loaded; }
    bool getBusy() const { return m_busy; }
    bool getEmpty() const { return m_statistics.isEmpty(); }
    double getTodayMillis() const { return static_cast<double>(m_todayMillis); }
    double getWeekMillis() const { return static_cast<double>(m_weekMillis); }
    int getStreakDays() const { return m_streakDays; }
    QVariantList getDailyHours() const { return m_dailyHours; }
    QStringList getDailyLabels() const { return m_dailyLabels; }
    QVariantList getWeeklyHours() const { return m_weeklyHours; }
    QStringList getWeeklyLabels() const { return m_weeklyLabels; }
    double getDailyAxisTop() const { return m_dailyAxis.top; }
    int getDailyAxisTicks() const { return m_dailyAxis.tickCount(); }
    double getWeeklyAxisTop() const { return m_weeklyAxis.top; }
    int getWeeklyAxisTicks() const { return m_weeklyAxis.tickCount(); }
    QVariantList getTopDescriptions() const { return m_topDescriptions; }
    int getRangeIndex() const { return m_rangeIndex; }
    void setRangeIndex(int rangeIndex);

    // Reads the archive and the task list again and recomputes everything in the background;
    // statisticsChanged() follows. A refresh asked for while one is computed is not started again.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE QString formatDuration(double millis) const;
    // Writes the whole history to a local file; `format` is "csv", "json" or "ics". The format's
    // extension is added to a name without it; `utf8Signature` marks a CSV as UTF-8 for spreadsheets.
    Q_INVOKABLE bool exportTo(const QUrl& fileUrl, const QString& format, bool utf8Signature = false);
    // The local file exportTo() writes for this choice; empty when it cannot write there.
    Q_INVOKABLE QString exportPath(const QUrl& fileUrl, const QString& format) const;
    // Today's file name for an export, such as "kestrova-history-2026-12-15.csv".
    Q_INVOKABLE QString proposedExportName(const QString& format) const;
    // Where the save dialog starts: the documents folder, or home where there is none.
    Q_INVOKABLE QUrl exportFolder() const;

signals:
    void statisticsChanged();
    void busyChanged(bool busy);
    void topDescriptionsChanged();
    void rangeIndexChanged(int rangeIndex);

private:
    // Everything a refresh computes, made on the worker from copies only.
    struct Result {
        Statistics statistics;
        qint64 todayMillis = 0;
        qint64 weekMillis = 0;
        int streakDays = 0;
        QVariantList dailyHours;
        QStringList dailyLabels;
        QVariantList weeklyHours;
        QStringList weeklyLabels;
        Statistics::Axis dailyAxis;
        Statistics::Axis weeklyAxis;
        size_t records = 0;
    };
    static Result compute(const QString& archiveDirectory, const std::vector<Models::TaskItemPtr>& tasks,
                          const QDate& today, const QLocale& locale);
    void apply(Result result);

    HistoryCollection collect() const;
    void updateTopDescriptions();

    Common::ISystemEnvironment& m_environment;
    Models::TasksListModel& m_tasksList;
    Common::IClock& m_clock;
    Statistics m_statistics;
    bool m_loaded = false;
    bool m_busy = false;
    QFutureWatcher<Result> m_computation;
    qint64 m_todayMillis = 0;
    qint64 m_weekMillis = 0;
    int m_streakDays = 0;
    QVariantList m_dailyHours;
    QStringList m_dailyLabels;
    QVariantList m_weeklyHours;
    QStringList m_weeklyLabels;
    Statistics::Axis m_dailyAxis;
    Statistics::Axis m_weeklyAxis;
    QVariantList m_topDescriptions;
    int m_rangeIndex = 1;
};

} // namespace History
