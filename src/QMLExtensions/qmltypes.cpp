/*
 * Makes the C++ types known to QML and the meta-type system, once per process. The guard is a
 * plain flag without locking, so calls must not overlap.
 */
#include "QMLExtensions/qmltypes.h"

#include <QMetaType>
#include <QtQml>

#include "Common/recordcategory.h"
#include "QMLExtensions/radialbar.h"
#include "QMLExtensions/triangleelement.h"

namespace QMLExtensions {

void registerQmlTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;

    qRegisterMetaType<Common::RecordCategory::CategoryID>("CategoryID");
    qmlRegisterType<RadialBar>("Kestrova", 1, 0, "RadialBar");
    qmlRegisterType<TriangleElement>("Kestrova", 1, 0, "TriangleElement");
    // QML can refer to UICategory but gets the given message when it tries to create one.
    qmlRegisterUncreatableType<Common::RecordCategory>("Kestrova", 1, 0, "UICategory",
                                                       QStringLiteral("Cannot create UICategory in Qml"));
}

} // namespace QMLExtensions
