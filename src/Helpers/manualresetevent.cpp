/*
 * Implements the gate with one flag, guarded by the mutex, and a condition that set() signals to
 * all waiters.
 */
#include "Helpers/manualresetevent.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

namespace Helpers {

void ManualResetEvent::set() {
    QMutexLocker lock(&m_mutex);
    if (m_state) {
        return;
    }
    m_state = true;
    m_condition.wakeAll();
}

void ManualResetEvent::reset() {
    QMutexLocker lock(&m_mutex);
    m_state = false;
}

void ManualResetEvent::waitOne() {
    QMutexLocker lock(&m_mutex);
    // Checked again after each wake-up: the wake-up may be spurious, or reset() may have closed
    // the gate first.
    while (!m_state) {
        m_condition.wait(&m_mutex);
    }
}

bool ManualResetEvent::waitOne(unsigned long milliseconds) {
    QDeadlineTimer deadline(static_cast<qint64>(milliseconds));
    QMutexLocker lock(&m_mutex);
    while (!m_state) {
        // The deadline is a fixed point in time, so repeated wake-ups do not lengthen the wait.
        if (!m_condition.wait(&m_mutex, deadline)) {
            return m_state;
        }
    }
    return true;
}

bool ManualResetEvent::isSet() {
    QMutexLocker lock(&m_mutex);
    return m_state;
}

} // namespace Helpers
