#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QUrl>

#include "Common/constants.h"
#include "Common/systemenvironment.h"
#include "buildconfig.h"

namespace {

void initQSettings() {
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setOrganizationDomain(QStringLiteral(KESTROVA_ORGANIZATION_DOMAIN));
    QCoreApplication::setApplicationName(Constants::APPLICATION_NAME);
    QCoreApplication::setApplicationVersion(Constants::APPLICATION_VERSION);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    initQSettings();

    // A widgets application: the tray icon falls back to widgets where no StatusNotifierItem host runs.
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(KESTROVA_APPLICATION_ID));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/icon.png")));

    Common::SystemEnvironment environment(QCoreApplication::arguments());
    environment.ensureSystemDirectoryExists();

    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/main.qml"), QUrl::TolerantMode));
    if (engine.rootObjects().isEmpty()) {
        return -1;
    }
    qDebug() << "Loaded main view";

    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    Q_UNUSED(window)

    return app.exec();
}
