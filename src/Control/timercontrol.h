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

// What a command of the timer answers: done, or refused with the reason, translated. QML reads it too.
struct CommandResult {
    Q_GADGET
    Q_PROPERTY(bool ok READ ok)
    Q_PROPERTY(QString message MEMBER message)

public:
    enum Error {
        None,
        InvalidArgument, // the values given are not acceptable
        WrongState,      // the command does not apply to the timer's state
    };
    Error error = None;
    QString message;

    bool ok() const { return error == None; }
};

// The timer as the window, scripts, panels and the tray menu see it: a state with a description, a
// duration and an end time, and commands that check their input and say why they refuse. Every
// caller acts through it, so that all get the same refusals. Wraps the task model without changing it.
class TimerControl : public QObject {
    Q_OBJECT
public:
    using Result = CommandResult;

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
    double progress() const; // percent of the interval left

    bool canStop() const;
    bool canCancel() const;
    bool canStartAgain() const;
    bool canPause() const;
    bool canResume() const;

    // The result's type spelt out in full where QML calls: it finds the type by that name.
    Q_INVOKABLE Control::CommandResult start(int durationSeconds, const QString& description);
    Q_INVOKABLE Control::CommandResult stop();
    Q_INVOKABLE Control::CommandResult cancel();
    Q_INVOKABLE Control::CommandResult pause();
    Q_INVOKABLE Control::CommandResult resume();
    // Pauses a running task, resumes a paused one.
    Q_INVOKABLE Control::CommandResult togglePause();
    // The last started duration and description; before any start, the prepared duration.
    Result startAgain();

    // Breaks come from the cycle, when there is one.
    void setBreakCycle(Models::BreakCycle* cycle);
    // "focus", "short-break" or "long-break".
    QString phase() const;
    bool canStartBreak() const;
    bool canSkipBreak() const;
    // Once a break is over, the cycle offers the next task.
    bool canStartNextTask() const;
    bool canExtend() const;
    Q_INVOKABLE Control::CommandResult startBreak();
    Q_INVOKABLE Control::CommandResult skipBreak();
    Q_INVOKABLE Control::CommandResult startNextTask();
    Q_INVOKABLE Control::CommandResult skipNextTask();
    // Adds time to the running or paused task or break.
    Q_INVOKABLE Control::CommandResult extend(int seconds);
    // Says the whole state again, for when time may have jumped under the countdown (a wake from sleep).
    void announceAgain() { emit changed(); }

signals:
    // The state, description, duration or end time changed; not sent for the countdown itself.
    void changed();
    // The countdown moved on its own or by more time: once a second while a task runs, when time is
    // added and when a cancelled task comes back. A start, pause, resume or end is a change instead.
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

Q_DECLARE_METATYPE(Control::CommandResult)
