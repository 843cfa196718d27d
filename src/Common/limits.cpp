/*
 * Checks descriptions and offers the task bounds to QML as a singleton.
 */
#include "Common/limits.h"

#include <QtQml>

#include "Common/descriptiontext.h"

namespace Common {

QString Limits::descriptionError(const QString& description) const {
    return DescriptionText::check(description);
}

void Limits::registerQmlSingleton() {
    // The static registers the type on the first call only.
    static const int type = qmlRegisterSingletonType<Limits>(
        "Kestrova", 1, 0, "Limits", [](QQmlEngine*, QJSEngine*) -> QObject* { return new Limits(); });
    Q_UNUSED(type)
}

} // namespace Common
