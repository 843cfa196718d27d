/*
 * Presents the task model as a state to read and a set of commands that may be refused. The state
 * methods compute their answer from the model and the clock at each call, so nothing here can fall
 * out of step with it. A command first checks that it applies, then hands the work to the model or
 * the break cycle and returns a Result. Commands emit no signals themselves: the model's signals
 * come back through the handlers at the end and become changed() or ticked(). The last started
 * duration and description are kept here, written when a task starts and read by startAgain().
 */
#include "Control/timercontrol.h"

#include <QDebug>

#include "Common/constants.h"
#include "Common/descriptiontext.h"
#include "Common/iclock.h"
#include "Common/timehelpers.h"
#include "Models/breakcycle.h"
#include "Models/taskmodel.h"

namespace Control {

TimerControl::TimerControl(Models::TaskModel& taskModel, Common::IClock& clock, QObject* parent)
    : QObject(parent), m_taskModel(taskModel), m_clock(clock) {
    connect(&m_taskModel, &Models::TaskModel::taskStarted, this, &TimerControl::onTaskStarted);
    connect(&m_taskModel, &Models::TaskModel::inProgressChanged, this, &TimerControl::onInProgressChanged);
    connect(&m_taskModel, &Models::TaskModel::pausedChanged, this, &TimerControl::onPausedChanged);
    // Forwarded directly rather than through onTaskStarted(), so this signal leaves the values
    // that startAgain() repeats untouched.
    connect(&m_taskModel, &Models::TaskModel::breakStarted, this, &TimerControl::changed);
    // A pause whose cause changes (asleep, then woken at the lock screen).
    connect(&m_taskModel, &Models::TaskModel::pauseReasonChanged, this, [this](const QString& reason) {
        // A reason that is cleared, or that changes outside a pause, stays silent here; the end of
        // a pause is announced by onPausedChanged().
        if (m_taskModel.getPaused() && !reason.isEmpty()) {
            emit changed();
        }
    });
    // Whoever added the time, the duration and the end time changed.
    connect(&m_taskModel, &Models::TaskModel::extended, this, &TimerControl::changed);
    connect(&m_taskModel, &Models::TaskModel::countdownMoved, this, &TimerControl::ticked);
    // For the window's calls, which return the result.
    qRegisterMetaType<Result>();
}

QString TimerControl::state() const {
    if (!m_taskModel.getInProgress()) {
        return QStringLiteral("idle");
    }
    return m_taskModel.getPaused() ? QStringLiteral("paused") : QStringLiteral("running");
}

QString TimerControl::description() const {
    // Made fit for one line: older state files may hold descriptions that are no longer accepted.
    return m_taskModel.getInProgress() ? Common::DescriptionText::forDisplay(m_taskModel.getTaskDescription())
                                       : QString();
}

int TimerControl::durationSeconds() const {
    // The model counts in milliseconds, and the division drops any part of a second: 1500 ms reads
    // as 1.
    return m_taskModel.getInProgress() ? m_taskModel.getDurationMillis() / 1000 : 0;
}

int TimerControl::remainingSeconds() const {
    if (!m_taskModel.getInProgress()) {
        return 0;
    }
    // Rounded up: a countdown shows 0 only when the time is over.
    return (m_taskModel.getRemainingMillis() + 999) / 1000;
}

qint64 TimerControl::endsAt() const {
    if (!m_taskModel.getInProgress() || m_taskModel.getPaused()) {
        return 0;
    }
    // Worked out from the current time at each call, with the unrounded remainder. A paused task
    // has no fixed end, since its end would move on with the clock, hence the 0 above.
    return m_clock.currentDateTime().toMSecsSinceEpoch() + m_taskModel.getRemainingMillis();
}

QString TimerControl::pauseReason() const {
    return canResume() ? m_taskModel.getPauseReason() : QString();
}

double TimerControl::progress() const {
    return m_taskModel.getProgress();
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
    // The state is checked before the arguments, so a bad duration sent while a task runs is
    // answered with WrongState.
    if (m_taskModel.getInProgress()) {
        return {Result::WrongState, tr("A task is already running; stop or cancel it first.")};
    }
    // This bound also protects the conversion to milliseconds below: 23 hours 59 minutes are
    // 86,340,000 ms, which fits an int.
    if (durationSeconds < 1 || durationSeconds > Constants::MAX_DURATION_SECONDS) {
        return {Result::InvalidArgument, tr("The duration must be between 1 second and 23 hours 59 minutes.")};
    }
    const QString refusal = Common::DescriptionText::check(description);
    if (!refusal.isEmpty()) {
        // The text may come from anyone on the bus: never log it whole.
        qWarning() << "Refused the description" << Common::DescriptionText::forLog(description);
        return {Result::InvalidArgument, refusal};
    }
    qInfo() << durationSeconds << description;

    if (!m_taskModel.start(durationSeconds * 1000, description)) {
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
        // canPause() fails for two different reasons, so the state is read again to choose the
        // message.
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

TimerControl::Result TimerControl::togglePause() {
    if (!m_taskModel.getInProgress()) {
        return {Result::WrongState, tr("No task is running.")};
    }
    m_taskModel.togglePause();
    return {};
}

TimerControl::Result TimerControl::startAgain() {
    if (!canStartAgain()) {
        return {Result::WrongState, tr("A task is already running; stop or cancel it first.")};
    }
    // Zero means that no start has been recorded yet. Either way the values go through start() and
    // meet its checks again.
    if (m_lastDurationSeconds > 0) {
        return start(m_lastDurationSeconds, m_lastDescription);
    }
    // With all three fields at zero the prepared duration is 0, which start() refuses as
    // InvalidArgument.
    const int prepared =
        Common::hmsToMillis(m_taskModel.getHours(), m_taskModel.getMinutes(), m_taskModel.getSeconds());
    return start(prepared / 1000, m_taskModel.getTaskDescription());
}

void TimerControl::setBreakCycle(Models::BreakCycle* cycle) {
    // The cycle is not owned and must stay alive while it is set, because the break methods
    // dereference it at each call. Null is accepted and means that nothing is ever offered.
    m_breakCycle = cycle;
    if (cycle != nullptr) {
        connect(cycle, &Models::BreakCycle::offerChanged, this, &TimerControl::offerChanged);
    }
}

QString TimerControl::phase() const {
    return m_taskModel.getPhase();
}

bool TimerControl::canStartBreak() const {
    const auto offer = m_breakCycle != nullptr ? m_breakCycle->getOfferValue() : Models::BreakCycle::Offer::None;
    return !m_taskModel.getInProgress() &&
           (offer == Models::BreakCycle::Offer::ShortBreak || offer == Models::BreakCycle::Offer::LongBreak);
}

bool TimerControl::canSkipBreak() const {
    return canStartBreak();
}

bool TimerControl::canStartNextTask() const {
    // The null test has to come before the offer is read. The cycle holds one offer value, so a
    // break and a next task are not on offer together.
    return !m_taskModel.getInProgress() && m_breakCycle != nullptr &&
           m_breakCycle->getOfferValue() == Models::BreakCycle::Offer::NextTask;
}

bool TimerControl::canExtend() const {
    return m_taskModel.getInProgress();
}

TimerControl::Result TimerControl::startBreak() {
    if (!canStartBreak()) {
        return {Result::WrongState,
                m_taskModel.getInProgress() ? tr("A task or break is running.") : tr("No break is offered.")};
    }
    // No null check is needed: canStartBreak() is true only when a cycle gave the offer.
    m_breakCycle->startBreak();
    return {};
}

TimerControl::Result TimerControl::skipBreak() {
    if (!canSkipBreak()) {
        return {Result::WrongState, tr("No break is offered.")};
    }
    // The same skip() serves skipNextTask(); the differing guards keep each command from dropping
    // the other's offer.
    m_breakCycle->skip();
    return {};
}

TimerControl::Result TimerControl::startNextTask() {
    if (!canStartNextTask()) {
        return {Result::WrongState,
                m_taskModel.getInProgress() ? tr("A task or break is running.") : tr("No next task is offered.")};
    }
    if (!m_breakCycle->startNextTask()) {
        return {Result::WrongState, tr("The task could not be started.")};
    }
    return {};
}

TimerControl::Result TimerControl::skipNextTask() {
    if (!canStartNextTask()) {
        return {Result::WrongState, tr("No next task is offered.")};
    }
    m_breakCycle->skip();
    return {};
}

TimerControl::Result TimerControl::extend(int seconds) {
    qInfo() << seconds;
    if (!canExtend()) {
        return {Result::WrongState, tr("No task is running.")};
    }
    // The limit applies to the whole duration, not to the time left. Subtracting from the limit
    // instead of adding to the duration avoids overflow for a huge value. With a limit of 86340
    // and a task of 1500 seconds, 84840 more is accepted, while 84841 leaves 1499 and is refused.
    if (seconds < 1 || m_taskModel.getDurationMillis() / 1000 > Constants::MAX_DURATION_SECONDS - seconds) {
        return {Result::InvalidArgument, tr("The time added must be at least 1 second and make at most 23 hours "
                                            "59 minutes in all.")};
    }
    if (!m_taskModel.extend(seconds * 1000)) {
        return {Result::InvalidArgument, tr("The time could not be added.")};
    }
    return {};
}

void TimerControl::onTaskStarted() {
    // Also sent when a cancelled interval is brought back; the first start is what "Start again" repeats.
    if (m_taskModel.getDurationMillis() - m_taskModel.getRemainingMillis() < 1000) {
        m_lastDurationSeconds = m_taskModel.getDurationMillis() / 1000;
        m_lastDescription = m_taskModel.getTaskDescription();
    }
    emit changed();
}

void TimerControl::onPausedChanged(bool paused) {
    if (!m_taskModel.getInProgress()) {
        return;
    }
    if (paused) {
        emit changed();
        return;
    }
    // A stop or cancel of a paused task also ends the pause, just before it ends the task: announce
    // only a pause that is over while the task goes on.
    QMetaObject::invokeMethod(
        this,
        [this]() {
            // Runs from the event loop, after the call that ended the pause has returned. If that
            // was a stop or cancel, the task is over by now and onInProgressChanged() has
            // announced it; if the task was paused again meanwhile, that pause announced itself.
            if (m_taskModel.getInProgress() && !m_taskModel.getPaused()) {
                emit changed();
            }
        },
        Qt::QueuedConnection);
}

void TimerControl::onInProgressChanged(bool inProgress) {
    // A start is announced by taskStarted, once the values above are known.
    if (!inProgress) {
        emit changed();
    }
}

} // namespace Control
