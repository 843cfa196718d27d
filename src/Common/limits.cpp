#include "Common/limits.h"

#include <QtQml>

namespace Common {

void Limits::registerQmlSingleton() {
    static const int type = qmlRegisterSingletonType<Limits>(
        "Kestrova", 1, 0, "Limits", [](QQmlEngine*, QJSEngine*) -> QObject* { return new Limits(); });
    Q_UNUSED(type)
}

} // namespace Common
