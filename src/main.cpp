#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDebug>
#include <QIcon>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTextStream>
#include <QTranslator>
#include <QUrl>
#include <memory>

#include <iostream>

#include "Common/buildconfig.h"
#include "Common/constants.h"
#include "Common/iclock.h"
#include "Common/logger.h"
#include "Common/staletemporaries.h"
#include "Common/systemenvironment.h"
#include "Control/commandline.h"
#include "Control/controlclient.h"
#include "Control/controlservice.h"
#include "Control/timercontrol.h"
#include "Debug/crashrecovery.h"
#include "Platform/autostart.h"
#include "Platform/cursorblinklimit.h"
#include "Platform/eventsound.h"
#include "Platform/launcherentry.h"
#include "Platform/scenegraphchoice.h"
#include "Platform/terminationsignals.h"
#include "Platform/translation.h"
#include "Services/linuxnotificationservice.h"
#include "Tray/traymenu.h"
#include "kestrovaapp.h"
#include "runguard.h"

namespace {

void initQSettings() {
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setOrganizationDomain(QStringLiteral(KESTROVA_ORGANIZATION_DOMAIN));
    QCoreApplication::setApplicationName(Constants::APPLICATION_NAME);
    QCoreApplication::setApplicationVersion(Constants::APPLICATION_VERSION);
}

QStringList rawArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

const QString kApplicationId = QStringLiteral(KESTROVA_APPLICATION_ID);

} // namespace

int main(int argc, char** argv) {
    // Commands for a running instance, --help and the like never become an instance themselves.
    const Control::CommandLineRequest request = Control::CommandLine::parse(rawArguments(argc, argv));
    if (request.kind != Control::CommandLineRequest::Kind::RunInstance) {
        initQSettings();
        QCoreApplication client(argc, argv);
        QTranslator translator;
        Platform::installTranslation(translator, QLocale());
        QTextStream out(stdout);
        QTextStream err(stderr);
        return Control::ControlClient(QDBusConnection::sessionBus(), kApplicationId).run(request, out, err);
    }

    const QString runGuardName = Common::getRunGuardName();
    Common::RunGuard guard(runGuardName);
    if (!guard.tryToRun()) {
        std::cerr << "Kestrova is already running" << std::endl;
        std::cerr << guard.errorString().toUtf8().constData();
        // What the user meant by starting it again: to see it.
        QCoreApplication client(argc, argv);
        Control::ControlClient(QDBusConnection::sessionBus(), kApplicationId).showRunningInstance();
        return -1;
    }

    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    // Icons drawn for the tray and the window come at the screen's pixel density, not scaled up.
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
    initQSettings();

    // A widgets application: the tray icon falls back to widgets where no StatusNotifierItem host runs.
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(kApplicationId);
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/icon.png")));
    // Hidden in the tray, the program keeps running until it is told to quit.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    Platform::CursorBlinkLimit cursorBlinkLimit;

    Common::SystemEnvironment environment(QCoreApplication::arguments());
    environment.ensureSystemDirectoryExists();

    Debug::initCrashRecovery(environment);
    Common::setupLogging(environment);
    Common::removeStaleSaveTemporaries(environment);
    Platform::SceneGraphChoice::apply();
    Platform::TerminationSignals terminationSignals;

    // Before the first model exists: their texts are translated when they are made.
    QTranslator translator;
    if (Platform::installTranslation(translator, QLocale())) {
        qInfo() << "Translation" << translator.language() << "for" << QLocale().uiLanguages();
    } else {
        qInfo() << "No translation for" << QLocale().uiLanguages();
    }

    auto notificationService = std::make_unique<Services::LinuxNotificationService>();
    Services::setTrayIcons(*notificationService);
    const bool trayAvailable = notificationService->isTrayAvailable();

    KestrovaApp kestrovaApp(environment, *notificationService);
    kestrovaApp.initialize();
    kestrovaApp.setTrayAvailable(trayAvailable);
    Models::SettingsModel& settings = kestrovaApp.getSettings();

    Common::SystemClock clock;
    Control::TimerControl timerControl(kestrovaApp.getTaskModel(), clock);

    QQmlApplicationEngine engine;
    kestrovaApp.setupUI(engine.rootContext());
    if (request.startMinimized && trayAvailable) {
        engine.setInitialProperties({{QStringLiteral("visible"), false}});
    }
    engine.load(QUrl(QStringLiteral("qrc:/main.qml"), QUrl::TolerantMode));
    if (engine.rootObjects().isEmpty()) {
        return -1;
    }
    qDebug() << "Loaded main view";

    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    kestrovaApp.setupWindow(window);
    notificationService->setWindow(window);

    QObject::connect(&terminationSignals, &Platform::TerminationSignals::terminationRequested, &kestrovaApp,
                     &KestrovaApp::quit);

    Tray::TrayMenu trayMenu(timerControl);
    notificationService->setContextMenu(trayMenu.menu());
    notificationService->setToolTip(trayMenu.toolTip());
    QObject::connect(&trayMenu, &Tray::TrayMenu::toolTipChanged, notificationService.get(),
                     &Services::TrayNotificationService::setToolTip);
    QObject::connect(&trayMenu, &Tray::TrayMenu::showWindowRequested, notificationService.get(),
                     &Services::LinuxNotificationService::raiseWindow);
    QObject::connect(&trayMenu, &Tray::TrayMenu::quitRequested, &kestrovaApp, &KestrovaApp::quit);
    if (window != nullptr) {
        QObject::connect(&trayMenu, &Tray::TrayMenu::hideWindowRequested, window, &QWindow::hide);
        QObject::connect(window, &QWindow::visibleChanged, &trayMenu, &Tray::TrayMenu::setWindowVisible);
        trayMenu.setWindowVisible(window->isVisible());
    }

    QDBusConnection bus = QDBusConnection::sessionBus();
    Control::ControlService controlService(
        timerControl, [&notificationService]() { notificationService->raiseWindow(); },
        [&kestrovaApp]() { kestrovaApp.quit(); });
    controlService.publish(bus, kApplicationId);

    Platform::LauncherEntry launcherEntry(bus, kApplicationId);
    Platform::followTimer(launcherEntry, timerControl, settings);
    Platform::EventSound sound;
    QObject::connect(notificationService.get(), &Services::LinuxNotificationService::attentionRequested, &launcherEntry,
                     [&]() {
                         launcherEntry.setUrgent(true);
                         if (settings.getPlaySound()) {
                             sound.play("alarm-clock-elapsed", QObject::tr("Time is up!"));
                         }
                     });
    if (window != nullptr) {
        QObject::connect(window, &QWindow::activeChanged, &launcherEntry, [&launcherEntry, window]() {
            if (window->isActive()) {
                launcherEntry.setUrgent(false);
            }
        });
    }

    // The in-memory mode leaves the user's files alone, the autostart entry included.
    Platform::Autostart autostart(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                                  kApplicationId, QCoreApplication::applicationFilePath());
    if (!environment.getIsInMemoryOnly()) {
        // Refreshed when on, so that it names this program; removed only when the user turns it off,
        // never because another data directory's settings say off.
        if (settings.getStartAtLogin()) {
            autostart.apply(true);
        }
        QObject::connect(&settings, &Models::SettingsModel::startAtLoginChanged, &settings,
                         [&autostart](bool enabled) { autostart.apply(enabled); });
    }

    notificationService->showTrayIcon();

    return app.exec();
}
