#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QQmlApplicationEngine>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <memory>

#include "Common/datafile.h"
#include "Common/iclock.h"
#include "Common/systemenvironment.h"
#include "Control/controlservice.h"
#include "Platform/autostart.h"
#include "Platform/cursorblinklimit.h"
#include "Platform/eventsound.h"
#include "Platform/launcherentry.h"
#include "Platform/presencewatch.h"
#include "Platform/terminationsignals.h"
#include "Platform/windowactivation.h"
#include "Tray/linuxnotificationservice.h"
#include "Tray/traymenu.h"
#include "kestrovaapp.h"

class QQuickWindow;

// Everything the running program is made of, built and connected here in the order it is needed.
// The program builds one with the desktop's seams; the window test builds the same with its own.
class Program : public QObject {
    Q_OBJECT
public:
    // What the program meets outside itself.
    struct Seams {
        QStringList arguments;           // the command line, for "--in-memory"
        QString applicationId;           // names the desktop entry and the bus name
        QDBusConnection bus{QString()};  // the session bus
        Common::IClock* clock = nullptr; // null: the system clock
        QString configHome;              // where the autostart entry goes
        QString programPath;             // what the autostart entry starts
        // Crash handler, log file, termination signals and the scene graph choice belong to a
        // process of its own, not to a test that builds the program in its own process.
        bool ownProcess = true;
        bool startHidden = false; // only where a tray can show the window again
        // Where logind is; unconnected: no pause for lock or sleep.
        QDBusConnection systemBus{QString()};
        // The web API's, ending in "/v1/"; empty: the update check and the configuration reach none.
        QString apiBaseUrl;
    };

    // Application-wide settings that must precede the application object.
    static void prepareProcess();
    // The desktop as the program finds it, once the application object has taken out the Qt options
    // from the front of the whole command line, `arguments`.
    static Seams desktopSeams(const QString& applicationId, bool startHidden, const QStringList& arguments);

    explicit Program(const Seams& seams);
    ~Program() override;

    // Loads the window and puts up the tray icon; false when the main view yields no window.
    bool start();
    // Publishes the program to the engine's QML and loads the main window there; null when it yields
    // none. start() loads the program's own; another engine shows the same program in a new window.
    QQuickWindow* loadWindow(QQmlApplicationEngine& engine);

    KestrovaApp& app() { return m_app; }
    Common::SystemEnvironment& environment() { return m_environment; }
    QQmlApplicationEngine& engine() { return m_engine; }
    QQuickWindow* window() const { return m_window; }
    Control::TimerControl& timerControl() { return m_app.getTimerControl(); }
    Platform::PresenceWatch& presence() { return m_presence; }
    Tray::LinuxNotificationService& notificationService() { return m_notificationService; }
    Platform::WindowActivation& activation() { return m_activation; }

private:
    // Runs in member order, after the environment and before any model: what a process of the
    // program sets up once.
    struct ProcessSetup {
        ProcessSetup(Common::SystemEnvironment& environment, QTranslator& translator, bool ownProcess);
        std::unique_ptr<Platform::TerminationSignals> terminationSignals;
    };

    void connectDesktop();
    void connectActivation();
    void showDamagedFile(const Common::DataFile::Damaged& damaged);

    Seams m_seams;
    Platform::CursorBlinkLimit m_cursorBlinkLimit;
    Common::SystemEnvironment m_environment;
    QTranslator m_translator;
    ProcessSetup m_process;
    std::unique_ptr<Common::SystemClock> m_systemClock;
    Common::IClock& m_clock;
    Tray::LinuxNotificationService m_notificationService;
    KestrovaApp m_app;
    QQmlApplicationEngine m_engine;
    QQuickWindow* m_window = nullptr;
    Tray::TrayMenu m_trayMenu;
    Control::ControlService m_controlService;
    Platform::LauncherEntry m_launcherEntry;
    Platform::EventSound m_sound;
    Platform::Autostart m_autostart;
    Platform::WindowActivation m_activation;
    Platform::PresenceWatch m_presence;
};
