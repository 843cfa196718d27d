#pragma once

#include <QDebug>
#include <QTimerEvent>
#include <Qt>

namespace Common {

// Coalesces bursts of changes into one delayed action (in practice one file write). The host is a
// QObject that supplies the Qt timer and the action through the hooks below and forwards its
// timerEvent to onQtTimer(). The action runs one delay after the last change, or one delay after
// the maximum number of postponements, whichever comes first.
class DelayedActionEntity {
public:
    DelayedActionEntity(int delayMillis, int maxPostponements)
        : m_postponementCount(0), m_timerId(-1), m_maxPostponements(maxPostponements), m_delayMillis(delayMillis) {}

    virtual void justChanged() {
        if (m_postponementCount < m_maxPostponements) {
            if (m_timerId != -1) {
                doKillTimer(m_timerId);
                qDebug() << "killed timer" << m_timerId;
            }
            m_timerId = doStartTimer(m_delayMillis, Qt::VeryCoarseTimer);
            qDebug() << "started timer" << m_timerId;
            m_postponementCount++;
        } else {
            qInfo() << "Maximum backup delays occured, forcing backup";
        }
    }

    // True while a change waits for its action.
    bool hasPendingAction() const { return m_timerId != -1; }

    // For a host that has just run the action itself: the waiting one would only repeat it.
    void dropPendingAction() {
        if (m_timerId != -1) {
            doKillTimer(m_timerId);
            m_timerId = -1;
        }
        m_postponementCount = 0;
    }

protected:
    virtual void doKillTimer(int timerId) = 0;
    virtual int doStartTimer(int interval, Qt::TimerType type) = 0;
    virtual void doOnTimer() = 0;
    virtual void callBaseTimer(QTimerEvent* event) = 0;

    void onQtTimer(QTimerEvent* event) {
        if (event == nullptr) {
            return;
        }
        const int eventTimerId = event->timerId();
        qDebug() << "timer" << eventTimerId;
        if (eventTimerId == m_timerId) {
            m_postponementCount = 0;
            m_timerId = -1;
            doOnTimer();
            // Qt timers repeat; this one was meant to fire once.
            doKillTimer(eventTimerId);
        } else {
            callBaseTimer(event);
        }
    }

private:
    int m_postponementCount;
    int m_timerId;
    int m_maxPostponements;
    int m_delayMillis;
};

} // namespace Common
