#pragma once

#include <QCoreApplication>
#include <QString>

#include "Common/iclock.h"

namespace Models {

// Decides what the timer does while nobody is at the computer: a locked screen or a sleeping machine
// pauses a running task and the unlock or wake resumes it; an idle user is asked on return whether
// the time away counts. Lock and sleep overlap in any order: our pause lasts while either holds, goes
// by the one that holds, and ends with the last of them; a lock or sleep heard twice (the unlock or
// wake between was lost) pauses again what runs. Holds no timer of its own: it is told the phase and
// the user's own pauses and answers each event with what to do. Times are steady-clock milliseconds,
// never the wall clock, so a clock change while away does not change the time away.
class PresenceRules {
    Q_DECLARE_TR_FUNCTIONS(PresenceRules)
public:
    enum class Phase { None, Task, Break };

    struct Decision {
        enum Action {
            Nothing,
            Pause,  // pause the running phase as from `since`
            Resume, // resume it; `keepAwayTime` counts the pause as active time
            Ask,    // keep the pause and ask whether the time away counts
        };
        Action action = Nothing;
        qint64 since = 0;      // steady milliseconds: where a pause begins
        qint64 awayMillis = 0; // for Resume and Ask: how long the user was away
        bool keepAwayTime = false;
        QString message; // shown to the user; empty for none
    };

    explicit PresenceRules(const Common::IClock& clock) : m_clock(clock) {}

    // A task or break started (or ended: None). A new phase forgets the pause of the last one.
    void setPhase(Phase phase);
    // The user paused or resumed by hand. A resume by hand ends a pause of ours, and answers an open
    // question as "discard".
    void setUserPaused(bool paused);
    void setFollowLockAndSleep(bool follow) { m_followLockAndSleep = follow; }

    Decision lock();
    Decision unlock();
    Decision sleep();
    Decision wake();
    // No input since `sinceSteadyMillis`.
    Decision idle(qint64 sinceSteadyMillis);
    // Input again after idle().
    Decision back();
    // The answer to Ask: keep the time away as focus, or resume from where the idle time began.
    Decision answer(bool keep);

    // "user", "locked", "sleep", "idle", or empty while the phase runs.
    QString pauseReason() const;
    bool paused() const { return m_userPaused || !m_reason.isEmpty(); }
    bool locked() const { return m_locked; }
    bool sleeping() const { return m_sleeping; }

    static QString pausedMessage(qint64 awayMillis);
    static QString awayQuestion(qint64 awayMillis);

private:
    Decision pauseFor(const QString& reason, qint64 since);
    Decision resumeIfFree();
    bool running() const { return m_phase != Phase::None && !paused(); }

    const Common::IClock& m_clock;
    Phase m_phase = Phase::None;
    QString m_reason;         // why we paused; empty when we did not
    qint64 m_pausedSince = 0; // steady milliseconds
    bool m_userPaused = false;
    bool m_followLockAndSleep = true;
    bool m_locked = false;
    bool m_sleeping = false;
    bool m_idle = false;
    bool m_awaitingAnswer = false;
};

} // namespace Models
