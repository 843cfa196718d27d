#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include "Common/iclock.h"
#include "Common/isystemenvironment.h"
#include "Common/statefulentity.h"
#include "Models/settingsmodel.h"
#include "Models/taskmodel.h"
#include "Services/inotificationservice.h"

namespace Models {

class TasksListModel;

// The rhythm of focus and rest: offers a short break after each finished task and a long one after
// every few, and the next task once a break is over. Breaks run on the task model's countdown but
// leave no record. The count of tasks since the last long break is kept in the state "breaks".
class BreakCycle : public QObject {
    Q_OBJECT
    // "none", "short-break", "long-break" (a break is offered) or "next-task" (a break is over).
    Q_PROPERTY(QString offer READ getOffer NOTIFY offerChanged)
    Q_PROPERTY(int offerMinutes READ getOfferMinutes NOTIFY offerChanged)
    Q_PROPERTY(int tasksSinceLongBreak READ getTasksSinceLongBreak NOTIFY tasksSinceLongBreakChanged)

public:
    enum class Offer { None, ShortBreak, LongBreak, NextTask };

    // The buttons of the messages at the end of a task and of a break.
    static constexpr const char* START_BREAK_ACTION = "start-break";
    static constexpr const char* SKIP_BREAK_ACTION = "skip-break";
    static constexpr const char* NEXT_TASK_ACTION = "next-task";

    BreakCycle(Common::ISystemEnvironment& environment, TaskModel& taskModel, SettingsModel& settings,
               Services::INotificationService& notificationService, Common::IClock& clock, QObject* parent = nullptr);

    // Reads the cycle position; the next task comes from the to-do list when the last one did.
    void initialize(TasksListModel* todoSource = nullptr);

    // Start the break offered; false when none is offered or something runs.
    Q_INVOKABLE bool startBreak();
    // Drop the offer (a break or the next task); false when nothing is offered.
    Q_INVOKABLE bool skip();
    // After a break: the last task again, or the first open to-do when the last came from the list.
    Q_INVOKABLE bool startNextTask();
    // A button of a message pressed: one of the actions above.
    bool act(const QString& actionKey);

    Offer getOfferValue() const { return m_offer; }
    QString getOffer() const;
    int getOfferMinutes() const;
    int getTasksSinceLongBreak() const { return m_tasksSinceLongBreak; }
    // What startNextTask() starts, for the notification and the timer page.
    QString nextTaskDescription() const;

signals:
    void offerChanged();
    void tasksSinceLongBreakChanged(int count);

private:
    void onTaskStarted();
    void onTaskFinished();
    void onBreakStarted();
    void onBreakEnded(bool timeUp);
    void setOffer(Offer offer);
    void setTasksSinceLongBreak(int count);
    void save();
    int firstTodoRow() const;

    Common::StatefulEntity m_state;
    TaskModel& m_taskModel;
    SettingsModel& m_settings;
    Services::INotificationService& m_notificationService;
    Common::IClock& m_clock;
    TasksListModel* m_todoSource = nullptr;
    QDateTime m_lastTaskEnd;
    QString m_lastDescription;
    int m_lastDurationMillis = 0;
    bool m_lastFromTodo = false;
    int m_tasksSinceLongBreak = 0;
    Offer m_offer = Offer::None;
};

} // namespace Models
