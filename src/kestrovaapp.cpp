/*
 * Wires the models and services together and fixes the order in which they start and stop.
 * initialize() connects the signals, loads the settings, then sets up the models and starts the
 * workers; setupUI() hands the same objects to QML by name. Changes in the task and colour models
 * flow through feedDial() to the dial, while passes over the task list now and then trigger a
 * fetch of the remote configuration. shutdown() ends a running task and saves the list before it
 * stops the workers, logging last.
 */
#include "kestrovaapp.h"

#include <QCoreApplication>
#include <QDebug>
#include <QQmlContext>
#include <QQuickWindow>

#include "Common/constants.h"
#include "Common/durations.h"
#include "Common/limits.h"
#include "Platform/windowplacement.h"
#include "QMLExtensions/qmltypes.h"
#include "QMLExtensions/radialbar.h"

// Members are built in the order the header declares them, not in the order listed here. Many keep
// company with earlier ones, such as the task list with the task model, settings and archive, so
// moving a declaration can hand out an object that isn't built yet.
KestrovaApp::KestrovaApp(Common::ISystemEnvironment& environment, Services::INotificationService& notificationService,
                         Common::IClock& clock, const QDBusConnection& bus, const QString& apiBaseUrl)
    : QObject(nullptr),
      m_environment(environment),
      m_settingsModel(environment),
      m_taskModel(environment, notificationService, m_settingsModel, clock),
      m_archive(environment),
      m_tasksListModel(environment, m_taskModel, m_settingsModel, clock, m_archive),
      m_breakCycle(environment, m_taskModel, m_settingsModel, notificationService, clock),
      m_timerControl(m_taskModel, clock),
      m_filteredTasksListModel(m_tasksListModel),
      m_todoListModel(m_tasksListModel, Common::RecordCategory::Todo),
      m_statisticsModel(environment, m_tasksListModel, clock),
      m_historySearch(m_tasksListModel, m_archive, clock, environment.path({Constants::HISTORY_DIR})),
      m_dailyGoal(environment, m_tasksListModel, m_settingsModel, notificationService, clock),
      m_updateService(environment, apiBaseUrl),
      m_remoteConfig(apiBaseUrl + Constants::TASKS_CONFIG_ENDPOINT),
      m_colorSchemePortal(bus),
      m_themeSwitcher(m_settingsModel, m_colorsModel, m_colorSchemePortal) {
    m_timerControl.setBreakCycle(&m_breakCycle);
}

// After an orderly shutdown() both calls come here a second time.
KestrovaApp::~KestrovaApp() {
    m_requestsService.stopService();
    m_updateService.stopChecking();
}

// Connecting first lets the handlers catch signals sent while the models load. The settings must
// be loaded before the update check below reads its switch.
void KestrovaApp::initialize() {
    connectSignalsSlots();
    registerQtMetaTypes();
    m_settingsModel.load();
    m_colorSchemePortal.start();
    m_taskModel.initialize();
    m_tasksListModel.initialize();
    m_breakCycle.initialize(&m_tasksListModel);
    m_dailyGoal.initialize();
    m_updateService.initialize();
    m_loggingWorker = Common::startLogging(m_environment);
    if (m_settingsModel.getCheckForUpdates()) {
        m_updateService.startChecking(QCoreApplication::applicationDirPath());
    }
    m_requestsService.startService();
}

// The context doesn't take ownership of these objects, so the app must outlive the QML that uses
// them.
void KestrovaApp::setupUI(QQmlContext* context) {
    context->setContextProperty("taskModel", &m_taskModel);
    context->setContextProperty("uiColors", &m_colorsModel);
    context->setContextProperty("tasksList", &m_filteredTasksListModel);
    context->setContextProperty("todoList", &m_todoListModel);
    context->setContextProperty("statistics", &m_statisticsModel);
    context->setContextProperty("historySearch", &m_historySearch);
    context->setContextProperty("settings", &m_settingsModel);
    context->setContextProperty("breakCycle", &m_breakCycle);
    context->setContextProperty("timerControl", &m_timerControl);
    context->setContextProperty("dailyGoal", &m_dailyGoal);
    context->setContextProperty("themeSwitcher", &m_themeSwitcher);
    context->setContextProperty("kestrovaApp", this);
    context->setContextProperty("debug", false);
}

void KestrovaApp::setupWindow(QQuickWindow* window) {
    if (window == nullptr) {
        qWarning() << "Window is nullptr";
        return;
    }
    Platform::WindowPlacement::keepOnScreen(*window);
}

void KestrovaApp::shutdown() {
    // Stopping comes before the flush below, so that the task it records is part of what gets
    // written.
    if (m_taskModel.getInProgress()) {
        m_taskModel.stop();
    }
    // The list saves with a delay that would outlast the window's closing delay: the task just
    // recorded, and any change of the last second, are written now.
    m_tasksListModel.flushPendingSave();
    m_requestsService.stopService();
    // A server that never answers must not keep the update thread alive past the exit.
    m_updateService.stopChecking();
    Common::stopLogging();
    m_loggingWorker = nullptr;
    // Delivers events still queued by the steps above, but no clicks or keys, which could start
    // something new.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void KestrovaApp::quit() {
    qInfo() << "#";
    emit quitRequested();
}

void KestrovaApp::attachDial(RadialBar* dial) {
    m_dialFeed.attach(dial);
}

// False until setTrayAvailable(true) has been called, whatever the setting says.
bool KestrovaApp::hidesToTrayOnClose() const {
    return m_trayAvailable && m_settingsModel.getKeepRunningInTray();
}

void KestrovaApp::connectSignalsSlots() {
    connect(&m_updateService, &Services::UpdateService::updateAvailable, this, &KestrovaApp::updateAvailable);
    // Switched off while a check still waits for an answer: it ends now.
    connect(&m_settingsModel, &Models::SettingsModel::checkForUpdatesChanged, this, [this](bool on) {
        if (!on) {
            m_updateService.stopChecking();
        }
    });
    connect(&m_tasksListModel, &Models::TasksListModel::sectionsReevaluated, this, &KestrovaApp::onTasksReevaluated);
    feedDial(m_dialFeed, m_taskModel, m_colorsModel);
}

void KestrovaApp::feedDial(QMLExtensions::DialFeed& feed, Models::TaskModel& taskModel, Models::ColorsModel& colors) {
    // Sends the whole countdown state at once, so one function serves all four signals and the
    // dial never mixes old and new values.
    const auto countdown = [&feed, &taskModel]() {
        // A break's colour comes from the page's break state, as a pause's does.
        feed.setCountdown(taskModel.getProgress(), taskModel.getTimeLeft(), taskModel.getAlmostFinished(),
                          taskModel.getPaused() || taskModel.getOnBreak());
    };
    const auto palette = [&feed, &colors]() { feed.setColors(colors.getBlueColor(), colors.getRedColor()); };
    // With the feed as context, a connection ends when either the sender or the feed is destroyed,
    // so the captured references stay valid.
    connect(&taskModel, &Models::TaskModel::progressChanged, &feed, countdown);
    connect(&taskModel, &Models::TaskModel::timeLeftChanged, &feed, countdown);
    connect(&taskModel, &Models::TaskModel::pausedChanged, &feed, countdown);
    connect(&taskModel, &Models::TaskModel::phaseChanged, &feed, countdown);
    connect(&colors, &Models::ColorsModel::redColorChanged, &feed, palette);
    connect(&colors, &Models::ColorsModel::blueColorChanged, &feed, palette);
    // Signals report only changes; these two calls give the feed its starting values.
    palette();
    countdown();
}

void KestrovaApp::onTasksReevaluated() {
    // Holds the count before this pass: 0, 6 and 12 fetch, which are passes 1, 7 and 13. Passes
    // count even with the setting off, so switching it on after pass 2 brings the first fetch at
    // pass 7.
    const int passesBefore = m_reevaluationCounter++;
    qInfo() << m_reevaluationCounter;
    // The configuration is fetched on the first pass and every sixth after it.
    if (passesBefore % 6 == 0 && m_settingsModel.getCheckForUpdates()) {
        m_requestsService.receiveConfig(m_remoteConfig);
    }
}

void KestrovaApp::registerQtMetaTypes() {
    QMLExtensions::registerQmlTypes();
    Common::Durations::registerQmlSingleton();
    Common::Limits::registerQmlSingleton();
}
