#include "Common/iclock.h"

#include <time.h>

namespace Common {

QDateTime SystemClock::currentDateTime() const {
    return QDateTime::currentDateTime();
}

qint64 SystemClock::steadyMillis() const {
    // CLOCK_BOOTTIME, unlike CLOCK_MONOTONIC, includes the time spent suspended.
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) {
        return QDateTime::currentMSecsSinceEpoch();
    }
    return static_cast<qint64>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

} // namespace Common
