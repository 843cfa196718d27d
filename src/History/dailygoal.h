#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QTimer>

#include "Common/iclock.h"
#include "Common/isystemenvironment.h"
#include "Common/statefulentity.h"
#include "Models/settingsmodel.h"
#include "Models/taskslistmodel.h"
#include "Services/inotificationservice.h"

namespace History {

// Today's focus time against the daily goal of the settings. Counts what the statistics count: the
// records started today in the task list and this year's archive; breaks leave no record, and a to-do
// marked done counts for no time. Says once a day that the goal is reached; the day it last said so
// is kept in the state "dailygoal", so a restart the same day does not say it again.
class DailyGoal : public QObject {
    Q_OBJECT
    Q_PROPERTY(int goalMinutes READ getGoalMinutes NOTIFY changed) // 0: no goal
    Q_PROPERTY(double todayMillis READ getTodayMillis NOTIFY changed)
    Q_PROPERTY(bool reached READ getReached NOTIFY changed)
    // "Today 2 h 10 min of 4 h"; empty without a goal.
    Q_PROPERTY(QString summary READ getSummary NOTIFY changed)

public:
    DailyGoal(Common::ISystemEnvironment& environment, Models::TasksListModel& tasksList,
              Models::SettingsModel& settings, Services::INotificationService& notificationService,
              Common::IClock& clock, QObject* parent = nullptr);

    // Reads the state, counts today's time and follows the task list from now on.
    void initialize();
    // Counts again now; the list's changes and midnight ask for it by themselves.
    void refresh();

    int getGoalMinutes() const { return m_settings.getDailyFocusGoalMinutes(); }
    double getTodayMillis() const { return static_cast<double>(todayMillis()); }
    bool getReached() const { return getGoalMinutes() > 0 && todayMillis() >= getGoalMinutes() * 60000LL; }
    QString getSummary() const;

signals:
    void changed();

private:
    // Counted when first asked for: without a goal nothing asks, and the year's archive stays unread.
    qint64 todayMillis() const;
    qint64 countToday(const QDate& today) const;
    void scheduleMidnight();

    Common::ISystemEnvironment& m_environment;
    Models::TasksListModel& m_tasksList;
    Models::SettingsModel& m_settings;
    Services::INotificationService& m_notificationService;
    Common::IClock& m_clock;
    Common::StatefulEntity m_state;
    QTimer m_pendingRefresh; // many changes of the list in one go are counted once
    QTimer m_midnight;
    mutable qint64 m_todayMillis = 0;
    mutable bool m_counted = false;
};

} // namespace History
