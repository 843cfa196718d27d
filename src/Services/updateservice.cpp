#include "Services/updateservice.h"

#include <QDebug>
#include <QThread>

#include "Common/constants.h"

namespace Services {

UpdateService::UpdateService(Common::ISystemEnvironment& environment, const QString& apiBaseUrl, QObject* parent)
    : QObject(parent),
      m_environment(environment),
      m_apiBaseUrl(apiBaseUrl),
      m_state(Constants::UPDATER_STATE, environment) {}

UpdateService::~UpdateService() {
    // The checker works with the environment, which is destroyed right after this service: a check
    // still running (the program closed within seconds of its start) must end first.
    stopChecking();
}

void UpdateService::initialize() {
    m_state.init();
}

void UpdateService::startChecking(const QString& applicationDirPath) {
    updateSettings();
    const QString pathToUpdate = m_state.value(Constants::pathToUpdate).toString();
    doStartChecking(pathToUpdate, applicationDirPath);
}

void UpdateService::stopChecking() {
    emit cancelChecking();
    // Even a thread that looks finished is waited for: that is what orders its last steps (the
    // worker deleting itself) before whatever this service's owner does next.
    for (const QPointer<QThread>& thread : qAsConst(m_threads)) {
        if (thread != nullptr) {
            thread->wait();
            delete thread;
        }
    }
    m_threads.clear();
}

void UpdateService::updateSettings() {
    const int available = m_state.value(Constants::availableUpdateVersion).toInt(0);
    qDebug() << "Available:" << available << "current:" << CURRENT_SHORT_VERSION;
    // A stored bundle that is not newer than the running version is of no use any more.
    if (available > 0 && available <= CURRENT_SHORT_VERSION) {
        m_state.setValue(Constants::availableUpdateVersion, 0);
        m_state.sync();
        qDebug() << "Flushing available update settings values";
        m_state.setValue(Constants::pathToUpdate, QString());
        m_state.sync();
    }
}

void UpdateService::doStartChecking(const QString& pathToUpdate, const QString& applicationDirPath) {
    qDebug() << "path to update:" << pathToUpdate;
    m_worker =
        new UpdatesCheckerWorker(m_environment, m_apiBaseUrl, applicationDirPath, pathToUpdate, m_requestTimeout);
    m_worker->setStartDelay(m_startDelay);
    auto* thread = new QThread();
    // The name the system shows for the thread (at most 15 characters).
    thread->setObjectName(QStringLiteral("Update checker"));
    m_threads.append(thread);
    m_worker->moveToThread(thread);

    connect(thread, &QThread::started, m_worker, &UpdatesCheckerWorker::process);
    // Direct: quit() is thread-safe, and the destructor may be blocked waiting for this thread.
    connect(m_worker, &UpdatesCheckerWorker::stopped, thread, &QThread::quit, Qt::DirectConnection);
    connect(m_worker, &UpdatesCheckerWorker::stopped, m_worker, &UpdatesCheckerWorker::deleteLater);
    // The thread object is deleted by stopChecking() after its wait, never by itself: a deleteLater
    // on finished() would run while the thread is still finishing.
    connect(m_worker, &UpdatesCheckerWorker::updateAvailable, this, &UpdateService::updateAvailable);
    connect(this, &UpdateService::cancelChecking, m_worker, &UpdatesCheckerWorker::cancel);

    thread->start(QThread::LowPriority);
}

} // namespace Services
