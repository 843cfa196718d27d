/*
 * Checks that ReplyWaiter ends a network reply in time and names the reason: finished, timed out,
 * too large or aborted. Each test starts a LocalHttpServer, sets the response for one path,
 * requests it and passes the reply to a waiter together with a time limit and a size limit.
 */
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtTest>
#include <memory>

#include "Connectivity/replywaiter.h"
#include "localhttpserver.h"

using Connectivity::ReplyWaiter;
using TestSupport::LocalHttpServer;

// Needed for QTest::addColumn and QFETCH to carry this type through the data table.
Q_DECLARE_METATYPE(LocalHttpServer::Response)
Q_DECLARE_METATYPE(ReplyWaiter::Outcome)

class TestReplyWaiter : public QObject {
    Q_OBJECT
private slots:
    void outcome_data();
    void outcome();
    void abortBeforeWaitingEndsAtOnce();
};

void TestReplyWaiter::outcome_data() {
    using B = LocalHttpServer::Behaviour;
    QTest::addColumn<LocalHttpServer::Response>("response");
    QTest::addColumn<ReplyWaiter::Outcome>("expected");
    QTest::addColumn<bool>("failed");

    LocalHttpServer::Response trickle = LocalHttpServer::behaving(B::Trickle, QByteArray(100, 'x'));
    // 100 bytes at 20 ms each take about 2000 ms, four times the 500 ms limit used in outcome().
    trickle.trickleInterval = 20; // a byte well within any inactivity limit, the whole body far beyond the deadline

    QTest::newRow("answer in time") << LocalHttpServer::ok("{}") << ReplyWaiter::Outcome::Finished << false;
    // Finished only means that an answer arrived within the limits; the error status shows in
    // succeeded().
    QTest::newRow("error status in time") << LocalHttpServer::status(500) << ReplyWaiter::Outcome::Finished << true;
    QTest::newRow("never answers") << LocalHttpServer::behaving(B::NeverAnswer) << ReplyWaiter::Outcome::TimedOut
                                   << true;
    QTest::newRow("trickles") << trickle << ReplyWaiter::Outcome::TimedOut << true;
    // 64 KiB against the limit of 16 KiB.
    QTest::newRow("body over the limit") << LocalHttpServer::ok(QByteArray(64 * 1024, 'x'))
                                         << ReplyWaiter::Outcome::TooLarge << true;
}

void TestReplyWaiter::outcome() {
    QFETCH(LocalHttpServer::Response, response);
    QFETCH(ReplyWaiter::Outcome, expected);
    QFETCH(bool, failed);

    LocalHttpServer server;
    QVERIFY(server.listen());
    server.setResponse("/doc", response);
    QNetworkAccessManager manager;
    // Declared after the manager and the server, so the reply is destroyed before both.
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(server.url("doc")))));

    QElapsedTimer elapsed;
    elapsed.start();
    ReplyWaiter waiter(reply.get(), 500, 16 * 1024);
    QCOMPARE(waiter.wait(), expected);

    // Whatever the outcome, the reply must no longer be running when wait() returns.
    QVERIFY(reply->isFinished());
    QCOMPARE(!waiter.succeeded(), failed);
    // A generous bound that still catches a waiter that ignores its 500 ms limit.
    QVERIFY(elapsed.elapsed() < 5000);
}

void TestReplyWaiter::abortBeforeWaitingEndsAtOnce() {
    LocalHttpServer server;
    QVERIFY(server.listen());
    server.setResponse("/doc", LocalHttpServer::behaving(LocalHttpServer::Behaviour::NeverAnswer));
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(server.url("doc")))));

    // With a limit of one minute and a server that never answers, only the abort can end the wait
    // early.
    ReplyWaiter waiter(reply.get(), 60000, 16 * 1024);
    waiter.abort();
    // The abort came before wait(), so it must be remembered and not lost.
    QCOMPARE(waiter.wait(), ReplyWaiter::Outcome::Aborted);
    QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
}

QTEST_GUILESS_MAIN(TestReplyWaiter)
#include "tst_replywaiter.moc"
