/*
 * Builds the program from its parts and wires them together. The constructor brings up the
 * environment, the process-wide setup, the models and the desktop services in member order.
 * start() then loads the QML window and, only when there is one, connects the tray, the control
 * service, the launcher entry and the presence watch to the application through Qt signals.
 * prepareProcess() has to run before the application object exists, desktopSeams() after it, since
 * that one asks the object for its arguments and path.
 */
#include "program.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QQmlContext>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QUrl>

#include "Common/buildconfig.h"
#include "Common/constants.h"
#include "Common/datafile.h"
#include "Common/logger.h"
#include "Common/staletemporaries.h"
#include "Common/testhooks.h"
#include "Control/applicationadaptor.h"
#include "Control/commandline.h"
#include "Debug/crashrecovery.h"
#include "Platform/scenegraphchoice.h"
#include "Platform/translation.h"
#include "Tray/trayprogress.h"

void Program::prepareProcess() {
    // Qt looks at this attribute while the application object is being constructed, so setting it
    // later has no effect.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    // Icons drawn for the tray and the window come at the screen's pixel density, not scaled up.
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
    // With no organization name, the application folders of QStandardPaths carry the application
    // name alone, without an organization's folder above it.
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setOrganizationDomain(QStringLiteral(KESTROVA_ORGANIZATION_DOMAIN));
    QCoreApplication::setApplicationName(Constants::APPLICATION_NAME);
    QCoreApplication::setApplicationVersion(Constants::APPLICATION_VERSION);
}

Program::Seams Program::desktopSeams(const QString& applicationId, bool startHidden, const QStringList& arguments) {
    Seams seams;
    // What the application object still reports comes first, then the entries of the whole command
    // line from index qtArgumentCount() on. With a count of 3 out of 5 entries, entries 3 and 4
    // are appended.
    seams.arguments = QCoreApplication::arguments() + arguments.mid(Control::CommandLine::qtArgumentCount(arguments));
    seams.applicationId = applicationId;
    // A bus that cannot be reached gives an unconnected object here, not an error.
    seams.bus = QDBusConnection::sessionBus();
    seams.systemBus = QDBusConnection::systemBus();
    seams.configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    seams.programPath = QCoreApplication::applicationFilePath();
    seams.startHidden = startHidden;
    seams.apiBaseUrl = QStringLiteral(KESTROVA_API_BASE_URL);
    return seams;
}

// The translator is declared before m_process in Program, so it is already constructed when it
// arrives here, and it is destroyed only after the models in m_app.
Program::ProcessSetup::ProcessSetup(Common::SystemEnvironment& environment, QTranslator& translator, bool ownProcess) {
    environment.ensureSystemDirectoryExists();
    if (ownProcess) {
        Debug::initCrashRecovery(environment);
        Common::setupLogging(environment);
        Common::removeStaleSaveTemporaries(environment);
        Platform::SceneGraphChoice::apply();
        // Stays null in a process that is not the program's own, so connectDesktop() tests the
        // pointer before it connects the signal.
        terminationSignals = std::make_unique<Platform::TerminationSignals>();
    }
    // Before the first model exists: their texts are translated when they are made.
    if (Platform::installTranslation(translator, QLocale())) {
        qInfo() << "Translation" << translator.language() << "for" << QLocale().uiLanguages();
    } else {
        qInfo() << "No translation for" << QLocale().uiLanguages();
    }
}

// Initializers run in the order the members are declared in the class, and later ones need earlier
// ones: m_app takes the environment, the notification service and the clock, while the tray menu,
// the control service and the presence watch take objects out of m_app. Moving a member in the
// header changes that order. Without a clock in the seams the program owns a SystemClock and
// m_clock refers to it; with one, m_systemClock stays null and the caller's clock must outlive the
// Program.
Program::Program(const Seams& seams)
    : m_seams(seams),
      m_environment(seams.arguments),
      m_process(m_environment, m_translator, seams.ownProcess),
      m_systemClock(seams.clock == nullptr ? std::make_unique<Common::SystemClock>() : nullptr),
      m_clock(seams.clock == nullptr ? *m_systemClock : *seams.clock),
      m_notificationService(seams.bus),
      m_app(m_environment, m_notificationService, m_clock, seams.bus, seams.apiBaseUrl),
      m_trayMenu(m_app.getTimerControl()),
      m_controlService(m_app.getTimerControl()),
      m_launcherEntry(seams.bus, seams.applicationId),
      m_autostart(seams.configHome, seams.applicationId, seams.programPath),
      m_presence(m_app.getTaskModel(), m_app.getTimerControl(), m_app.getSettings(), m_notificationService, m_clock) {
    // The desktop uses this name to match the window to its desktop entry, so it is set before
    // there is a window.
    QGuiApplication::setDesktopFileName(seams.applicationId);
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/icon.png")));
    // Hidden in the tray, the program keeps running until it is told to quit.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    Tray::setTrayIcons(m_notificationService);
    Tray::followTimer(m_notificationService, m_app.getTimerControl());
    // Told before the models load, so that a file they keep aside is shown once the desktop is there.
    Common::DataFile::setDamagedListener([this](const Common::DataFile::Damaged& damaged) {
        // Queued even within one thread: a file found damaged during initialize() below is shown
        // only once the event loop runs. The lambda holds its own copy of damaged, since the
        // reference need not last that long, and with this as context the call is dropped when the
        // Program is gone.
        QMetaObject::invokeMethod(
            this, [this, damaged]() { showDamagedFile(damaged); }, Qt::QueuedConnection);
    });
    m_app.initialize();
    // Passes on the state as it is now; connectDesktop() connects the signal for later changes.
    m_app.setTrayAvailable(m_notificationService.isTrayAvailable());
}

void Program::showDamagedFile(const Common::DataFile::Damaged& damaged) {
    const QString name = QFileInfo(damaged.path).fileName();
    // An empty copyPath means that no copy was kept. The two-argument arg() fills both places in
    // one pass, so a file name that itself contains "%2" stays as it is.
    const QString text = damaged.copyPath.isEmpty()
                             ? tr("%1 could not be read and was left as it is. Kestrova started without it.").arg(name)
                             : tr("%1 could not be read. Kestrova saved what it could and kept the file as %2.")
                                   .arg(name, QFileInfo(damaged.copyPath).fileName());
    m_notificationService.sendNotification(QString::fromLatin1(Constants::APPLICATION_NAME), text);
}

// Members go in reverse: the window before the models it shows.
Program::~Program() {
    // The listener holds this but is stored outside the object, so it is taken off before the
    // members go.
    Common::DataFile::setDamagedListener(nullptr);
}

bool Program::start() {
    if (m_seams.startHidden && m_notificationService.isTrayAvailable()) {
        // Initial properties reach the root object while it is being created, so they must be set
        // before the load. Hiding the window afterwards could let it flash up first.
        m_engine.setInitialProperties({{QStringLiteral("visible"), false}});
    }
    m_window = loadWindow(m_engine);
    // On failure nothing has been connected yet, no icon is put up and the control service is not
    // published.
    if (m_window == nullptr) {
        return false;
    }
    m_notificationService.setWindow(m_window);

    // Comes before the icon is shown, so that the icon appears with its menu, its tool tip and its
    // receivers in place.
    connectDesktop();
    m_notificationService.showTrayIcon();
    return true;
}

QQuickWindow* Program::loadWindow(QQmlApplicationEngine& engine) {
    // The QML's bindings are evaluated during load(), so the context has to be filled before it.
    m_app.setupUI(engine.rootContext());
    engine.load(QUrl(QStringLiteral("qrc:/main.qml"), QUrl::TolerantMode));
    // A file from the resources is loaded synchronously, and an error in the QML shows here as an
    // empty list.
    if (engine.rootObjects().isEmpty()) {
        return nullptr;
    }
    qDebug() << "Loaded main view";
    // The cast gives null when the first root object is no window, and start() treats that like a
    // failed load.
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    m_app.setupWindow(window);
    return window;
}

// Where a value is followed, its present state is set by hand beside the connect, because a change
// signal tells only of later changes. A second call would double the connections and with them
// each reaction.
void Program::connectDesktop() {
    if (m_process.terminationSignals) {
        connect(m_process.terminationSignals.get(), &Platform::TerminationSignals::terminationRequested, &m_app,
                &KestrovaApp::quit);
    }

    Models::SettingsModel& settings = m_app.getSettings();
    m_trayMenu.setBreaksOffered(settings.getOfferBreaks());
    connect(&settings, &Models::SettingsModel::offerBreaksChanged, &m_trayMenu, &Tray::TrayMenu::setBreaksOffered);
    History::DailyGoal& goal = m_app.getDailyGoal();
    m_trayMenu.setToolTipExtra(goal.getSummary());
    // With the tray menu as context the connection ends with it, and the menu is destroyed before
    // m_app.
    connect(&goal, &History::DailyGoal::changed, &m_trayMenu,
            [this, &goal]() { m_trayMenu.setToolTipExtra(goal.getSummary()); });
    m_notificationService.setContextMenu(m_trayMenu.menu());
    m_notificationService.setToolTip(m_trayMenu.toolTip());
    connect(&m_trayMenu, &Tray::TrayMenu::toolTipChanged, &m_notificationService,
            &Tray::TrayNotificationService::setToolTip);
    connect(&m_trayMenu, &Tray::TrayMenu::showWindowRequested, &m_notificationService,
            &Tray::LinuxNotificationService::raiseWindow);
    connect(&m_trayMenu, &Tray::TrayMenu::quitRequested, &m_app, &KestrovaApp::quit);
    if (m_window != nullptr) {
        connect(&m_trayMenu, &Tray::TrayMenu::hideWindowRequested, m_window, &QWindow::hide);
        connect(m_window, &QWindow::visibleChanged, &m_trayMenu, &Tray::TrayMenu::setWindowVisible);
        // The window was loaded before this connection existed, so the menu is told its state
        // once; after a hidden start that is false.
        m_trayMenu.setWindowVisible(m_window->isVisible());
    }

    // A tray that appears later takes the window on close from then on.
    connect(&m_notificationService, &Tray::TrayNotificationService::trayAvailableChanged, &m_app,
            &KestrovaApp::setTrayAvailable);
    connect(&m_notificationService, &Tray::TrayNotificationService::notificationActionInvoked, &m_app,
            [this](const QString& actionKey) { m_app.getBreakCycle().act(actionKey); });
    connect(&m_controlService, &Control::ControlService::showRequested, &m_notificationService,
            &Tray::LinuxNotificationService::raiseWindow);
    connect(&m_controlService, &Control::ControlService::quitRequested, &m_app, &KestrovaApp::quit);
    connectActivation();
    // Follows the connections, so that a show or quit request arriving over the bus finds its
    // receiver.
    m_controlService.publish(m_seams.bus, m_seams.applicationId);

    Platform::followTimer(m_launcherEntry, m_app.getTimerControl(), settings);
    m_launcherEntry.followWindow(m_window);
    connect(&m_notificationService, &Tray::LinuxNotificationService::attentionRequested, &m_launcherEntry, [this]() {
        m_launcherEntry.setUrgent(true);
        m_activation.requestAttention();
        m_sound.playAlarm(m_app.getSettings());
    });

    // A break goes on while the screen is locked; only a task pauses for it.
    Platform::followPhase(m_presence, m_app.getTaskModel());
    // For the tests of the whole program only (their build of it): every wake comes after a sleep this long.
    const int simulatedSleepSeconds = Common::TestHooks::intValue("KESTROVA_TEST_SLEEP_SECONDS");
    // m_systemClock is null when the seams brought a clock of their own, so only the program's own
    // clock is skipped ahead. The factor 1000LL makes the product 64 bits wide: 3600 gives
    // 3600000, and an int would overflow from 2147484 seconds on.
    if (m_systemClock && simulatedSleepSeconds > 0) {
        connect(&m_presence, &Platform::PresenceWatch::waking, this,
                [this, simulatedSleepSeconds]() { m_systemClock->skipAhead(simulatedSleepSeconds * 1000LL); });
    }
    // Started after the connections above, so that they do not miss a first wake.
    m_presence.start(m_seams.systemBus, m_seams.bus);

    // The in-memory mode leaves the user's files alone, the autostart entry included.
    if (!m_environment.getIsInMemoryOnly() && !m_seams.configHome.isEmpty()) {
        m_autostart.followSettings(settings);
    }
}

// A token has to be set before the window is raised: windowRaised leads to activate(), and a token
// that came after it would be too late for that activation.
void Program::connectActivation() {
    m_activation.setWindow(m_window);
    connect(&m_notificationService, &Tray::LinuxNotificationService::windowRaised, &m_activation,
            &Platform::WindowActivation::activate);
    connect(&m_notificationService, &Tray::TrayNotificationService::activationTokenArrived, &m_activation,
            &Platform::WindowActivation::setPendingToken);
    // The control service is the adaptor's parent and deletes it. QtDBus looks for adaptors among
    // the children of a registered object, so this one is made before connectDesktop() calls
    // publish().
    auto* application = new Control::ApplicationAdaptor(&m_controlService);
    connect(application, &Control::ApplicationAdaptor::activationRequested, this, [this](const QString& token) {
        m_activation.setPendingToken(token);
        m_notificationService.raiseWindow();
    });
}
