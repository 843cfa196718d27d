#pragma once

#include <QMutex>
#include <QWaitCondition>

namespace Helpers {

// A gate that stays open once set until it is reset; waiters block while it is closed.
class ManualResetEvent {
public:
    void set();
    void reset();
    void waitOne();
    // Waits at most the given time; returns whether the event was set.
    bool waitOne(unsigned long milliseconds);
    bool isSet();

private:
    QWaitCondition m_condition;
    QMutex m_mutex;
    bool m_state = false;
};

} // namespace Helpers
