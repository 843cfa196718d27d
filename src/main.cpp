#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QIcon>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QTranslator>
#include <QUrl>
#include <memory>

#include <iostream>

#include "Common/constants.h"
#include "Common/logger.h"
#include "Common/systemenvironment.h"
#include "Debug/crashrecovery.h"
#include "Desktop/translation.h"
#include "Services/linuxnotificationservice.h"
#include "buildconfig.h"
#include "kestrovaapp.h"
#include "runguard.h"

namespace {

void initQSettings() {
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setOrganizationDomain(QStringLiteral(KESTROVA_ORGANIZATION_DOMAIN));
    QCoreApplication::setApplicationName(Constants::APPLICATION_NAME);
    QCoreApplication::setApplicationVersion(Constants::APPLICATION_VERSION);
}

} // namespace

int main(int argc, char** argv) {
    const QString runGuardName = Common::getRunGuardName();
    Common::RunGuard guard(runGuardName);
    if (!guard.tryToRun()) {
        std::cerr << "Kestrova is already running" << std::endl;
        std::cerr << guard.errorString().toUtf8().constData();
        return -1;
    }

    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    // Icons drawn for the tray and the window come at the screen's pixel density, not scaled up.
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
    initQSettings();

    // A widgets application: the tray icon falls back to widgets where no StatusNotifierItem host runs.
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(KESTROVA_APPLICATION_ID));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/icon.png")));

    Common::SystemEnvironment environment(QCoreApplication::arguments());
    environment.ensureSystemDirectoryExists();

    Debug::initCrashRecovery(environment);
    Common::setupLogging(environment);

    // Before the first model exists: their texts are translated when they are made.
    QTranslator translator;
    Desktop::installTranslation(translator, QLocale());

    auto notificationService = std::make_unique<Services::LinuxNotificationService>();
    Services::setTrayIcons(*notificationService);

    KestrovaApp kestrovaApp(environment, *notificationService);
    kestrovaApp.initialize();

    QQmlApplicationEngine engine;
    kestrovaApp.setupUI(engine.rootContext());
    engine.load(QUrl(QStringLiteral("qrc:/main.qml"), QUrl::TolerantMode));
    if (engine.rootObjects().isEmpty()) {
        return -1;
    }
    qDebug() << "Loaded main view";

    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    kestrovaApp.setupWindow(window);
    notificationService->setWindow(window);

    notificationService->showTrayIcon();

    return app.exec();
}
