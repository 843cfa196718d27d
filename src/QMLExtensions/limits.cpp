/*
 * Registers Limits for QML; the static initialiser makes repeated calls register it only once.
 */
#include "QMLExtensions/limits.h"

#include <QtQml>

namespace QMLExtensions {

void Limits::registerQmlSingleton() {
    static const int type = qmlRegisterSingletonType<Limits>(
        "Kestrova", 1, 0, "Limits", [](QQmlEngine*, QJSEngine*) -> QObject* { return new Limits(); });
    Q_UNUSED(type)
}

} // namespace QMLExtensions
