#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include "Common/iclock.h"
#include "Common/isystemenvironment.h"
#include "Common/loggingworker.h"
#include "Connectivity/remoteconfig.h"
#include "Connectivity/requestsservice.h"
#include "Control/timercontrol.h"
#include "History/archivewriter.h"
#include "History/dailygoal.h"
#include "History/historysearchmodel.h"
#include "History/statisticsmodel.h"
#include "Models/breakcycle.h"
#include "Models/colorsmodel.h"
#include "Models/filteredtaskslistmodel.h"
#include "Models/settingsmodel.h"
#include "Models/taskmodel.h"
#include "Models/taskslistmodel.h"
#include "QMLExtensions/dialfeed.h"
#include "Services/inotificationservice.h"
#include "Services/updateservice.h"
#include "Theme/colorschemeportal.h"
#include "Theme/themeswitcher.h"

class QQmlContext;
class QQuickWindow;
class RadialBar;

// Owns every model and service and the timer's one entry point, starts the background workers,
// publishes them to QML and runs the orderly shutdown the main window asks for when it closes. The
// program builds it with its seams; what lies outside comes in through the constructor.
class KestrovaApp : public QObject {
    Q_OBJECT
public:
    // `bus`: the session bus, for the desktop's colour scheme; `apiBaseUrl`: the web API's, ending in
    // "/v1/", for the update check and the remote configuration.
    KestrovaApp(Common::ISystemEnvironment& environment, Services::INotificationService& notificationService,
                Common::IClock& clock, const QDBusConnection& bus, const QString& apiBaseUrl);
    // Ends the request and update threads before any member goes: their work refers to the
    // remote configuration and the environment, which are destroyed before the services would be.
    ~KestrovaApp() override;

    void initialize();
    void setupUI(QQmlContext* context);
    void setupWindow(QQuickWindow* window);

    Q_INVOKABLE void shutdown();
    // Asks the window to end the program through the same orderly shutdown as closing it.
    Q_INVOKABLE void quit();
    // Closing the window only hides it: the user keeps Kestrova running in the tray, and there is one.
    Q_INVOKABLE bool hidesToTrayOnClose() const;
    // The timer page is built when first shown; from then on its dial is fed.
    Q_INVOKABLE void attachDial(RadialBar* dial);
    void setTrayAvailable(bool available) { m_trayAvailable = available; }

    Models::TaskModel& getTaskModel() { return m_taskModel; }
    Models::SettingsModel& getSettings() { return m_settingsModel; }
    Models::BreakCycle& getBreakCycle() { return m_breakCycle; }
    Control::TimerControl& getTimerControl() { return m_timerControl; }
    History::DailyGoal& getDailyGoal() { return m_dailyGoal; }

    // Keeps the dial in step with the countdown and the theme's colours.
    static void feedDial(QMLExtensions::DialFeed& feed, Models::TaskModel& taskModel, Models::ColorsModel& colors);

signals:
    void updateAvailable(QString updateLink);
    void quitRequested();

private slots:
    void onTasksReevaluated();

private:
    void connectSignalsSlots();
    void registerQtMetaTypes();

private:
    Common::ISystemEnvironment& m_environment;
    Models::SettingsModel m_settingsModel;
    Models::TaskModel m_taskModel;
    Models::ColorsModel m_colorsModel;
    History::ArchiveWriter m_archive;
    Models::TasksListModel m_tasksListModel;
    Models::BreakCycle m_breakCycle;
    Control::TimerControl m_timerControl;
    Models::FilteredTasksListModel m_filteredTasksListModel;
    Models::FilteredTasksListModel m_todoListModel;
    History::StatisticsModel m_statisticsModel;  // reads nothing until the Statistics page opens
    History::HistorySearchModel m_historySearch; // reads nothing until a search is typed
    History::DailyGoal m_dailyGoal;
    QMLExtensions::DialFeed m_dialFeed;
    Common::LoggingWorker* m_loggingWorker = nullptr; // not owned: stopLogging() deletes it
    Services::UpdateService m_updateService;
    Connectivity::RequestsService m_requestsService;
    Connectivity::RemoteConfig m_remoteConfig;
    Theme::ColorSchemePortal m_colorSchemePortal;
    Theme::ThemeSwitcher m_themeSwitcher;
    int m_reevaluationCounter = 0;
    bool m_trayAvailable = false;
};
