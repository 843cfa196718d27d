/*
 * Pauses and resumes the task as the user leaves and comes back, going by lock, sleep and missing
 * input. Each event goes to m_rules, whose Decision apply() then carries out on the task model,
 * with a notification where there is a message. Signals from the task model flow the other way and
 * keep the rules informed of the phase and of pauses by hand. The sources of presence are made and
 * connected only in start(); until then just the task and the settings are followed.
 */
#include "Platform/presencewatch.h"

#include <QDebug>

#include "Control/timercontrol.h"
#include "Models/settingsmodel.h"
#include "Models/taskmodel.h"
#include "Platform/idlepresence.h"
#include "Platform/logindpresence.h"
#include "Platform/screensaverpresence.h"
#include "Services/inotificationservice.h"

namespace Platform {

using Decision = Models::PresenceRules::Decision;

PresenceWatch::PresenceWatch(Models::TaskModel& taskModel, Control::TimerControl& control,
                             Models::SettingsModel& settings, Services::INotificationService& notifications,
                             Common::IClock& clock, QObject* parent)
    : QObject(parent),
      m_taskModel(taskModel),
      m_control(control),
      m_settings(settings),
      m_notifications(notifications),
      m_clock(clock),
      m_rules(clock) {
    // Set once by hand, as the signal below reports only later changes.
    m_rules.setFollowLockAndSleep(m_settings.getPauseWhileAway());
    connect(&m_settings, &Models::SettingsModel::pauseWhileAwayChanged, this,
            [this](bool follow) { m_rules.setFollowLockAndSleep(follow); });

    connect(&m_taskModel, &Models::TaskModel::taskStarted, this, &PresenceWatch::syncPhase);
    connect(&m_taskModel, &Models::TaskModel::inProgressChanged, this, &PresenceWatch::syncPhase);
    connect(&m_taskModel, &Models::TaskModel::pauseReasonChanged, this, [this](const QString& reason) {
        // A pause made by apply() carries the reason given by m_rules; only "user" marks one made
        // by hand.
        if (reason == QLatin1String("user")) {
            m_rules.setUserPaused(true);
        }
    });
    // A resume by hand ends a pause of ours, and answers the away question as "discard": the idle
    // pause began where the idle time did.
    connect(&m_taskModel, &Models::TaskModel::pausedChanged, this, [this](bool paused) {
        // m_applying is set while apply() works, so a resume that the rules decided on is not
        // mistaken for one by hand.
        if (!paused && !m_applying) {
            m_rules.setUserPaused(false);
            m_taskModel.setAwayQuestion(QString());
            m_answerTimeout.stop();
        }
    });
    connect(&m_taskModel, &Models::TaskModel::awayAnswered, this, &PresenceWatch::answer);

    // Unanswered until the task would have ended: the question goes, the task stays paused.
    m_answerTimeout.setSingleShot(true);
    connect(&m_answerTimeout, &QTimer::timeout, this, [this]() {
        qInfo() << "The away question went unanswered; the task stays paused";
        m_taskModel.setAwayQuestion(QString());
    });
}

PresenceWatch::~PresenceWatch() = default;

void PresenceWatch::start(const QDBusConnection& systemBus, const QDBusConnection& sessionBus) {
    m_logind = std::make_unique<LogindPresence>(systemBus);
    const bool logind = m_logind->start();
    if (logind) {
        // A lock goes to the rules even when they think the screen locked: the unlock may have been lost.
        connect(m_logind.get(), &LogindPresence::lockedChanged, this, [this](bool locked) {
            if (locked) {
                setLocked(true);
            } else {
                // An unlock goes through the combined state, so it takes effect only if no source
                // still reports a lock.
                updateLock();
            }
        });
        connect(m_logind.get(), &LogindPresence::sleepingChanged, this, &PresenceWatch::setSleeping);
    }
    bool screenSaver = false;
    // The screen saver is asked only where logind cannot tell the lock, for want of logind or of a
    // session.
    if (!logind || !m_logind->hasSession()) {
        m_screenSaver = std::make_unique<ScreenSaverPresence>(sessionBus);
        screenSaver = m_screenSaver->start();
        if (screenSaver) {
            connect(m_screenSaver.get(), &ScreenSaverPresence::activeChanged, this, &PresenceWatch::updateLock);
        }
    }
    m_settings.setLockAndSleepAvailable(logind || screenSaver);
    // A session locked before now was read inside the sources' start(), before their signals were
    // connected, so its state is fetched here.
    updateLock();

    m_idle = std::make_unique<IdlePresence>(m_clock);
    m_settings.setIdleAvailable(m_idle->isSupported());
    if (!m_idle->isSupported()) {
        qInfo() << "No idle time on this display: no pause for being away from keyboard and mouse";
    }
    // Connected before the timeout is set, so that no signal of the watch it begins is missed.
    connect(m_idle.get(), &IdlePresence::idle, this, &PresenceWatch::setIdle);
    connect(m_idle.get(), &IdlePresence::back, this, &PresenceWatch::setBack);
    m_idle->setTimeoutMinutes(m_settings.getPauseWhenIdleMinutes());
    connect(&m_settings, &Models::SettingsModel::pauseWhenIdleMinutesChanged, m_idle.get(),
            &IdlePresence::setTimeoutMinutes);
}

void PresenceWatch::setBreakRunning(bool running) {
    m_breakRunning = running;
    syncPhase();
}

void PresenceWatch::setLocked(bool locked) {
    apply(locked ? m_rules.lock() : m_rules.unlock());
}

void PresenceWatch::setSleeping(bool sleeping) {
    // Announced before the rules act, so receivers can catch up before the task is resumed.
    if (!sleeping) {
        emit waking();
    }
    apply(sleeping ? m_rules.sleep() : m_rules.wake());
    // The wall clock moved on while the countdown slept: panels count down from a fresh end.
    m_control.announceAgain();
}

// The time passed on is when input stopped: with a timeout of 5 minutes, the signal comes about 5
// minutes after it.
void PresenceWatch::setIdle(qint64 sinceSteadyMillis) {
    apply(m_rules.idle(sinceSteadyMillis));
}

void PresenceWatch::setBack() {
    apply(m_rules.back());
}

void PresenceWatch::updateLock() {
    // Either source is enough for a lock. Both pointers are null until start() makes the objects,
    // and the screen saver's may stay so.
    const bool locked = (m_logind && m_logind->isLocked()) || (m_screenSaver && m_screenSaver->isActive());
    // The rules hear only of a change here, however many sources report the same state.
    if (locked != m_rules.locked()) {
        setLocked(locked);
    }
}

void PresenceWatch::syncPhase() {
    using Phase = Models::PresenceRules::Phase;
    // A break counts only while a task is in progress; without one the phase is None even if
    // m_breakRunning is set.
    const Phase phase = !m_taskModel.getInProgress() ? Phase::None : m_breakRunning ? Phase::Break : Phase::Task;
    m_rules.setPhase(phase);
    if (m_taskModel.getPaused()) {
        m_rules.setUserPaused(true);
    }
    // An open question belongs to the phase before, so it goes together with its time limit.
    m_taskModel.setAwayQuestion(QString());
    m_answerTimeout.stop();
}

void PresenceWatch::answer(bool keep) {
    // Stopped first, so an old time limit cannot take away a question that this answer may lead
    // to.
    m_answerTimeout.stop();
    m_taskModel.setAwayQuestion(QString());
    apply(m_rules.answer(keep));
}

void PresenceWatch::apply(const Decision& decision) {
    // resume() can emit pausedChanged before it returns; the handler in the constructor reads this
    // flag to know whose resume it is.
    m_applying = true;
    switch (decision.action) {
    case Decision::Nothing:
        // The cause of a pause of ours may have changed (asleep, then woken at the lock screen).
        if (m_taskModel.getPaused() && !m_rules.pauseReason().isEmpty()) {
            m_taskModel.pauseFor(m_rules.pauseReason(), 0);
        }
        break;
    case Decision::Pause:
        m_taskModel.pauseFor(m_rules.pauseReason(), decision.since);
        break;
    case Decision::Resume:
        // Two ways to resume: the rules say whether the time away is kept.
        if (decision.keepAwayTime) {
            m_taskModel.resumeKeepingPause();
        } else {
            m_taskModel.resume();
        }
        break;
    case Decision::Ask:
        qInfo() << "Asking whether the" << decision.awayMillis << "ms away count";
        m_taskModel.setAwayQuestion(decision.message);
        // With 90000 ms left the question stands for 90 seconds. The lower bound of 1 keeps a
        // remainder of 0 or less from giving the timer an invalid interval.
        m_answerTimeout.start(qMax(1, m_taskModel.getRemainingMillis()));
        break;
    }
    // Cleared before the user is told, so a resume set off by a receiver of messageShown counts as
    // one by hand.
    m_applying = false;
    // Any action can carry a message; for Ask the same text is both the question and the
    // notification.
    if (!decision.message.isEmpty()) {
        qInfo() << "Telling the user:" << decision.message;
        m_notifications.sendNotification(decision.message, m_taskModel.getVerboseTaskDescription());
        emit messageShown(decision.message);
    }
}

void followPhase(PresenceWatch& watch, const Models::TaskModel& taskModel) {
    // Brings the watch up to date at once, since phaseChanged tells only of later changes.
    watch.setBreakRunning(taskModel.getOnBreak());
    QObject::connect(&taskModel, &Models::TaskModel::phaseChanged, &watch,
                     [&watch, &taskModel]() { watch.setBreakRunning(taskModel.getOnBreak()); });
}

} // namespace Platform
