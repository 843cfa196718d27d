#pragma once

#include <QJsonValue>
#include <QtGlobal>

namespace Common {

// A whole number read from a file, within [low, high]; `fallback` for anything else: another type,
// a fraction, a number out of the range. The range is checked on the double before it is converted,
// so that values such as 1e308 never reach a conversion whose result is undefined. `low` and `high`
// lie within ±2^53, where every whole number is exactly a double.
qint64 boundedInteger(const QJsonValue& value, qint64 low, qint64 high, qint64 fallback);
int boundedInt(const QJsonValue& value, int low, int high, int fallback);

} // namespace Common
