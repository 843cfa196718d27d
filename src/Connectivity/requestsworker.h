#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "Common/itemprocessingworker.h"
#include "Connectivity/iconnectivityrequest.h"

namespace Connectivity {

class ReplyWaiter;

// Performs queued GET requests one at a time on its own thread, retrying a failed one once.
class RequestsWorker : public QObject, public Common::ItemProcessingWorker<IConnectivityRequest> {
    Q_OBJECT
public:
    static constexpr int DEFAULT_REQUEST_TIMEOUT = 30000;          // milliseconds
    static constexpr qint64 MAX_RESPONSE_BYTES = 64 * 1024 * 1024; // bytes

    explicit RequestsWorker(QObject* parent = nullptr, int requestTimeout = DEFAULT_REQUEST_TIMEOUT);
    ~RequestsWorker() override;

public slots:
    void process();
    // Stops the loop and aborts the request in flight.
    void cancel();

signals:
    void stopped();
    void queueIsEmpty();

protected:
    bool initWorker() override;
    std::shared_ptr<void> processWorkItem(WorkItem& workItem) override;
    void onQueueIsEmpty() override;
    void onWorkerStopped() override;

private:
    QString m_userAgent;
    int m_requestTimeout; // milliseconds
    ReplyWaiter* m_activeWaiter = nullptr;
};

} // namespace Connectivity
