#pragma once

#include <QObject>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <memory>

#include "Connectivity/iconnectivityrequest.h"
#include "Connectivity/irequestsservice.h"
#include "Connectivity/requestsworker.h"

namespace Connectivity {

// Runs the requests worker on its own thread and feeds it requests from the GUI thread.
class RequestsService : public QObject, public IRequestsService {
    Q_OBJECT
public:
    explicit RequestsService(QObject* parent = nullptr);
    // Stops the worker and waits for its thread: the worker's requests refer to objects of the owner.
    ~RequestsService() override;

    // Applies to workers started afterwards.
    void setRequestTimeout(int milliseconds) { m_requestTimeout = milliseconds; }

    void startService();
    // Aborts the request in flight, ends the worker and waits until its thread has finished.
    void stopService();
    bool isRunning() const;
    // False again once the worker has ended and deleted itself.
    bool hasWorker() const { return m_worker != nullptr; }

    void sendRequest(const std::shared_ptr<IConnectivityRequest>& request);
    void receiveConfig(RemoteConfig& config) override;

signals:
    void cancelServing();

private slots:
    void workerDestroyed(QObject* object);

private:
    RequestsWorker* m_worker = nullptr;
    QPointer<QThread> m_thread;
    std::atomic_bool m_stopped{false};
    int m_requestTimeout = RequestsWorker::DEFAULT_REQUEST_TIMEOUT; // milliseconds
};

} // namespace Connectivity
