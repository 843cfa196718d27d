/*
 * Hands QML the shared duration formatting through a singleton object.
 */
#include "Common/durations.h"

#include <QtQml>

#include "Common/timehelpers.h"

namespace Common {

QString Durations::format(int millis) const {
    return Common::formatDuration(millis);
}

void Durations::registerQmlSingleton() {
    // A static local is initialised once, so later calls do not register again.
    static const int type = qmlRegisterSingletonType<Durations>(
        "Kestrova", 1, 0, "Durations", [](QQmlEngine*, QJSEngine*) -> QObject* { return new Durations(); });
    Q_UNUSED(type)
}

} // namespace Common
