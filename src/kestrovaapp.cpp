#include "kestrovaapp.h"

#include <QCoreApplication>
#include <QDebug>
#include <QQmlContext>
#include <QQuickWindow>

#include "QMLExtensions/qmltypes.h"

KestrovaApp::KestrovaApp(Common::ISystemEnvironment& environment, Services::INotificationService& notificationService)
    : QObject(nullptr),
      m_environment(environment),
      m_settingsModel(environment),
      m_taskModel(environment, notificationService, m_settingsModel),
      m_tasksListModel(environment, m_taskModel, m_settingsModel),
      m_filteredTasksListModel(m_tasksListModel) {}

void KestrovaApp::initialize() {
    qDebug() << "#";
    connectSignalsSlots();
    registerQtMetaTypes();
    m_settingsModel.load();
    m_taskModel.initialize();
    m_tasksListModel.initialize();
    m_loggingWorker = Common::startLogging(m_environment);
}

void KestrovaApp::setupUI(QQmlContext* context) {
    context->setContextProperty("taskModel", &m_taskModel);
    context->setContextProperty("uiColors", &m_colorsModel);
    context->setContextProperty("tasksList", &m_filteredTasksListModel);
    context->setContextProperty("settings", &m_settingsModel);
    context->setContextProperty("kestrovaApp", this);
    context->setContextProperty("debug", false);
}

void KestrovaApp::setupWindow(QQuickWindow* window) {
    if (window == nullptr) {
        qWarning() << "Window is nullptr";
        return;
    }
    m_taskModel.setProgressIndicator(window);
}

void KestrovaApp::shutdown() {
    qDebug() << "#";
    if (m_taskModel.getInProgress()) {
        m_taskModel.stop();
        // The list saves with a delay that would outlast the window's closing delay.
        m_tasksListModel.save();
    }
    Common::stopLogging();
    m_loggingWorker = nullptr;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void KestrovaApp::connectSignalsSlots() {}

void KestrovaApp::registerQtMetaTypes() {
    QMLExtensions::registerQmlTypes();
}
