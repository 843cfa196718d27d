#include "QMLExtensions/durations.h"

#include "Common/timehelpers.h"

namespace QMLExtensions {

QString Durations::format(int millis) const {
    return Common::formatDuration(millis);
}

} // namespace QMLExtensions
