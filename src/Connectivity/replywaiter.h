#pragma once

#include <QEventLoop>
#include <QObject>
#include <QTimer>

class QNetworkReply;

namespace Connectivity {

// Blocks the calling thread in a local event loop until a reply finishes. The reply is aborted when
// its deadline passes or its body outgrows the limit, whatever the server does: a server that never
// answers or trickles its body a byte at a time cannot hold the thread longer than the deadline.
class ReplyWaiter : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Finished,
        TimedOut,
        TooLarge,
        Aborted,
    };

    ReplyWaiter(QNetworkReply* reply, int deadlineMillis, qint64 maxBodyBytes);

    Outcome wait();
    // The reply arrived whole, in time and without error. A reply that finished just as it was cut
    // off may show no error of its own, so the outcome decides.
    bool succeeded() const;

public slots:
    // Ends the wait at once; only from the thread that waits.
    void abort();

private:
    void stop(Outcome outcome);

    QNetworkReply* m_reply;
    qint64 m_maxBodyBytes;
    QEventLoop m_loop;
    QTimer m_deadline;
    Outcome m_outcome = Outcome::Finished;
    bool m_done = false;
};

} // namespace Connectivity
