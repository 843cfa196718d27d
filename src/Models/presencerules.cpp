#include "Models/presencerules.h"

#include <QDebug>

namespace Models {

namespace {
const QString kLocked = QStringLiteral("locked");
const QString kSleep = QStringLiteral("sleep");
const QString kIdle = QStringLiteral("idle");

int roundedMinutes(qint64 millis) {
    return static_cast<int>((millis + 30000) / 60000);
}
} // namespace

void PresenceRules::setPhase(Phase phase) {
    m_phase = phase;
    m_reason.clear();
    m_userPaused = false;
    m_awaitingAnswer = false;
}

void PresenceRules::setUserPaused(bool paused) {
    m_userPaused = paused;
    if (!paused) {
        m_reason.clear();
        m_awaitingAnswer = false;
    }
}

PresenceRules::Decision PresenceRules::lock() {
    // Already locked and yet running: the unlock was lost and the task resumed by hand. This lock
    // still pauses.
    m_locked = true;
    // A break goes on while the screen is locked: being away is what a break is for.
    if (m_followLockAndSleep && m_phase == Phase::Task && running()) {
        return pauseFor(kLocked, m_clock.steadyMillis());
    }
    return {};
}

PresenceRules::Decision PresenceRules::unlock() {
    if (!m_locked) {
        return {};
    }
    m_locked = false;
    if (m_reason == kLocked) {
        // Unlocked before the wake: the pause goes on for the sleep and ends with the wake.
        if (m_sleeping) {
            m_reason = kSleep;
            return {};
        }
        return resumeIfFree();
    }
    // Back from idle at the lock screen: ask now that the window can be seen.
    if (m_reason == kIdle && !m_idle && !m_awaitingAnswer) {
        m_awaitingAnswer = true;
        Decision decision;
        decision.action = Decision::Ask;
        decision.awayMillis = m_clock.steadyMillis() - m_pausedSince;
        decision.message = awayQuestion(decision.awayMillis);
        return decision;
    }
    return {};
}

PresenceRules::Decision PresenceRules::sleep() {
    // Asleep already, by what we heard: the wake was lost. A task running since then pauses all the
    // same, and a pause still held goes on from where it began.
    if (m_sleeping) {
        qInfo() << "Going to sleep again without a wake in between";
    }
    m_sleeping = true;
    if (m_followLockAndSleep && m_phase != Phase::None && running()) {
        return pauseFor(kSleep, m_clock.steadyMillis());
    }
    return {};
}

PresenceRules::Decision PresenceRules::wake() {
    if (!m_sleeping) {
        return {};
    }
    m_sleeping = false;
    if (m_reason != kSleep) {
        return {};
    }
    // Woken at the lock screen: the task waits for the user, the pause goes on under its new cause.
    if (m_locked && m_phase == Phase::Task) {
        m_reason = kLocked;
        return {};
    }
    return resumeIfFree();
}

PresenceRules::Decision PresenceRules::idle(qint64 sinceSteadyMillis) {
    if (m_idle) {
        return {};
    }
    m_idle = true;
    if (m_phase == Phase::Task && running()) {
        return pauseFor(kIdle, qMin(sinceSteadyMillis, m_clock.steadyMillis()));
    }
    return {};
}

PresenceRules::Decision PresenceRules::back() {
    if (!m_idle) {
        return {};
    }
    m_idle = false;
    if (m_reason != kIdle || m_awaitingAnswer || m_locked) {
        return {};
    }
    m_awaitingAnswer = true;
    Decision decision;
    decision.action = Decision::Ask;
    decision.awayMillis = m_clock.steadyMillis() - m_pausedSince;
    decision.message = awayQuestion(decision.awayMillis);
    return decision;
}

PresenceRules::Decision PresenceRules::answer(bool keep) {
    if (!m_awaitingAnswer) {
        return {};
    }
    m_awaitingAnswer = false;
    m_reason.clear();
    Decision decision;
    decision.action = Decision::Resume;
    decision.awayMillis = m_clock.steadyMillis() - m_pausedSince;
    decision.keepAwayTime = keep;
    return decision;
}

QString PresenceRules::pauseReason() const {
    return m_userPaused ? QStringLiteral("user") : m_reason;
}

QString PresenceRules::pausedMessage(qint64 awayMillis) {
    const int minutes = roundedMinutes(awayMillis);
    if (minutes < 1) {
        return tr("Paused for less than a minute while you were away");
    }
    return tr("Paused for %n min while you were away", nullptr, minutes);
}

QString PresenceRules::awayQuestion(qint64 awayMillis) {
    return tr("You were away %n min: keep that time / discard it", nullptr, qMax(1, roundedMinutes(awayMillis)));
}

PresenceRules::Decision PresenceRules::pauseFor(const QString& reason, qint64 since) {
    qInfo() << "Pausing:" << reason;
    m_reason = reason;
    m_pausedSince = since;
    Decision decision;
    decision.action = Decision::Pause;
    decision.since = since;
    return decision;
}

PresenceRules::Decision PresenceRules::resumeIfFree() {
    Decision decision;
    decision.action = Decision::Resume;
    decision.awayMillis = qMax<qint64>(0, m_clock.steadyMillis() - m_pausedSince);
    decision.message = pausedMessage(decision.awayMillis);
    qInfo() << "Resuming after" << decision.awayMillis << "ms away, paused for" << m_reason;
    m_reason.clear();
    return decision;
}

} // namespace Models
