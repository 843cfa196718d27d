/*
 * Checks how RemoteConfig stores a downloaded JSON document and how ConfigRequest delivers one to
 * it. A body goes through setRemoteResponse(), either directly or by way of the request's
 * setResult(); the tests then look at the stored document and at the configArrived signal. Results
 * are handed in by hand, so no event loop or server is involved.
 */
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include "Connectivity/configrequest.h"
#include "Connectivity/remoteconfig.h"
#include "logcapture.h"

using Connectivity::ConfigRequest;
using Connectivity::IConnectivityRequest;
using Connectivity::RemoteConfig;

namespace {
const QString kUrl = QStringLiteral("http://127.0.0.1:9/v1/tasks_config.json");
const QByteArray kPrevious = R"({"previous": true})";
} // namespace

class TestRemoteConfig : public QObject {
    Q_OBJECT
private slots:
    void storesDownloadedDocument_data();
    void storesDownloadedDocument();
    void requestDescribesTheFetch();
    void requestHandsOnlySuccessToTheConfig_data();
    void requestHandsOnlySuccessToTheConfig();
};

void TestRemoteConfig::storesDownloadedDocument_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("announced");
    QTest::addColumn<QJsonDocument>("stored");

    QTest::newRow("empty object") << QByteArray("{}") << true << QJsonDocument(QJsonObject());
    // An array at the top level is as acceptable as an object.
    QTest::newRow("array") << QByteArray("[1, 2]") << true << QJsonDocument(QJsonArray({1, 2}));
    QTest::newRow("html page clears") << QByteArray("<html><body>Maintenance</body></html>") << false
                                      << QJsonDocument();
    QTest::newRow("empty body clears") << QByteArray() << false << QJsonDocument();
    // A body that breaks off halfway leaves nothing behind, not even the part that was readable.
    QTest::newRow("truncated json clears") << QByteArray(R"({"a": [1, 2)") << false << QJsonDocument();
}

void TestRemoteConfig::storesDownloadedDocument() {
    QFETCH(QByteArray, body);
    QFETCH(bool, announced);
    QFETCH(QJsonDocument, stored);

    TestSupport::LogCapture log;
    RemoteConfig config(kUrl);
    // Stores a document first, so that the clearing rows have something to lose. The spy is
    // created afterwards and does not count this arrival.
    config.setRemoteResponse(kPrevious);
    QSignalSpy arrived(&config, &RemoteConfig::configArrived);

    config.setRemoteResponse(body);

    QCOMPARE(arrived.count(), announced ? 1 : 0);
    QCOMPARE(config.getDocument(), stored);
    QCOMPARE(log.contains("Failed to parse remote json"), !announced);
    // The failure message has to name the address the bad body came from.
    if (!announced) {
        QVERIFY(log.contains(kUrl));
    }
}

void TestRemoteConfig::requestDescribesTheFetch() {
    RemoteConfig config(kUrl);
    ConfigRequest request(config);
    QCOMPARE(request.getResourceURL(), kUrl);
    QCOMPARE(request.getFlags(), int(IConnectivityRequest::NoCache));
    QVERIFY(request.getRawHeaders().isEmpty());
    // The request is its own response object, so a result set through getResponse() ends up in the
    // request itself.
    QCOMPARE(request.getResponse(), static_cast<Connectivity::IConnectivityResponse*>(&request));

    request.setFlag(IConnectivityRequest::Retried);
    // setFlag() adds to the flags already set; NoCache must survive it.
    QCOMPARE(request.getFlags(), int(IConnectivityRequest::NoCache | IConnectivityRequest::Retried));
}

void TestRemoteConfig::requestHandsOnlySuccessToTheConfig_data() {
    QTest::addColumn<bool>("success");
    QTest::addColumn<QJsonDocument>("stored");
    QTest::newRow("success replaces the document") << true << QJsonDocument(QJsonObject({{"fresh", 1}}));
    // Unlike a body that cannot be parsed, a failed transfer leaves the stored document alone.
    QTest::newRow("failure keeps the previous one") << false << QJsonDocument::fromJson(kPrevious);
}

void TestRemoteConfig::requestHandsOnlySuccessToTheConfig() {
    QFETCH(bool, success);
    QFETCH(QJsonDocument, stored);

    RemoteConfig config(kUrl);
    config.setRemoteResponse(kPrevious);
    QSignalSpy arrived(&config, &RemoteConfig::configArrived);
    ConfigRequest request(config);

    // The body is valid JSON in both rows, so only the success flag can make the difference.
    request.getResponse()->setResult(success, R"({"fresh": 1})");

    QCOMPARE(config.getDocument(), stored);
    QCOMPARE(arrived.count(), success ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestRemoteConfig)
#include "tst_remoteconfig.moc"
