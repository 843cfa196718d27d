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
    connect(&m_taskModel, &Models::TaskModel::timeLeftChanged, this, [this]() {
        if (m_taskModel.getInProgress()) {
            emit ticked();
        }
    });
}

QString TimerControl::state() const {
    return m_taskModel.getInProgress() ? QStringLiteral("running") : QStringLiteral("idle");
}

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
    const qint64 left = m_endsAtSteady - m_clock.steadyMillis();
    // Rounded up: a countdown shows 0 only when the time is over.
    return static_cast<int>(qBound<qint64>(0, (left + 999) / 1000, m_durationSeconds));
}

qint64 TimerControl::endsAt() const {
    return m_taskModel.getInProgress() ? m_endsAtWall : 0;
}

bool TimerControl::canStop() const {
    return m_taskModel.getInProgress();
}

bool TimerControl::canCancel() const {
    return m_taskModel.getInProgress();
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

void TimerControl::onTaskStarted() {
    const int durationMillis =
        Common::hmsToMillis(m_taskModel.getHours(), m_taskModel.getMinutes(), m_taskModel.getSeconds());
    m_durationSeconds = durationMillis / 1000;
    m_description = m_taskModel.getTaskDescription();
    m_endsAtWall = m_clock.currentDateTime().toMSecsSinceEpoch() + durationMillis;
    m_endsAtSteady = m_clock.steadyMillis() + durationMillis;
    m_lastDurationSeconds = m_durationSeconds;
    m_lastDescription = m_description;
    emit changed();
}

void TimerControl::onInProgressChanged(bool inProgress) {
    // A start is announced by taskStarted, once the values above are known.
    if (!inProgress) {
        emit changed();
    }
}

} // namespace Desktop
