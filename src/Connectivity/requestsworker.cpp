#include "Connectivity/requestsworker.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSysInfo>
#include <QThread>
#include <QUrl>

#include "Common/constants.h"
#include "Connectivity/iconnectivityresponse.h"
#include "Connectivity/replywaiter.h"

namespace Connectivity {

RequestsWorker::RequestsWorker(QObject* parent, int requestTimeout)
    : QObject(parent), m_requestTimeout(requestTimeout) {
    m_userAgent = QString("Kestrova/%1 (%2; %3; %4)")
                      .arg(Constants::APPLICATION_VERSION, QSysInfo::productType(), QSysInfo::productVersion(),
                           QSysInfo::currentCpuArchitecture());
    qInfo() << "User agent is:" << m_userAgent;
}

RequestsWorker::~RequestsWorker() = default;

void RequestsWorker::process() {
    doWork();
}

void RequestsWorker::cancel() {
    stopWorking();
    if (m_activeWaiter != nullptr) {
        m_activeWaiter->abort();
    }
}

bool RequestsWorker::initWorker() {
    return true;
}

std::shared_ptr<void> RequestsWorker::processWorkItem(WorkItem& workItem) {
    const std::shared_ptr<IConnectivityRequest>& request = workItem.item;
    if (!request) {
        return {};
    }

    const QString url = request->getResourceURL();
    qInfo() << "Request:" << url;

    QNetworkRequest networkRequest(QUrl(url, QUrl::TolerantMode));
    // What following redirects means in Qt 5: never from https down to http.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    networkRequest.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
    if ((request->getFlags() & IConnectivityRequest::NoCache) != 0) {
        networkRequest.setRawHeader("Cache-Control", "no-cache");
    }

    // A manager only while a request runs: an idle one keeps Qt's network-configuration polling
    // going, whose events pile up here because this thread runs no event loop between requests.
    QNetworkAccessManager networkManager;
    std::unique_ptr<QNetworkReply> reply(networkManager.get(networkRequest));
    ReplyWaiter waiter(reply.get(), m_requestTimeout, MAX_RESPONSE_BYTES);
    // cancel() may have run before this request started.
    if (isCancelled()) {
        waiter.abort();
    }
    m_activeWaiter = &waiter;
    const ReplyWaiter::Outcome outcome = waiter.wait();
    m_activeWaiter = nullptr;

    const bool success = waiter.succeeded();
    if (!success && (request->getFlags() & IConnectivityRequest::Retried) == 0) {
        qWarning() << "Request" << url << "failed, retrying 1 time";
        request->setFlag(IConnectivityRequest::Retried);
        if (!isCancelled()) {
            const quint32 batchId = submitItem(request);
            if (batchId == workItem.batchId + 1) {
                qDebug() << "No items in the queue, sleeping before retry";
                QThread::msleep(500);
            }
        }
        return {};
    }

    // A reply cut off by the deadline, the size limit or a cancel has no body worth handing on.
    const bool finished = outcome == ReplyWaiter::Outcome::Finished && reply->isOpen();
    const QByteArray body = finished ? reply->readAll() : QByteArray();
    if (IConnectivityResponse* response = request->getResponse()) {
        response->setResult(success, body);
    }
    return {};
}

void RequestsWorker::onQueueIsEmpty() {
    emit queueIsEmpty();
}

void RequestsWorker::onWorkerStopped() {
    emit stopped();
}

} // namespace Connectivity
