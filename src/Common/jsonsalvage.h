#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QString>

namespace Common {

// The flat JSON objects holding `requiredKey` that still parse in a damaged file, in file order.
// One bad byte costs at most the object it sits in: after an object that does not parse, the
// search starts again at the next brace. Objects longer than `maxObjectBytes` are not looked for.
QJsonArray salvageObjects(const QByteArray& bytes, const QString& requiredKey, int maxObjectBytes = 64 * 1024);

} // namespace Common
