/*
 * Runs one countdown at a time, a focus task or a break, and reports its progress, pauses and end
 * through signals and the notification service. start() and startBreak() set the phase and share
 * beginCountdown(); after that each tick enters onTimer(), which works out the elapsed time from
 * the steady clock instead of counting ticks. A focus task ends in finalizeTask() with a record or
 * in cancelTask() with a snapshot for undoCancel(), while a break ends in endBreak() without
 * either. The pause methods move the clock marks that elapsedMillis() reads, so those marks and
 * m_paused must change together.
 */
#include "Models/taskmodel.h"

#include <QDebug>
#include <QLocale>
#include <QTimer>
#include <climits>
#include <cmath>

#include "Common/constants.h"
#include "Common/descriptiontext.h"
#include "Common/jsonnumbers.h"
#include "Common/timehelpers.h"
#include "Models/breakcycle.h"

namespace Models {

namespace {
constexpr int TICK_MILLIS = 1000;
constexpr int EARLY_TICK_MILLIS = 500;
// 25 minutes: 25 * 60 * 1000.
constexpr int DEFAULT_INTERVAL_MILLIS = 1500000;
// One each for the first three quarters; the end of the time has its own notification.
constexpr int MAX_PROGRESS_NOTIFICATIONS = 3;
// Only marked for translation here, so that the same English source serves both the translated
// text on screen and the untranslated one in the record.
const char* const kStartedAtText = QT_TRANSLATE_NOOP("QObject", "Task started at %1");
} // namespace

TaskModel::TaskModel(Common::ISystemEnvironment& environment, Services::INotificationService& notificationService,
                     Models::SettingsModel& settings, Common::IClock& clock, QObject* parent)
    : QObject(parent),
      m_clock(clock),
      m_state(QStringLiteral("taskmodel"), environment),
      m_notificationService(notificationService),
      m_settings(settings),
      m_timer(clock.createTimer()) {
    connect(m_timer.get(), &Common::ClockTimer::timeout, this, &TaskModel::onTimer);
}

bool TaskModel::start() {
    return start(Common::hmsToMillis(m_hours, m_minutes, m_seconds), m_taskDescription);
}

bool TaskModel::start(int durationMillis, const QString& description) {
    const int duration = durationMillis;
    if (duration < 1) {
        qWarning() << "Time interval is empty";
        return false;
    }

    m_duration = duration;
    qInfo() << "starting timer for" << m_duration << "millis";
    setTaskDescription(description);
    // The fields follow the duration really used, also when the caller passed one directly:
    // 5400000 gives 1 hour, 30 minutes, 0 seconds.
    int hours = 0, minutes = 0, seconds = 0;
    Common::millisToHMS(duration, hours, minutes, seconds);
    setHours(hours);
    setMinutes(minutes);
    setSeconds(seconds);

    m_lastTask.reset();
    // The phase comes first because beginCountdown() hands getOnBreak() to the notification
    // service and then announces the countdown as in progress.
    setPhase(Phase::Focus);
    beginCountdown(duration);

    // Kept for the next run and for setTaskToStart(). Breaks and extensions do not write it, so
    // the prepared duration stays the one a task was last started with.
    m_state.setValue(Constants::intervalMillis, m_duration);
    m_state.sync();

    emit taskStarted();

    QTimer::singleShot(EARLY_TICK_MILLIS, this, &TaskModel::onTimer);
    return true;
}

void TaskModel::beginCountdown(int durationMillis) {
    m_duration = durationMillis;
    // From here on undoCancel() has nothing to restore: an interval cancelled earlier must not
    // replace the new one.
    m_cancelled.reset();
    m_startSteadyMillis = m_clock.steadyMillis();
    m_pausedMillis = 0;
    // The earliest moment to which pauseFor() may date a pause back.
    m_activeSteadyMillis = m_startSteadyMillis;
    setPaused(false);
    m_startTime = m_clock.currentDateTime();

    updateProgress(m_duration);

    m_timer->start(TICK_MILLIS);

    m_notificationsCounter = 0;

    m_notificationService.setBreakInterval(getOnBreak());
    m_notificationService.startInterval(m_settings.getShowTrayIcon());

    // Comes last, so that listeners of inProgressChanged find the start time, duration and
    // progress already set.
    setInProgress(true);
}

bool TaskModel::startBreak(int durationMillis, bool longBreak) {
    if (m_inProgress || durationMillis < 1) {
        qWarning() << "Cannot start a break now";
        return false;
    }
    qInfo() << "starting break for" << durationMillis << "millis";
    setTaskDescription(QString());
    setPhase(longBreak ? Phase::LongBreak : Phase::ShortBreak);
    beginCountdown(durationMillis);
    emit breakStarted();
    QTimer::singleShot(EARLY_TICK_MILLIS, this, &TaskModel::onTimer);
    return true;
}

bool TaskModel::extend(int millis) {
    // Subtracting on the right side avoids an int overflow that m_duration + millis could run
    // into.
    if (!m_inProgress || millis < 1 || m_duration > Constants::MAX_DURATION_SECONDS * 1000 - millis) {
        qWarning() << "Cannot extend by" << millis << "millis";
        return false;
    }
    qInfo() << millis;
    // The progress notifications count quarters of the whole: with the whole grown, the ones already
    // sent lie behind the new quarters and are not sent again.
    m_duration += millis;
    // The share left can rise: with 10 of 20 minutes left, 5 more make it 15 of 25, so the
    // progress goes from 50 to 60 percent.
    updateProgress(remainingMillis());
    emit countdownMoved();
    emit extended(m_duration);
    return true;
}

QString TaskModel::getPhase() const {
    switch (m_phase) {
    case Phase::ShortBreak:
        return QStringLiteral("short-break");
    case Phase::LongBreak:
        return QStringLiteral("long-break");
    case Phase::Focus:
        break;
    }
    return QStringLiteral("focus");
}

void TaskModel::setPhase(Phase phase) {
    if (m_phase != phase) {
        m_phase = phase;
        emit phaseChanged();
    }
}

// Called with true by onTimer() when the time has run out, and with false by stop() and cancel().
// No record is made of a break.
void TaskModel::endBreak(bool timeUp) {
    qInfo() << "break over, time up:" << timeUp;
    m_timer->stop();
    m_notificationService.endInterval();
    if (!timeUp) {
        m_notificationService.reset();
    }
    setPaused(false);
    // Back to focus before the end is announced, so that listeners see the phase that follows.
    setPhase(Phase::Focus);
    // Must precede breakEnded: a listener that answers with startBreak() would be refused while a
    // countdown is in progress.
    setInProgress(false);
    if (timeUp) {
        m_notificationService.blinkInTaskbar();
    }
    emit breakEnded(timeUp);
}

void TaskModel::stop() {
    qInfo() << "#";
    if (getOnBreak()) {
        endBreak(false);
        return;
    }
    // A stop that races the end of the time records no more than the full duration.
    const int millisLeft = qMax(0, remainingMillis());
    updateProgress(millisLeft);
    // The record gets the duration less what is left: 25 minutes stopped with 5 left gives 1200000
    // ms.
    finalizeTask(millisLeft, false);
}

void TaskModel::cancel() {
    qInfo() << "#";
    if (getOnBreak()) {
        endBreak(false);
        return;
    }
    updateProgress(remainingMillis());
    cancelTask();
}

void TaskModel::reset() {
    qInfo() << "#";
    resetTask();
    m_notificationService.reset();
    emit taskReset();
}

void TaskModel::pause() {
    if (!m_inProgress || m_paused) {
        qDebug() << "Nothing to pause";
        return;
    }
    qInfo() << "#";
    // Taken before setPaused(true), because elapsedMillis() reads this mark instead of the clock
    // as soon as m_paused is set.
    m_pauseSteadyMillis = m_clock.steadyMillis();
    // No ticks while paused: the dial, the text and the tray frame hold, and nothing wakes up.
    m_timer->stop();
    // Set before the pause is announced, so that listeners of pausedChanged can already read the
    // reason.
    setPauseReason(QStringLiteral("user"));
    setPaused(true);
    // What is shown is what a resume or an undone cancel goes on from.
    updateProgress(remainingMillis());
}

// An automatic pause that may have begun before it was noticed: dated back to sinceSteadyMillis,
// it returns the time counted since then to the countdown.
void TaskModel::pauseFor(const QString& reason, qint64 sinceSteadyMillis) {
    if (!m_inProgress) {
        return;
    }
    if (m_paused) {
        // A later automatic reason replaces an earlier one, but a pause made by the user stays the
        // user's. The pause mark does not move in either case.
        if (m_pauseReason != QLatin1String("user")) {
            setPauseReason(reason);
        }
        return;
    }
    qInfo() << reason;
    // No earlier than the last start or resume and no later than now. Running since 100000 with
    // now at 160000, a time of 130000 gives back 30 seconds, while 40000 is raised to 100000.
    m_pauseSteadyMillis = qBound(m_activeSteadyMillis, sinceSteadyMillis, m_clock.steadyMillis());
    m_timer->stop();
    setPauseReason(reason);
    setPaused(true);
    updateProgress(remainingMillis());
}

// Resumes with the pause counted as task time: m_pausedMillis is left as it is. A 25-minute task
// paused at 10 minutes and resumed this way 5 minutes later stands at 15.
void TaskModel::resumeKeepingPause() {
    if (!m_inProgress || !m_paused) {
        return;
    }
    qInfo() << "#";
    m_activeSteadyMillis = m_clock.steadyMillis();
    setPaused(false);
    // Started before onTimer(), which may end the task and stop the timer; the other order would
    // leave it running after the end.
    m_timer->start(TICK_MILLIS);
    // The time away may have used up the rest: this tick ends the task then.
    onTimer();
}

void TaskModel::resume() {
    if (!m_inProgress || !m_paused) {
        qDebug() << "Nothing to resume";
        return;
    }
    qInfo() << "#";
    // Leaves the pause out of the elapsed time: paused at 10 minutes for 5, the task goes on from
    // 10.
    m_pausedMillis += qMax<qint64>(0, m_clock.steadyMillis() - m_pauseSteadyMillis);
    // Without this a later pauseFor() could reach back into the pause just subtracted and take
    // that time off twice.
    m_activeSteadyMillis = m_clock.steadyMillis();
    setPaused(false);
    updateProgress(remainingMillis());
    m_timer->start(TICK_MILLIS);
}

void TaskModel::togglePause() {
    if (m_paused) {
        resume();
    } else {
        pause();
    }
}

bool TaskModel::undoCancel() {
    if (m_inProgress || !m_cancelled) {
        qDebug() << "Nothing to restore";
        return false;
    }
    qInfo() << "#";
    // Copied out first, since the reset below destroys the snapshot.
    const CancelledInterval cancelled = *m_cancelled;
    m_cancelled.reset();

    m_duration = cancelled.duration;
    m_startTime = cancelled.startTime;
    m_todoId = cancelled.todoId;
    setTaskDescription(cancelled.description);
    m_notificationsCounter = cancelled.notificationsCounter;
    // The moments between the cancel and its undo are not counted.
    const qint64 now = m_clock.steadyMillis();
    // Places the start so that the elapsed time equals the part already done: with 600000 ms done
    // and the clock at 5000000, the start becomes 4400000. No earlier pauses need to be subtracted
    // then.
    m_startSteadyMillis = now - cancelled.activeMillis;
    m_pausedMillis = 0;
    m_pauseSteadyMillis = now;
    m_activeSteadyMillis = now;
    if (cancelled.paused) {
        // The snapshot does not hold the reason, so a restored pause counts as the user's whatever
        // it was before.
        setPauseReason(QStringLiteral("user"));
    }
    setPaused(cancelled.paused);
    // Drops the record that cancelTask() made, as the task goes on.
    m_lastTask.reset();

    updateProgress(remainingMillis());
    m_notificationService.startInterval(m_settings.getShowTrayIcon());
    setInProgress(true);
    if (!m_paused) {
        m_timer->start(TICK_MILLIS);
    }
    // Part of it is gone: the full disc the tray starts with is not where it stands.
    emit countdownMoved();
    emit taskStarted();
    return true;
}

void TaskModel::initialize() {
    qInfo() << "#";
    m_state.init();

    const int millis = storedIntervalMillis(DEFAULT_INTERVAL_MILLIS);
    qInfo() << "last used millis:" << millis;

    int hours = 0, minutes = 0, seconds = 0;
    Common::millisToHMS(millis, hours, minutes, seconds);
    if (hours == 0 && minutes == 0) {
        minutes = 25;
    }
    setHours(hours);
    setMinutes(minutes);
    setSeconds(seconds);
}

void TaskModel::setTaskToStart(const Models::TaskItem& item) {
    if (m_inProgress) {
        qWarning() << "Cannot set new task. Already in progress.";
        return;
    }

    qInfo() << item.description;
    setTaskDescription(item.description);

    // Before the first start ever there is neither a stored nor a current duration; the prepared
    // one (25 minutes after initialize()) is then kept.
    const int fallback = m_duration > 0 ? m_duration : Common::hmsToMillis(m_hours, m_minutes, m_seconds);
    // A valid stored interval wins over the fallback, so a duration that was set but never started
    // with is replaced here.
    int hours = 0, minutes = 0, seconds = 0;
    Common::millisToHMS(storedIntervalMillis(fallback), hours, minutes, seconds);
    setHours(hours);
    setMinutes(minutes);
    setSeconds(seconds);

    // Stays through the countdown and goes into the record as its id, by which the finished task
    // can be matched to its list item.
    m_todoId = item.id;
    emit todoTaskSet();
}

void TaskModel::sendPendingReminder(int pendingCount) {
    if (pendingCount == 0) {
        qDebug() << "No todo tasks found.";
        return;
    }

    // Index 0 is the choice "Never".
    if (m_settings.getTodoReminderSelectedIndex() > 0) {
        m_notificationService.sendNotification(QObject::tr("%n TODO tasks are pending", nullptr, pendingCount),
                                               QObject::tr("Would you like to start some?"));
    } else {
        qDebug() << "Reminder setting is OFF. Exiting...";
    }
}

QString TaskModel::getVerboseTaskDescription() const {
    const QString description = Common::DescriptionText::tidy(m_taskDescription);
    if (!description.isEmpty()) {
        return description;
    }
    return QObject::tr(kStartedAtText).arg(m_startTime.toString(QStringLiteral("ddd h:mm A")));
}

// The text for the record: unlike the one shown on screen it keeps English and the C locale, so
// what is stored does not change with the user's language.
QString TaskModel::getStoredTaskDescription() const {
    const QString description = Common::DescriptionText::tidy(m_taskDescription);
    if (!description.isEmpty()) {
        return description;
    }
    return QString::fromLatin1(kStartedAtText).arg(QLocale::c().toString(m_startTime, QStringLiteral("ddd h:mm A")));
}

bool TaskModel::getAlmostFinished() const {
    // Only a running countdown can be almost finished; a stopped one keeps its old start.
    if (!m_inProgress) {
        return false;
    }
    const int millisLeft = remainingMillis();
    // Time that has run out, 0 or less, does not count. A paused task with 3 seconds left does,
    // because it is still in progress.
    return 1 <= millisLeft && millisLeft <= 4999;
}

// Like the other setters here, it signals only a real change, so a bound control that writes the
// same value back starts no loop.
void TaskModel::setHours(int value) {
    qInfo() << value;
    if (m_hours != value) {
        m_hours = value;
        emit hoursChanged(value);
    }
}

void TaskModel::setMinutes(int value) {
    qInfo() << value;
    if (m_minutes != value) {
        m_minutes = value;
        emit minutesChanged(value);
    }
}

void TaskModel::setSeconds(int value) {
    qInfo() << value;
    if (m_seconds != value) {
        m_seconds = value;
        emit secondsChanged(value);
    }
}

void TaskModel::setTaskDescription(const QString& value) {
    qInfo() << value;
    if (m_taskDescription != value) {
        m_taskDescription = value;
        emit taskDescriptionChanged(value);
    }
}

void TaskModel::onTimer() {
    // The early tick of a task stopped, cancelled or paused within half a second.
    if (!m_inProgress || m_paused) {
        return;
    }

    // Read once, so that the progress shown, the decision to end and the notification all rest on
    // the same moment.
    const int elapsed = elapsedMillis();
    const int millisLeft = m_duration - elapsed;
    updateProgress(millisLeft);
    emit countdownMoved();

    if (millisLeft < 1 && getOnBreak()) {
        endBreak(true);
    } else if (millisLeft < 1) {
        qDebug() << "time is over";
        // Both notifications take the description now, because finalizeTask() clears it.
        if (m_settings.getOfferBreaks()) {
            m_notificationService.sendActionNotification(
                QObject::tr("Time is up!"), getVerboseTaskDescription(),
                {QLatin1String(BreakCycle::START_BREAK_ACTION), QObject::tr("Start break"),
                 QLatin1String(BreakCycle::SKIP_BREAK_ACTION), QObject::tr("Skip")});
        } else {
            m_notificationService.sendNotification(QObject::tr("Time is up!"), getVerboseTaskDescription());
        }
        // Passing 0 keeps a late tick out of the record: a 25-minute task found over after 26
        // minutes is still recorded with 1500000 ms.
        finalizeTask(0, true);
    } else if (!getOnBreak()) {
        // updateProgress() has just set m_progress to the percentage left, so the difference is
        // the percentage elapsed. Breaks send no such notifications.
        sendProgressNotification(100.0 - m_progress, elapsed);
    }
}

int TaskModel::elapsedMillis() const {
    // The steady clock is immune to daylight-saving and other wall-clock changes and counts
    // suspended time; the bound keeps a very long suspension from overflowing. Paused time,
    // suspended or not, is left out.
    const qint64 now = m_paused ? m_pauseSteadyMillis : m_clock.steadyMillis();
    // Started at 1000 with 20000 ms of finished pauses, a clock at 61000 gives 40000. While paused
    // the mark replaces the clock, so the result stands still.
    const qint64 elapsed = now - m_startSteadyMillis - m_pausedMillis;
    return static_cast<int>(qBound<qint64>(0, elapsed, INT_MAX));
}

// Goes below 0 once the time is over: 60000 less 60400 gives -400. Callers that record or show the
// value have to bound it.
int TaskModel::remainingMillis() const {
    return m_duration - elapsedMillis();
}

void TaskModel::updateProgress(int millisLeft) {
    if (millisLeft <= 0) {
        m_progress = 0;
        millisLeft = 0;
    } else {
        // The percentage left, not done: 900000 of 1500000 ms gives 60.
        m_progress = millisLeft * 100.0 / m_duration;
    }
    m_timeLeft = Common::formatTime(millisLeft);
    emit progressChanged(m_progress);
    emit timeLeftChanged(m_timeLeft);
}

void TaskModel::sendProgressNotification(double elapsedPercent, int elapsedMillis) {
    if (!m_settings.getShowProgressNotifications()) {
        return;
    }

    const int n = m_notificationsCounter;
    // The counter must lie below the number of full quarters passed. At 50 percent that number is
    // 2, so a counter of 0 or 1 lets a notification through and 2 does not.
    if (n >= MAX_PROGRESS_NOTIFICATIONS || n >= static_cast<int>(std::floor(elapsedPercent / 25.0))) {
        return;
    }
    // Counted before the check below, so a silenced notification is used up and does not come back
    // with the next tick.
    m_notificationsCounter = n + 1;

    // Early notifications of short tasks would come too close to the start; the middle one is
    // always sent.
    if (elapsedMillis >= m_notificationThreshold || n == 1) {
        qDebug() << "Notification at" << elapsedMillis << "millis";
        m_notificationService.sendNotification(QObject::tr("%1 have passed").arg(Common::formatTime(elapsedMillis)),
                                               getVerboseTaskDescription());
    } else {
        qInfo() << "Silencing notification on" << elapsedMillis << "millis";
    }
}

void TaskModel::finalizeTask(int millisLeft, bool blink) {
    qInfo() << "#";
    m_timer->stop();
    // Comes before resetTask(), which clears the description and the to-do id that the record
    // needs.
    saveLastTask(millisLeft);
    m_notificationService.endInterval();
    setPaused(false);
    setInProgress(false);
    if (blink) {
        m_notificationService.blinkInTaskbar();
    }
    // Sent once the countdown is no longer in progress, so a listener may call startBreak(). The
    // description and to-do id are still in place at this point.
    emit taskFinished(m_lastTask);
    resetTask();
}

void TaskModel::saveLastTask(int millisLeft) {
    qDebug() << "todo ID:" << m_todoId << "millis left:" << millisLeft;
    auto task = std::make_shared<Models::TaskItem>();
    task->description = getStoredTaskDescription();
    // m_duration includes extensions, so added time that was worked counts as time spent.
    task->timeSpent = m_duration - millisLeft;
    task->startTime = m_startTime;
    task->category = Common::RecordCategory::Today;
    task->id = m_todoId;
    m_lastTask = task;
}

void TaskModel::cancelTask() {
    qInfo() << "#";
    m_timer->stop();
    // The snapshot is taken before setPaused(false) below: after that elapsedMillis() would count
    // the current pause as work, and the paused state would be lost.
    m_cancelled = std::make_unique<CancelledInterval>();
    m_cancelled->startTime = m_startTime;
    m_cancelled->description = m_taskDescription;
    m_cancelled->activeMillis = elapsedMillis();
    m_cancelled->duration = m_duration;
    m_cancelled->todoId = m_todoId;
    m_cancelled->notificationsCounter = m_notificationsCounter;
    m_cancelled->paused = m_paused;
    saveLastTask(0);
    m_notificationService.endInterval();
    m_notificationService.reset();
    setPaused(false);
    setInProgress(false);
    // resetTask() is not called on this path, so the description and the to-do id outlive the
    // cancel.
    emit taskCancelled();
}

void TaskModel::resetTask() {
    m_todoId = -1;
    setTaskDescription(QString());
}

// Accepts 1 to 86399000 ms, which is 23:59:59.
int TaskModel::storedIntervalMillis(int fallback) const {
    // A damaged state file must not prepare an empty, negative or days-long duration.
    return Common::boundedInt(m_state.value(Constants::intervalMillis), 1, Common::hmsToMillis(23, 59, 59), fallback);
}

void TaskModel::setInProgress(bool value) {
    qInfo() << value;
    if (m_inProgress != value) {
        m_inProgress = value;
        emit inProgressChanged(value);
    }
}

void TaskModel::setPaused(bool value) {
    // Cleared ahead of pausedChanged(false), so that listeners do not read a stale reason. When
    // pausing, callers set the reason first.
    if (!value) {
        setPauseReason(QString());
    }
    if (m_paused != value) {
        qInfo() << value;
        m_paused = value;
        emit pausedChanged(value);
    }
}

// Signals on its own as well: when pauseFor() swaps one automatic reason for another, the paused
// state does not change.
void TaskModel::setPauseReason(const QString& value) {
    if (m_pauseReason != value) {
        qInfo() << value;
        m_pauseReason = value;
        emit pauseReasonChanged(value);
    }
}

void TaskModel::setAwayQuestion(const QString& value) {
    if (m_awayQuestion != value) {
        m_awayQuestion = value;
        emit awayQuestionChanged(value);
    }
}

} // namespace Models
