/*
 * Runs a RequestsService against a local HTTP server and checks what requests get back, what the
 * server sees and what is logged. A test scripts the server's answers by path, starts the service,
 * sends a request or a config fetch, and then spins the event loop until an outcome, a log line or
 * the worker's state shows up. The requests run on the service's worker thread, so results come
 * back through a mutex-guarded list. Stopping is final for a service, which is why init() builds a
 * new one for each run and cleanup() ends its worker before the rest is torn down.
 */
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "Common/systemenvironment.h"
#include "Connectivity/configrequest.h"
#include "Connectivity/iconnectivityresponse.h"
#include "Connectivity/remoteconfig.h"
#include "Connectivity/requestsservice.h"
#include "localhttpserver.h"
#include "logcapture.h"
#include "temporarydataroot.h"

using Connectivity::IConnectivityRequest;
using Connectivity::RemoteConfig;
using Connectivity::RequestsService;
using TestSupport::LocalHttpServer;

// The data tables carry both types in QVariant, which needs them declared as metatypes.
Q_DECLARE_METATYPE(LocalHttpServer::Response)
Q_DECLARE_METATYPE(QList<LocalHttpServer::Response>)

namespace {

// Keeps the timeout rows quick: two timed-out attempts take about 2 s, well inside the 10 s that
// the tests wait. The expected log text "timed out after 1000 ms" repeats this number and has to
// change with it.
constexpr int kShortDeadline = 1000; // milliseconds

// A request that records every outcome handed to it; outcomes arrive on the worker thread.
class RecordingRequest : public IConnectivityRequest, public Connectivity::IConnectivityResponse {
public:
    // One call to setResult(), kept in order of arrival.
    struct Result {
        bool success;
        QByteArray data;
    };

    explicit RecordingRequest(const QString& url, int flags = 0) : m_url(url), m_flags(flags) {}

    QString getResourceURL() const override { return m_url; }
    QList<QByteArray> getRawHeaders() const override { return {}; }
    int getFlags() const override { return m_flags; }
    // The request is its own response object, so both share one lifetime, held by the test's
    // shared_ptr.
    IConnectivityResponse* getResponse() override { return this; }
    // Adds bits and leaves those already set, so a NoCache request keeps that flag when Retried is
    // added.
    void setFlag(RequestFlags flag) override { m_flags |= flag; }

    // Appends instead of overwriting: a second outcome for the same request would show up as a
    // list of two and fail the size checks.
    void setResult(bool success, const QByteArray& data) override {
        QMutexLocker lock(&m_mutex);
        m_results.append({success, data});
    }

    // Hands out a copy taken under the lock, so the test can read it while the worker appends to
    // the original.
    QList<Result> results() const {
        QMutexLocker lock(&m_mutex);
        return m_results;
    }

private:
    QString m_url;
    // Read and changed without m_mutex, hence atomic.
    std::atomic_int m_flags;
    mutable QMutex m_mutex;
    QList<Result> m_results;
};

// Builds a misbehaving answer around a 200-byte body. For the trickle row the body has to take
// longer than kShortDeadline to arrive; a much shorter body or interval would let that request
// succeed instead of timing out.
LocalHttpServer::Response slow(LocalHttpServer::Behaviour behaviour) {
    LocalHttpServer::Response response = LocalHttpServer::behaving(behaviour, QByteArray(200, 'x'));
    response.trickleInterval = 100;
    return response;
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, so a row sees no requests, log lines or
// results of the row before it.
class TestRequestsService : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void headersAsReceived_data();
    void headersAsReceived();
    void retryRule_data();
    void retryRule();
    void retryWaitsBehindQueuedRequests();
    void configFetch_data();
    void configFetch();
    void stoppedServiceSkips();
    void stopAbortsHangingRequest();

private:
    void startService(int deadline = kShortDeadline);

    std::unique_ptr<TestSupport::TemporaryDataRoot> m_dataRoot;
    std::unique_ptr<Common::SystemEnvironment> m_environment;
    // Declared before the server and the log, so the implicit reverse destruction would remove
    // those two first. cleanup() therefore resets the members by hand, in its own order.
    std::unique_ptr<RequestsService> m_service;
    std::unique_ptr<LocalHttpServer> m_server;
    std::unique_ptr<TestSupport::LogCapture> m_log;
};

void TestRequestsService::init() {
    m_dataRoot = std::make_unique<TestSupport::TemporaryDataRoot>();
    QVERIFY(m_dataRoot->isValid());
    m_environment = std::make_unique<Common::SystemEnvironment>(QStringList{"kestrova"});
    m_server = std::make_unique<LocalHttpServer>();
    QVERIFY(m_server->listen());
    // Created before the service, so it is in place for messages from the service's constructor
    // on.
    m_log = std::make_unique<TestSupport::LogCapture>();
    m_service = std::make_unique<RequestsService>();
}

// Also runs after tests that have stopped the service themselves; one more stopService() call does
// no harm.
void TestRequestsService::cleanup() {
    // The worker must be gone before the server and the log that it uses.
    m_service->stopService();
    // The worker can outlive the stopService() call, so this polls with the event loop running,
    // for QTRY_VERIFY's default of five seconds at the longest.
    QTRY_VERIFY(!m_service->hasWorker());
    m_service.reset();
    m_server.reset();
    m_log.reset();
    m_environment.reset();
    m_dataRoot.reset();
}

// Sets the deadline, in milliseconds, before the start, so that the first request already runs
// under it.
void TestRequestsService::startService(int deadline) {
    m_service->setRequestTimeout(deadline);
    m_service->startService();
}

void TestRequestsService::headersAsReceived_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("noCache");
    QTest::newRow("plain request") << 0 << false;
    QTest::newRow("no-cache request") << int(IConnectivityRequest::NoCache) << true;
}

void TestRequestsService::headersAsReceived() {
    QFETCH(int, flags);
    QFETCH(bool, noCache);

    m_server->setResponse("/doc", LocalHttpServer::ok("{}"));
    startService();
    auto request = std::make_shared<RecordingRequest>(m_server->url("doc"), flags);
    m_service->sendRequest(request);
    QTRY_COMPARE(request->results().size(), 1);

    const LocalHttpServer::Request received = m_server->requests().first();
    QCOMPARE(received.method, QByteArray("GET"));
    const QByteArray agent = received.headers.value("user-agent");
    QVERIFY2(agent.startsWith("Kestrova/1.0.1.0 (") && agent.endsWith(")") && agent.count(';') == 2, agent);
    // Checks both ways: a plain request must not carry the header at all. Header names are looked
    // up in lower case.
    QCOMPARE(received.headers.contains("cache-control"), noCache);
    if (noCache) {
        QCOMPARE(received.headers.value("cache-control"), QByteArray("no-cache"));
    }
}

// The responses answer successive hits on /doc, and the last one repeats: a list with a single 500
// serves both attempts. An attempts value of -1 leaves the count unchecked, and an empty body on a
// failing row leaves the data unchecked.
void TestRequestsService::retryRule_data() {
    using B = LocalHttpServer::Behaviour;
    QTest::addColumn<QList<LocalHttpServer::Response>>("responses");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<QString>("logLine");

    const QString retrying = QStringLiteral("failed, retrying 1 time");
    QTest::newRow("first attempt succeeds") << QList<LocalHttpServer::Response>{LocalHttpServer::ok("fine")} << true
                                            << QByteArray("fine") << 1 << QString("Request:");
    QTest::newRow("one failure then success")
        << QList<LocalHttpServer::Response>{LocalHttpServer::status(500, "oops"), LocalHttpServer::ok("fine")} << true
        << QByteArray("fine") << 2 << retrying;
    // A failure still delivers the body of the error answer, here "oops".
    QTest::newRow("two failures") << QList<LocalHttpServer::Response>{LocalHttpServer::status(500, "oops")} << false
                                  << QByteArray("oops") << 2 << retrying;
    QTest::newRow("404 twice") << QList<LocalHttpServer::Response>{LocalHttpServer::status(404, "gone")} << false
                               << QByteArray("gone") << 2 << retrying;
    // The count covers /doc alone, so following the redirect to /other leaves it at 1 and is not
    // taken for a retry.
    QTest::newRow("redirect followed") << QList<LocalHttpServer::Response>{LocalHttpServer::redirect("/other")} << true
                                       << QByteArray("moved here") << 1 << QString("Request:");
    // /doc redirects to itself, so the number of hits depends on how many redirects are followed
    // before giving up; hence -1.
    QTest::newRow("redirect loop") << QList<LocalHttpServer::Response>{LocalHttpServer::redirect("/doc")} << false
                                   << QByteArray() << -1 << retrying;
    QTest::newRow("closed half-way") << QList<LocalHttpServer::Response>{slow(B::CloseHalfway)} << false << QByteArray()
                                     << 2 << retrying;
    QTest::newRow("never answers") << QList<LocalHttpServer::Response>{slow(B::NeverAnswer)} << false << QByteArray()
                                   << 2 << QString("timed out after 1000 ms");
    // Data keeps coming in here, yet the request times out: the deadline limits the whole
    // transfer, not the silence between two pieces.
    QTest::newRow("trickles past the deadline") << QList<LocalHttpServer::Response>{slow(B::Trickle)} << false
                                                << QByteArray() << 2 << QString("timed out after 1000 ms");
}

void TestRequestsService::retryRule() {
    QFETCH(QList<LocalHttpServer::Response>, responses);
    QFETCH(bool, success);
    QFETCH(QByteArray, body);
    QFETCH(int, attempts);
    QFETCH(QString, logLine);

    m_server->setResponses("/doc", responses);
    // Set for each row, though just the redirect row leads there.
    m_server->setResponse("/other", LocalHttpServer::ok("moved here"));
    startService();
    auto request = std::make_shared<RecordingRequest>(m_server->url("doc"));
    m_service->sendRequest(request);

    // Leaves room for two deadlines of 1 s each and the pause before the retry.
    QTRY_COMPARE_WITH_TIMEOUT(request->results().size(), 1, 10000);
    // Exactly one outcome, whatever happened in between.
    QCOMPARE(request->results().size(), 1);
    QCOMPARE(request->results().first().success, success);
    // A success is compared even when its body is empty; a failure is compared where the row names
    // a body.
    if (success || !body.isEmpty()) {
        QCOMPARE(request->results().first().data, body);
    }
    if (attempts > 0) {
        QCOMPARE(m_server->requestCount("/doc"), attempts);
    }
    QVERIFY2(m_log->contains(logLine), qPrintable(m_log->messages().join('\n')));
    // The Retried flag and the log line must agree: both present after a retry, both absent when
    // the first attempt settles it.
    QCOMPARE(bool(request->getFlags() & IConnectivityRequest::Retried), m_log->contains("failed, retrying 1 time"));
}

void TestRequestsService::retryWaitsBehindQueuedRequests() {
    // Holds one running timer per request that reaches the server, started on arrival, so that two
    // arrivals can be compared later.
    QList<QElapsedTimer> arrivals;
    connect(m_server.get(), &LocalHttpServer::requestReceived, this, [&arrivals]() {
        arrivals.append(QElapsedTimer());
        arrivals.last().start();
    });

    // Alone in the queue: the retry comes after a pause.
    m_server->setResponses("/alone", {LocalHttpServer::status(500), LocalHttpServer::ok("fine")});
    startService();
    auto alone = std::make_shared<RecordingRequest>(m_server->url("alone"));
    m_service->sendRequest(alone);
    QTRY_COMPARE(alone->results().size(), 1);
    QVERIFY(m_log->contains("No items in the queue, sleeping before retry"));
    QCOMPARE(arrivals.size(), 2);
    // Both start times count from the same reference, so their difference is the gap between the
    // arrivals. A retry after 500 ms passes, one after 400 ms fails.
    QVERIFY(arrivals[1].msecsSinceReference() - arrivals[0].msecsSinceReference() >= 450);

    // With another request queued behind it: no pause, the retry runs after the other request.
    m_log->clear();
    // The first attempt hangs until the 1 s deadline, which leaves time to queue /second behind
    // it. An immediate 500 could be retried before /second was sent.
    m_server->setResponses(
        "/first", {LocalHttpServer::behaving(LocalHttpServer::Behaviour::NeverAnswer), LocalHttpServer::ok("first")});
    m_server->setResponse("/second", LocalHttpServer::ok("second"));
    auto first = std::make_shared<RecordingRequest>(m_server->url("first"));
    auto second = std::make_shared<RecordingRequest>(m_server->url("second"));
    m_service->sendRequest(first);
    m_service->sendRequest(second);
    QTRY_COMPARE_WITH_TIMEOUT(first->results().size(), 1, 10000);

    QList<QByteArray> order;
    for (const auto& request : m_server->requests()) {
        order << request.path;
    }
    // mid(2) drops the two /alone requests from the first half of the test.
    QCOMPARE(order.mid(2), QList<QByteArray>({"/first", "/second", "/first"}));
    // No wait is needed: /second was served before the retry that ended the wait above.
    QCOMPARE(second->results().size(), 1);
    QVERIFY(first->results().first().success);
    // Depends on the clear() above, since the first half has logged this very line.
    QVERIFY(!m_log->contains("No items in the queue, sleeping before retry"));
}

// Three results are told apart: valid JSON is stored and announced, a successful answer that is
// not JSON clears the stored document silently, and a failed fetch keeps the previous document
// after one retry.
void TestRequestsService::configFetch_data() {
    QTest::addColumn<LocalHttpServer::Response>("response");
    QTest::addColumn<bool>("announced");
    QTest::addColumn<QJsonDocument>("stored");
    QTest::addColumn<int>("attempts");

    // Must equal the document that configFetch() puts in before the fetch.
    const QJsonDocument previous = QJsonDocument(QJsonObject{{"previous", true}});
    // An empty object is a document in its own right and differs from the null QJsonDocument of
    // the clearing rows.
    QTest::newRow("empty object") << LocalHttpServer::ok("{}") << true << QJsonDocument(QJsonObject()) << 1;
    QTest::newRow("array") << LocalHttpServer::ok("[1]") << true << QJsonDocument(QJsonArray{1}) << 1;
    QTest::newRow("html clears") << LocalHttpServer::ok("<html>Down</html>", "text/html") << false << QJsonDocument()
                                 << 1;
    QTest::newRow("empty body clears") << LocalHttpServer::ok({}) << false << QJsonDocument() << 1;
    QTest::newRow("big body clears") << LocalHttpServer::ok(QByteArray(4 * 1024 * 1024, '<')) << false
                                     << QJsonDocument() << 1;
    // The body is valid JSON, but the status decides: it is neither stored nor announced.
    QTest::newRow("404 keeps") << LocalHttpServer::status(404, "{}") << false << previous << 2;
    QTest::newRow("500 keeps") << LocalHttpServer::status(500, "{}") << false << previous << 2;
    QTest::newRow("closed half-way keeps") << slow(LocalHttpServer::Behaviour::CloseHalfway) << false << previous << 2;
    // The count here is of report lines, not of server hits, so a redirect loop gives a firm 2.
    QTest::newRow("redirect loop keeps") << LocalHttpServer::redirect("/v1/tasks_config.json") << false << previous
                                         << 2;
    QTest::newRow("never answers keeps") << slow(LocalHttpServer::Behaviour::NeverAnswer) << false << previous << 2;
}

void TestRequestsService::configFetch() {
    QFETCH(LocalHttpServer::Response, response);
    QFETCH(bool, announced);
    QFETCH(QJsonDocument, stored);
    QFETCH(int, attempts);

    m_server->setResponse("/v1/tasks_config.json", response);
    RemoteConfig config(m_server->url("v1/tasks_config.json"));
    config.setRemoteResponse(R"({"previous": true})");
    // Attached after the previous document was put in, so a signal from that step is not counted.
    QSignalSpy arrived(&config, &RemoteConfig::configArrived);
    startService();

    m_service->receiveConfig(config);
    // Each attempt ends with one report line, the retried one included.
    QTRY_COMPARE_WITH_TIMEOUT(m_log->count("results to report"), attempts, 10000);

    // Nothing waits from here on: the document and the signal have to be in place when the last
    // report line is logged.
    QCOMPARE(config.getDocument(), stored);
    QCOMPARE(arrived.count(), announced ? 1 : 0);
    QCOMPARE(m_server->requests().first().headers.value("cache-control"), QByteArray("no-cache"));
}

void TestRequestsService::stoppedServiceSkips() {
    // Stopping twice, or before the start, only logs the call.
    m_service->stopService();
    m_service->stopService();
    QVERIFY(!m_service->isRunning());

    RemoteConfig config(m_server->url("v1/tasks_config.json"));
    m_service->receiveConfig(config);
    m_service->sendRequest(std::make_shared<RecordingRequest>(m_server->url("doc")));
    // The blank before the full stop belongs to the logged text.
    QVERIFY(m_log->contains(QString("Skipping \"%1\" . Service is stopped").arg(config.getConfigURL())));
    QVERIFY(m_log->contains("Skipping request. Service is stopped"));

    // A service stopped once stays stopped and starts no worker that nobody would stop.
    startService();
    QVERIFY(!m_service->isRunning());
    QVERIFY(!m_service->hasWorker());
    // Gives a connection that was opened by mistake the chance to reach the server before the
    // check for no requests.
    QCoreApplication::processEvents();
    QVERIFY(m_server->requests().isEmpty());
}

void TestRequestsService::stopAbortsHangingRequest() {
    m_server->setResponse("/hang", LocalHttpServer::behaving(LocalHttpServer::Behaviour::NeverAnswer));
    QSignalSpy received(m_server.get(), &LocalHttpServer::requestReceived);
    // With the short deadline a timeout could end the request, and the test could not tell that
    // from the stop.
    startService(Connectivity::RequestsWorker::DEFAULT_REQUEST_TIMEOUT);
    auto hanging = std::make_shared<RecordingRequest>(m_server->url("hang"));
    auto queued = std::make_shared<RecordingRequest>(m_server->url("queued"));
    m_service->sendRequest(hanging);
    m_service->sendRequest(queued);
    // The request has to be at the server before the stop; otherwise the test might stop a worker
    // that is not waiting for an answer.
    QVERIFY(received.wait(15000));

    // The 30 s deadline is not awaited: the worker ends as soon as it is told to.
    QElapsedTimer elapsed;
    elapsed.start();
    m_service->stopService();
    // Far below the 30 s deadline, with room for a loaded machine.
    QTRY_VERIFY_WITH_TIMEOUT(!m_service->hasWorker(), 15000);
    QVERIFY(elapsed.elapsed() < 15000);
    QVERIFY(m_log->contains("Cancelled. Exiting..."));
    // A cancelled request gets no outcome, not even a failure, and the queued one is dropped
    // without reaching the server.
    QVERIFY(hanging->results().isEmpty());
    QVERIFY(queued->results().isEmpty());
    QCOMPARE(m_server->requests().size(), 1);
}

QTEST_GUILESS_MAIN(TestRequestsService)
#include "tst_requestsservice.moc"
