/*
 * Puts a checked set of commands and queries over the task model, which remains the authority on
 * whether a task runs or is paused. Commands test that state, then call the model and return a
 * Result; an empty Result means success. The model's signals come back to the slots here, which
 * record the duration, the description and the end time, and then emit changed(). A task started
 * directly on the model is therefore tracked just like one started through start().
 */
#include "Desktop/timercontrol.h"

#include <QDebug>

#include "Common/iclock.h"
#include "Common/timehelpers.h"
#include "Desktop/commandline.h"
#include "Models/taskmodel.h"

namespace Desktop {

TimerControl::TimerControl(Models::TaskModel& taskModel, Common::IClock& clock, QObject* parent)
    : QObject(parent), m_taskModel(taskModel), m_clock(clock) {
    connect(&m_taskModel, &Models::TaskModel::taskStarted, this, &TimerControl::onTaskStarted);
    connect(&m_taskModel, &Models::TaskModel::inProgressChanged, this, &TimerControl::onInProgressChanged);
    connect(&m_taskModel, &Models::TaskModel::pausedChanged, this, &TimerControl::onPausedChanged);
    // Changes of the time left while no task is in progress are not passed on as ticks.
    connect(&m_taskModel, &Models::TaskModel::timeLeftChanged, this, [this]() {
        if (m_taskModel.getInProgress()) {
            emit ticked();
        }
    });
}

QString TimerControl::state() const {
    if (!m_taskModel.getInProgress()) {
        return QStringLiteral("idle");
    }
    return m_taskModel.getPaused() ? QStringLiteral("paused") : QStringLiteral("running");
}

// The fields keep the values of an ended task, so this getter and the next ones ask the model
// first and report empty or 0 when idle.
QString TimerControl::description() const {
    return m_taskModel.getInProgress() ? m_description : QString();
}

int TimerControl::durationSeconds() const {
    return m_taskModel.getInProgress() ? m_durationSeconds : 0;
}

int TimerControl::remainingSeconds() const {
    if (!m_taskModel.getInProgress()) {
        return 0;
    }
    // While paused, the end time is out of date and the remainder saved at the pause counts. With
    // 1 ms left, (1 + 999) / 1000 gives 1; with 0 left, 999 / 1000 gives 0. The bounds turn an
    // overdue task's negative value into 0 and keep the result from exceeding the full duration.
    const qint64 left = m_taskModel.getPaused() ? m_remainingAtPause : m_endsAtSteady - m_clock.steadyMillis();
    // Rounded up: a countdown shows 0 only when the time is over.
    return static_cast<int>(qBound<qint64>(0, (left + 999) / 1000, m_durationSeconds));
}

// Milliseconds since the epoch, or 0 when idle or paused: a paused task has no fixed end, as it
// moves on for as long as the pause lasts.
qint64 TimerControl::endsAt() const {
    return m_taskModel.getInProgress() && !m_taskModel.getPaused() ? m_endsAtWall : 0;
}

bool TimerControl::canStop() const {
    return m_taskModel.getInProgress();
}

bool TimerControl::canCancel() const {
    return m_taskModel.getInProgress();
}

bool TimerControl::canPause() const {
    return m_taskModel.getInProgress() && !m_taskModel.getPaused();
}

bool TimerControl::canResume() const {
    return m_taskModel.getInProgress() && m_taskModel.getPaused();
}

bool TimerControl::canStartAgain() const {
    return !m_taskModel.getInProgress();
}

TimerControl::Result TimerControl::start(int durationSeconds, const QString& description) {
    qInfo() << durationSeconds << description;
    if (m_taskModel.getInProgress()) {
        return {Result::WrongState, tr("A task is already running; stop or cancel it first.")};
    }
    if (durationSeconds < 1 || durationSeconds > CommandLine::MAX_DURATION_SECONDS) {
        return {Result::InvalidArgument, tr("The duration must be between 1 second and 23 hours 59 minutes.")};
    }
    if (description.size() > CommandLine::MAX_DESCRIPTION_LENGTH) {
        return {Result::InvalidArgument,
                tr("The description must not be longer than %1 characters.").arg(CommandLine::MAX_DESCRIPTION_LENGTH)};
    }

    // The model takes its duration as three separate fields, so 3725 seconds go in as 1 hour, 2
    // minutes and 5 seconds. They must be set before start(), because onTaskStarted() reads them
    // back from the model.
    int hours = 0, minutes = 0, seconds = 0;
    Common::millisToHMS(durationSeconds * 1000, hours, minutes, seconds);
    m_taskModel.setHours(hours);
    m_taskModel.setMinutes(minutes);
    m_taskModel.setSeconds(seconds);
    m_taskModel.setTaskDescription(description);
    if (!m_taskModel.start()) {
        return {Result::WrongState, tr("The task could not be started.")};
    }
    return {};
}

TimerControl::Result TimerControl::stop() {
    if (!canStop()) {
        return {Result::WrongState, tr("No task is running.")};
    }
    m_taskModel.stop();
    return {};
}

TimerControl::Result TimerControl::cancel() {
    if (!canCancel()) {
        return {Result::WrongState, tr("No task is running.")};
    }
    m_taskModel.cancel();
    return {};
}

TimerControl::Result TimerControl::pause() {
    if (!canPause()) {
        return {Result::WrongState,
                m_taskModel.getInProgress() ? tr("The task is already paused.") : tr("No task is running.")};
    }
    m_taskModel.pause();
    return {};
}

TimerControl::Result TimerControl::resume() {
    if (!canResume()) {
        return {Result::WrongState, tr("No task is paused.")};
    }
    m_taskModel.resume();
    return {};
}

// Repeats the last task seen by onTaskStarted(), whichever way it was started. Before any task has
// started, it uses the duration and description now set in the model; start() checks these too, so
// a prepared duration of 0 comes back as InvalidArgument.
TimerControl::Result TimerControl::startAgain() {
    if (!canStartAgain()) {
        return {Result::WrongState, tr("A task is already running; stop or cancel it first.")};
    }
    if (m_lastDurationSeconds > 0) {
        return start(m_lastDurationSeconds, m_lastDescription);
    }
    const int prepared =
        Common::hmsToMillis(m_taskModel.getHours(), m_taskModel.getMinutes(), m_taskModel.getSeconds());
    return start(prepared / 1000, m_taskModel.getTaskDescription());
}

// Everything is stored before changed() is emitted, since a listener may call the getters at once.
// The m_last values are a second copy for startAgain().
void TimerControl::onTaskStarted() {
    const int durationMillis =
        Common::hmsToMillis(m_taskModel.getHours(), m_taskModel.getMinutes(), m_taskModel.getSeconds());
    m_durationSeconds = durationMillis / 1000;
    m_description = m_taskModel.getTaskDescription();
    setEndFromNow(durationMillis);
    m_lastDurationSeconds = m_durationSeconds;
    m_lastDescription = m_description;
    emit changed();
}

void TimerControl::onPausedChanged(bool paused) {
    if (!m_taskModel.getInProgress()) {
        return;
    }
    if (paused) {
        m_remainingAtPause = qMax<qint64>(0, m_endsAtSteady - m_clock.steadyMillis());
        emit changed();
        return;
    }
    // The saved remainder counts from now, so the time spent paused is not lost: a task paused
    // with 60 seconds left ends 60 seconds after it is resumed, however long the pause was.
    setEndFromNow(m_remainingAtPause);
    // A stop or cancel of a paused task also ends the pause, just before it ends the task: announce
    // only a pause that is over while the task goes on.
    QMetaObject::invokeMethod(
        this,
        [this]() {
            if (m_taskModel.getInProgress() && !m_taskModel.getPaused()) {
                emit changed();
            }
        },
        Qt::QueuedConnection);
}

// The same end is kept on two clocks: endsAt() reports the wall time, while remainingSeconds()
// counts against the steady one, so that setting the system clock does not shift the countdown.
void TimerControl::setEndFromNow(qint64 remainingMillis) {
    m_endsAtWall = m_clock.currentDateTime().toMSecsSinceEpoch() + remainingMillis;
    m_endsAtSteady = m_clock.steadyMillis() + remainingMillis;
}

void TimerControl::onInProgressChanged(bool inProgress) {
    // A start is announced by taskStarted, once the values above are known.
    if (!inProgress) {
        emit changed();
    }
}

} // namespace Desktop
