/*
 * Lets a JSON number through only when it is whole and within the bounds, and otherwise returns
 * the caller's fallback.
 */
#include "Common/jsonnumbers.h"

#include <cmath>

namespace Common {

qint64 boundedInteger(const QJsonValue& value, qint64 low, qint64 high, qint64 fallback) {
    constexpr qint64 EXACT_LIMIT = qint64(1) << 53;
    Q_ASSERT(-EXACT_LIMIT <= low && low <= high && high <= EXACT_LIMIT);
    if (!value.isDouble()) {
        return fallback;
    }
    const double number = value.toDouble();
    // Written so that NaN fails too.
    if (!(number >= static_cast<double>(low) && number <= static_cast<double>(high)) || std::trunc(number) != number) {
        return fallback;
    }
    return static_cast<qint64>(number);
}

int boundedInt(const QJsonValue& value, int low, int high, int fallback) {
    // The cast loses nothing, as the result is either the fallback or lies between two ints.
    return static_cast<int>(boundedInteger(value, low, high, fallback));
}

} // namespace Common
