/*
 * Turns an asynchronous reply into a blocking call. The constructor connects the deadline, the
 * size check and finished(); wait() then runs the loop until one of them, or abort(), quits it.
 * Ask succeeded() only after wait(), since the outcome starts as Finished.
 */
#include "Connectivity/replywaiter.h"

#include <QDebug>
#include <QNetworkReply>

namespace Connectivity {

ReplyWaiter::ReplyWaiter(QNetworkReply* reply, int deadlineMillis, qint64 maxBodyBytes)
    : m_reply(reply), m_maxBodyBytes(maxBodyBytes) {
    m_deadline.setSingleShot(true);
    m_deadline.setInterval(deadlineMillis);
    m_deadline.setTimerType(Qt::CoarseTimer);
    connect(&m_deadline, &QTimer::timeout, this, [this]() {
        qWarning() << "Request" << m_reply->url().toString() << "timed out after" << m_deadline.interval() << "ms";
        stop(Outcome::TimedOut);
    });
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        // The total is -1 while the size is unknown, so the bytes received are checked too; a
        // known size stops the reply early.
        if (received > m_maxBodyBytes || total > m_maxBodyBytes) {
            qWarning() << "Response of" << m_reply->url().toString() << "is larger than" << m_maxBodyBytes << "bytes";
            stop(Outcome::TooLarge);
        }
    });
    connect(m_reply, &QNetworkReply::finished, this, [this]() {
        m_done = true;
        m_loop.quit();
    });
}

ReplyWaiter::Outcome ReplyWaiter::wait() {
    // A reply that is already over sends no further finished(), so the loop would run until the
    // deadline.
    if (!m_done && !m_reply->isFinished()) {
        m_deadline.start();
        m_loop.exec(QEventLoop::ExcludeUserInputEvents);
        m_deadline.stop();
    }
    return m_outcome;
}

bool ReplyWaiter::succeeded() const {
    return m_outcome == Outcome::Finished && m_reply->error() == QNetworkReply::NoError;
}

void ReplyWaiter::abort() {
    stop(Outcome::Aborted);
}

void ReplyWaiter::stop(Outcome outcome) {
    if (m_done) {
        return;
    }
    // Set before abort(), whose finished() runs the handler above and marks the wait as done.
    m_outcome = outcome;
    // Emits finished() with OperationCanceledError, which ends the loop.
    m_reply->abort();
    m_done = true;
    m_loop.quit();
}

} // namespace Connectivity
