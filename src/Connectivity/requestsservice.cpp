#include "Connectivity/requestsservice.h"

#include <QDebug>
#include <QThread>

#include "Connectivity/configrequest.h"
#include "Connectivity/remoteconfig.h"

namespace Connectivity {

RequestsService::RequestsService(QObject* parent) : QObject(parent) {}

RequestsService::~RequestsService() {
    stopService();
}

void RequestsService::startService() {
    // A second worker would never be fed or stopped, and its thread would outlive the program.
    if (m_stopped.load() || m_worker != nullptr) {
        qWarning() << "Requests service cannot start: it is already running or was stopped";
        return;
    }
    m_worker = new RequestsWorker(nullptr, m_requestTimeout);
    auto* thread = new QThread();
    // The name the system shows for the thread (at most 15 characters).
    thread->setObjectName(QStringLiteral("Requests worker"));
    m_thread = thread;
    m_worker->moveToThread(thread);

    connect(thread, &QThread::started, m_worker, &RequestsWorker::process);
    // Direct: quit() is thread-safe, and stopService() may be blocked waiting for this thread.
    connect(m_worker, &RequestsWorker::stopped, thread, &QThread::quit, Qt::DirectConnection);
    connect(m_worker, &RequestsWorker::stopped, m_worker, &RequestsWorker::deleteLater);
    // The thread object is deleted by stopService() after its wait, never by itself: a deleteLater
    // on finished() would run while the thread is still finishing.
    connect(this, &RequestsService::cancelServing, m_worker, &RequestsWorker::cancel);
    connect(m_worker, &RequestsWorker::destroyed, this, &RequestsService::workerDestroyed);

    thread->start(QThread::InheritPriority);
}

void RequestsService::stopService() {
    if (isRunning()) {
        m_worker->stopWorking();
        // Reaches the worker inside the request it may be waiting for, and aborts that request.
        emit cancelServing();
    }
    m_stopped.store(true);
    if (m_thread != nullptr) {
        // The worker deletes itself in its thread before the thread finishes, so after the wait
        // nothing of it is left to touch this service or the requests' receivers.
        m_thread->wait();
        m_worker = nullptr;
        delete m_thread;
    }
}

bool RequestsService::isRunning() const {
    return m_worker != nullptr && !m_stopped.load();
}

void RequestsService::sendRequest(const std::shared_ptr<IConnectivityRequest>& request) {
    if (isRunning()) {
        m_worker->submitItem(request);
    } else {
        qDebug() << "Skipping request. Service is stopped";
    }
}

void RequestsService::receiveConfig(RemoteConfig& config) {
    if (!isRunning()) {
        qDebug() << "Skipping" << config.getConfigURL() << ". Service is stopped";
        return;
    }
    m_worker->submitItem(std::make_shared<ConfigRequest>(config));
}

void RequestsService::workerDestroyed(QObject* object) {
    Q_UNUSED(object)
    m_worker = nullptr;
}

} // namespace Connectivity
