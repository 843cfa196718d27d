#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <memory>

#include "Common/iclock.h"
#include "Common/isystemenvironment.h"
#include "Common/statefulentity.h"
#include "Models/settingsmodel.h"
#include "Models/taskitem.h"
#include "Services/inotificationservice.h"

namespace Models {

// Counts down the task the user works on and produces its record when the time is over or the
// user stops early.
class TaskModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(double progress READ getProgress NOTIFY progressChanged) // percent of the duration left
    Q_PROPERTY(QString timeLeft READ getTimeLeft NOTIFY timeLeftChanged)
    Q_PROPERTY(QString taskDescription READ getTaskDescription WRITE setTaskDescription NOTIFY taskDescriptionChanged)
    Q_PROPERTY(int hours READ getHours WRITE setHours NOTIFY hoursChanged)
    Q_PROPERTY(int minutes READ getMinutes WRITE setMinutes NOTIFY minutesChanged)
    Q_PROPERTY(int seconds READ getSeconds WRITE setSeconds NOTIFY secondsChanged)
    Q_PROPERTY(bool inProgress READ getInProgress NOTIFY inProgressChanged)
    Q_PROPERTY(bool almostFinished READ getAlmostFinished NOTIFY progressChanged)
    Q_PROPERTY(bool paused READ getPaused NOTIFY pausedChanged)
    // "focus", "short-break" or "long-break"; "focus" while nothing runs.
    Q_PROPERTY(QString phase READ getPhase NOTIFY phaseChanged)
    Q_PROPERTY(bool onBreak READ getOnBreak NOTIFY phaseChanged)
    // Why the task is paused: "user", "locked", "sleep", "idle"; empty while it runs.
    Q_PROPERTY(QString pauseReason READ getPauseReason NOTIFY pauseReasonChanged)
    // After an idle pause: the question whether the time away counts; empty when nothing is asked.
    Q_PROPERTY(QString awayQuestion READ getAwayQuestion NOTIFY awayQuestionChanged)

public:
    TaskModel(Common::ISystemEnvironment& environment, Services::INotificationService& notificationService,
              Models::SettingsModel& settings, Common::IClock& clock, QObject* parent = nullptr);

    // Every start comes here: the setup page, the to-do list, D-Bus, the command line and the tray.
    // Shows `durationMillis` on the setup page's fields and `description` on the timer page. False
    // for an empty duration. Callers offer it only while no task runs.
    Q_INVOKABLE bool start(int durationMillis, const QString& description);
    // Starts the duration and description prepared on the setup page.
    Q_INVOKABLE bool start();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void reset();
    // Holds the countdown: only active time counts towards the duration and the record.
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();
    // A pause the user did not ask for, counted from `sinceSteadyMillis` (not before the task last
    // started or resumed). On a task paused for another such reason it only changes the reason; a
    // pause by the user stays as it is.
    void pauseFor(const QString& reason, qint64 sinceSteadyMillis);
    // Resumes counting the pause as active time, as if the task had never paused.
    void resumeKeepingPause();
    // The user's answer to the away question; whoever asked acts on it.
    Q_INVOKABLE void answerAway(bool keep) { emit awayAnswered(keep); }
    // Pauses a running task, resumes a paused one; nothing while idle.
    Q_INVOKABLE void togglePause();
    // Brings back the interval cancelled last, as it was, unless another one started since.
    Q_INVOKABLE bool undoCancel();

    enum class Phase { Focus, ShortBreak, LongBreak };
    // Counts down a break with the same dial, pause, stop and cancel as a task; a break leaves no
    // record and ends with breakEnded() instead of taskFinished(). False while something runs.
    bool startBreak(int durationMillis, bool longBreak);
    // Adds time to the running or paused interval. False for nothing to extend, `millis` < 1, or a
    // total past the longest duration a task may have.
    Q_INVOKABLE bool extend(int millis);

    void initialize();
    void setTaskToStart(const Models::TaskItem& item);
    void sendPendingReminder(int pendingCount);
    QString getVerboseTaskDescription() const;
    // The same text untranslated, as the history file keeps it whatever the desktop's language.
    QString getStoredTaskDescription() const;

    // The record of the task that finished or was cancelled last; null after a start.
    const std::shared_ptr<Models::TaskItem>& getLastTask() const { return m_lastTask; }
    // The id of the to-do item the current task was set from, -1 for none.
    int getTodoId() const { return m_todoId; }

    double getProgress() const { return m_progress; }
    const QString& getTimeLeft() const { return m_timeLeft; }
    const QString& getTaskDescription() const { return m_taskDescription; }
    int getHours() const { return m_hours; }
    int getMinutes() const { return m_minutes; }
    int getSeconds() const { return m_seconds; }
    bool getInProgress() const { return m_inProgress; }
    bool getAlmostFinished() const;
    bool getPaused() const { return m_paused; }
    Phase getPhaseValue() const { return m_phase; }
    QString getPhase() const;
    bool getOnBreak() const { return m_phase != Phase::Focus; }
    const QString& getPauseReason() const { return m_pauseReason; }
    const QString& getAwayQuestion() const { return m_awayQuestion; }
    void setAwayQuestion(const QString& value);
    // The running interval's whole duration and what is left of it, pauses left out (milliseconds).
    int getDurationMillis() const { return m_duration; }
    int getRemainingMillis() const { return qMax(0, remainingMillis()); }

    void setHours(int value);
    void setMinutes(int value);
    void setSeconds(int value);
    void setTaskDescription(const QString& value);

signals:
    void progressChanged(double progress);
    void timeLeftChanged(QString timeLeft);
    void hoursChanged(int hours);
    void minutesChanged(int minutes);
    void secondsChanged(int seconds);
    void taskDescriptionChanged(QString taskDescription);
    // The record travels with the signal: whoever keeps it needs not ask back.
    void taskFinished(const Models::TaskItemPtr& record);
    void taskStarted();
    void taskCancelled();
    void inProgressChanged(bool inProgress);
    void taskReset();
    void todoTaskSet();
    void pausedChanged(bool paused);
    void phaseChanged();
    void breakStarted();
    // `timeUp`: the break ran its full length; false for a stop or a cancel.
    void breakEnded(bool timeUp);
    // The planned duration grew while the interval runs or is paused.
    void extended(int durationMillis);
    // What is left moved on its own or by more time: on each tick while the interval runs, when time
    // is added and when a cancelled interval comes back. Sent before the end of the time is handled.
    void countdownMoved();
    void pauseReasonChanged(const QString& pauseReason);
    void awayQuestionChanged(const QString& awayQuestion);
    void awayAnswered(bool keep);

private slots:
    void onTimer();

private:
    int elapsedMillis() const;
    int remainingMillis() const;
    void updateProgress(int millisLeft);
    void sendProgressNotification(double elapsedPercent, int elapsedMillis);
    void finalizeTask(int millisLeft, bool blink);
    void saveLastTask(int millisLeft);
    void cancelTask();
    void resetTask();
    int storedIntervalMillis(int fallback) const;
    void setInProgress(bool value);
    void setPaused(bool value);
    void setPhase(Phase phase);
    void beginCountdown(int durationMillis);
    void endBreak(bool timeUp);
    void setPauseReason(const QString& value);

    Common::IClock& m_clock;
    Common::StatefulEntity m_state;
    std::shared_ptr<Models::TaskItem> m_lastTask;
    Services::INotificationService& m_notificationService;
    Models::SettingsModel& m_settings;
    QDateTime m_startTime;
    std::unique_ptr<Common::ClockTimer> m_timer;
    qint64 m_startSteadyMillis = 0;
    qint64 m_pauseSteadyMillis = 0;  // when the current pause began
    qint64 m_pausedMillis = 0;       // paused time of the current interval before the current pause
    qint64 m_activeSteadyMillis = 0; // when the task last started or resumed
    QString m_pauseReason;
    QString m_awayQuestion;
    QString m_timeLeft = QStringLiteral("00:00:00");
    QString m_taskDescription;
    double m_progress = 0;
    int m_todoId = -1;
    int m_duration = 0;                  // milliseconds
    int m_notificationThreshold = 60000; // milliseconds
    int m_hours = 0;
    int m_minutes = 25;
    int m_seconds = 0;
    int m_notificationsCounter = 0;
    bool m_inProgress = false;
    bool m_paused = false;
    Phase m_phase = Phase::Focus;

    // What cancel() threw away, kept in memory only so that undoCancel() can bring it back.
    struct CancelledInterval {
        QDateTime startTime;
        QString description;
        qint64 activeMillis = 0;
        int duration = 0;
        int todoId = -1;
        int notificationsCounter = 0;
        bool paused = false;
    };
    std::unique_ptr<CancelledInterval> m_cancelled;
};

} // namespace Models
