#pragma once

#include <QObject>
#include <QString>

namespace Common {
class IClock;
}

namespace Models {
class TaskModel;
class BreakCycle;
} // namespace Models

namespace Control {

// The timer as scripts, panels and the tray menu see it: a state with a description, a duration and
// an end time, and commands that check their input and say why they refuse. Wraps the task model
// without changing it.
class TimerControl : public QObject {
    Q_OBJECT
public:
    struct Result {
        enum Error {
            None,
            InvalidArgument, // the values given are not acceptable
            WrongState,      // the command does not apply to the timer's state
        };
        Error error = None;
        QString message;

        bool ok() const { return error == None; }
    };

    TimerControl(Models::TaskModel& taskModel, Common::IClock& clock, QObject* parent = nullptr);

    // "idle", "running" or "paused".
    QString state() const;
    // The running task's, fit for one line of output (Common::DescriptionText::forDisplay()).
    QString description() const;
    int durationSeconds() const;
    int remainingSeconds() const;
    qint64 endsAt() const; // UTC milliseconds since the epoch; 0 when idle or paused
    // "user", "locked", "sleep" or "idle" while paused; empty otherwise.
    QString pauseReason() const;

    bool canStop() const;
    bool canCancel() const;
    bool canStartAgain() const;
    bool canPause() const;
    bool canResume() const;

    Result start(int durationSeconds, const QString& description);
    Result stop();
    Result cancel();
    Result pause();
    Result resume();
    // Pauses a running task, resumes a paused one.
    Result togglePause();
    // The last started duration and description; before any start, the prepared duration.
    Result startAgain();

    // Breaks come from the cycle, when there is one.
    void setBreakCycle(Models::BreakCycle* cycle);
    // "focus", "short-break" or "long-break".
    QString phase() const;
    bool canStartBreak() const;
    bool canSkipBreak() const;
    bool canExtend() const;
    Result startBreak();
    Result skipBreak();
    // Adds time to the running or paused task or break.
    Result extend(int seconds);
    // Says the whole state again, for when time may have jumped under the countdown (a wake from sleep).
    void announceAgain() { emit changed(); }

signals:
    // The state, description, duration or end time changed; not sent for the countdown itself.
    void changed();
    // Once a second while a task runs.
    void ticked();
    // A break was offered, or the offer was taken or dropped.
    void offerChanged();

private:
    void onTaskStarted();
    void onInProgressChanged(bool inProgress);
    void onPausedChanged(bool paused);

    Models::TaskModel& m_taskModel;
    Models::BreakCycle* m_breakCycle = nullptr;
    Common::IClock& m_clock;
    QString m_lastDescription;
    int m_lastDurationSeconds = 0;
};

} // namespace Control
