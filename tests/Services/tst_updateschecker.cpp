/*
 * Tests the update check from the inside out: the decision taken from a JSON body, the age and
 * removal of old bundles, one worker pass against a local HTTP server, and the service that runs
 * such passes in the background. Before each test, init makes a fresh data root, environment and
 * listening server. The background pass has no result to return, so three of the service tests
 * wait for its closing log line before they read signals, files or request counts; the last one
 * destroys the service in the middle of a check.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>
#include <atomic>
#include <memory>

#include "Common/systemenvironment.h"
#include "Services/updatescheckerworker.h"
#include "Services/updateservice.h"
#include "localhttpserver.h"
#include "logcapture.h"
#include "temporarydataroot.h"

using Services::UpdateDocumentVerdict;
using TestSupport::LocalHttpServer;

// Table columns carry their values through the metatype system, which has to be told about this
// type.
Q_DECLARE_METATYPE(LocalHttpServer::Response)

namespace {

// The .invalid domain is reserved and never resolves, so nothing in these tests can reach a real
// host by these names.
const QString kBase = QStringLiteral("https://api.kestrova.invalid/v1/");
// The worker is given only the server's v1/ address and adds the document's name itself; a
// response set under any other path would not be found.
const QByteArray kDocumentPath = "/v1/update-linux.json";
const QString kBundleLink = QStringLiteral("https://downloads.kestrova.invalid/kestrova-1.0.2.0.AppImage");

// Taking QJsonValue lets a row put a string, a fraction or a huge number where an integer belongs.
// The extra members go in first, so the four version members win if a key occurs twice.
QByteArray versionDocument(const QJsonValue& major, const QJsonValue& minor, const QJsonValue& fix,
                           const QJsonValue& hotfix, const QJsonObject& extra = {}) {
    QJsonObject object = extra;
    object.insert("major_version", major);
    object.insert("minor_version", minor);
    object.insert("fix_version", fix);
    object.insert("hotfix_version", hotfix);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Creates missing folders and returns false if the file cannot be opened or dated. addDays keeps
// the time of day, so the file is daysOld calendar days old at whatever hour the test runs.
bool touchFile(const QString& path, int daysOld) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write("bundle");
    // Written out first, or closing the file would stamp it with the current time again.
    file.flush();
    return file.setFileTime(QDateTime::currentDateTime().addDays(-daysOld), QFileDevice::FileModificationTime);
}

} // namespace

class TestUpdatesChecker : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void versionDecision_data();
    void versionDecision();
    void bundleAge_data();
    void bundleAge();
    void bundleCleanupByAge();
    void checkAgainstServer_data();
    void checkAgainstServer();
    void servicePassAnnounces_data();
    void servicePassAnnounces();
    void serviceFlushesStaleBundle_data();
    void serviceFlushesStaleBundle();
    void stopChecking_data();
    void stopChecking();
    void destroyedServiceLeavesNoCheckBehind();

private:
    // Held by pointer so that init can build a new set before every test and every data row,
    // leaving no files or recorded requests from the one before. cleanup releases them in reverse
    // order of creation.
    std::unique_ptr<TestSupport::TemporaryDataRoot> m_dataRoot;
    std::unique_ptr<Common::SystemEnvironment> m_environment;
    std::unique_ptr<LocalHttpServer> m_server;
    QString m_updatesDir;
};

void TestUpdatesChecker::init() {
    m_dataRoot = std::make_unique<TestSupport::TemporaryDataRoot>();
    QVERIFY(m_dataRoot->isValid());
    m_environment = std::make_unique<Common::SystemEnvironment>(QStringList{"kestrova"});
    m_updatesDir = m_environment->path({"updates"});
    m_server = std::make_unique<LocalHttpServer>();
    QVERIFY(m_server->listen());
}

void TestUpdatesChecker::cleanup() {
    m_server.reset();
    m_environment.reset();
    m_dataRoot.reset();
}

void TestUpdatesChecker::versionDecision_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("version");
    QTest::addColumn<QString>("link");

    const int parseFailure = UpdateDocumentVerdict::Unparsable;
    const int upToDate = UpdateDocumentVerdict::UpToDate;
    const int available = UpdateDocumentVerdict::UpdateAvailable;
    const QJsonObject withLink{{"update_link", kBundleLink}};

    // The number compared is major * 100 + minor * 10 + fix, so 1.0.1 gives 101, the running
    // version. Only a larger number is an update, and the hotfix takes no part.
    QTest::newRow("1.0.1.0 is the running version") << versionDocument(1, 0, 1, 0) << upToDate << 101LL << QString();
    QTest::newRow("1.0.1.9 hotfix does not count") << versionDocument(1, 0, 1, 9) << upToDate << 101LL << QString();
    QTest::newRow("1.0.0.5 older") << versionDocument(1, 0, 0, 5) << upToDate << 100LL << QString();
    QTest::newRow("1.0.2.0 with its link")
        << versionDocument(1, 0, 2, 0, withLink) << available << 102LL << kBundleLink;
    // The parts are not limited to one digit: 0 * 100 + 10 * 10 + 2 = 102, the same as 1.0.2.
    QTest::newRow("0.10.2 minor 10 weighs like major 1")
        << versionDocument(0, 10, 2, 0, withLink) << available << 102LL << kBundleLink;
    // A missing or unusable link does not turn the update down. In this row and the next four the
    // offer stands and the link becomes the base address followed by update.json.
    QTest::newRow("no update_link gives the default link")
        << versionDocument(2, 0, 0, 0) << available << 200LL << kBase + "update.json";
    QTest::newRow("update_link not a string gives the default link")
        << versionDocument(2, 0, 0, 0, {{"update_link", 42}}) << available << 200LL << kBase + "update.json";
    QTest::newRow("update_link that is no URL gives the default link")
        << versionDocument(2, 0, 0, 0, {{"update_link", "ht[ps://downloads.kestrova.invalid/k.AppImage"}}) << available
        << 200LL << kBase + "update.json";
    QTest::newRow("update_link to a local file gives the default link")
        << versionDocument(2, 0, 0, 0, {{"update_link", "file:///home/user/.bashrc"}}) << available << 200LL
        << kBase + "update.json";
    QTest::newRow("update_link of another scheme gives the default link")
        << versionDocument(2, 0, 0, 0, {{"update_link", "javascript:alert(1)"}}) << available << 200LL
        << kBase + "update.json";
    QTest::newRow("plain http link is kept")
        << versionDocument(2, 0, 0, 0, {{"update_link", "http://downloads.kestrova.invalid/k.AppImage"}}) << available
        << 200LL << "http://downloads.kestrova.invalid/k.AppImage";
    // A member that is present but not an integer counts as 0 and leaves the document valid: here
    // 0 * 100 + 0 * 10 + 5 = 5, far below 101.
    QTest::newRow("string major counts as 0") << versionDocument("2", 0, 5, 0) << upToDate << 5LL << QString();
    QTest::newRow("fraction counts as 0") << versionDocument(1.5, 0, 2, 0) << upToDate << 2LL << QString();
    QTest::newRow("number beyond int counts as 0") << versionDocument(1e300, 0, 2, 0) << upToDate << 2LL << QString();
    // 2000000000 * 100 does not fit in 32 bits, so the sum has to be formed in 64.
    QTest::newRow("large major does not overflow")
        << versionDocument(2000000000, 0, 0, 0) << available << 200000000000LL << kBase + "update.json";
    // -1 * 100 + 9 * 10 + 9 = -1: the other parts nearly make up for the negative major, yet the
    // result stays below 101.
    QTest::newRow("negative major") << versionDocument(-1, 9, 9, 9) << upToDate << -1LL << QString();
    // A member that is absent makes the whole document unparsable, unlike one of the wrong type,
    // which counts as 0.
    QTest::newRow("missing fix_version") << QByteArray(R"({"major_version":2,"minor_version":0,"hotfix_version":0})")
                                         << parseFailure << 0LL << QString();
    QTest::newRow("empty body") << QByteArray() << parseFailure << 0LL << QString();
    QTest::newRow("html page") << QByteArray("<html><body>502 Bad Gateway</body></html>") << parseFailure << 0LL
                               << QString();
    QTest::newRow("json array") << QByteArray("[1, 0, 2, 0]") << parseFailure << 0LL << QString();
}

void TestUpdatesChecker::versionDecision() {
    QFETCH(QByteArray, body);
    QFETCH(int, kind);
    QFETCH(qint64, version);
    QFETCH(QString, link);

    const UpdateDocumentVerdict verdict = Services::evaluateUpdateDocument(body, kBase);
    QCOMPARE(int(verdict.kind), kind);
    // An unparsable body has no version to speak of, so the 0 in those rows is a filler and is not
    // compared. The link still is, and must be empty.
    if (kind != UpdateDocumentVerdict::Unparsable) {
        QCOMPARE(verdict.version, version);
    }
    QCOMPARE(verdict.updateLink, link);
}

void TestUpdatesChecker::bundleAge_data() {
    QTest::addColumn<QDateTime>("modified");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<qint64>("age");
    const QDateTime now(QDate(2026, 3, 31), QTime(0, 5));
    QTest::newRow("same day") << QDateTime(QDate(2026, 3, 31), QTime(0, 1)) << now << 0LL;
    // Six minutes apart, but the date changes once, so the age is 1: dates are counted, not
    // periods of 24 hours.
    QTest::newRow("one midnight, minutes apart") << QDateTime(QDate(2026, 3, 30), QTime(23, 59)) << now << 1LL;
    // 30 dates apart, although only 29 and a half days have passed by the clock. Dividing elapsed
    // time would give 29, and a change to summer time in between would shift it further.
    QTest::newRow("across the DST change") << QDateTime(QDate(2026, 3, 1), QTime(12, 0)) << now << 30LL;
}

void TestUpdatesChecker::bundleAge() {
    QFETCH(QDateTime, modified);
    QFETCH(QDateTime, now);
    QFETCH(qint64, age);
    QCOMPARE(Services::bundleAgeInDays(modified, now), age);
}

void TestUpdatesChecker::bundleCleanupByAge() {
    // These two rows of files sit on either side of the limit: 29 days is kept, 30 days is
    // removed.
    QVERIFY(touchFile(m_updatesDir + "/new.zip", 29));
    QVERIFY(touchFile(m_updatesDir + "/month.zip", 30));
    QVERIFY(touchFile(m_updatesDir + "/old.dmg", 400));
    QVERIFY(touchFile(m_updatesDir + "/old.AppImage", 400));
    // This file and the next two entries must survive in spite of their age or name: an unrelated
    // extension, a bundle in a subfolder, which the clean-up does not enter, and a folder that is
    // merely named like a bundle.
    QVERIFY(touchFile(m_updatesDir + "/notes.txt", 400));
    QVERIFY(touchFile(m_updatesDir + "/nested/old.zip", 400));
    QVERIFY(QDir().mkpath(m_updatesDir + "/folder.zip"));

    TestSupport::LogCapture log;
    Services::UpdatesCheckerWorker worker(*m_environment, m_server->url("v1/"), QString(), QString());
    // The worker is driven by hand on the test's own thread, without the service. Both tests that
    // do so call initWorker before anything else.
    worker.initWorker();
    worker.cleanupUpdateBundles();

    QVERIFY(QFile::exists(m_updatesDir + "/new.zip"));
    QVERIFY(!QFile::exists(m_updatesDir + "/month.zip"));
    QVERIFY(!QFile::exists(m_updatesDir + "/old.dmg"));
    QVERIFY(!QFile::exists(m_updatesDir + "/old.AppImage"));
    QVERIFY(QFile::exists(m_updatesDir + "/notes.txt"));
    QVERIFY(QFile::exists(m_updatesDir + "/nested/old.zip"));
    QVERIFY(QFileInfo(m_updatesDir + "/folder.zip").isDir());
    QVERIFY(log.contains("Skipping file"));
    // Three is the number of files removed: month.zip, old.dmg and old.AppImage. new.zip has the
    // right kind of name but is too young to be counted.
    QVERIFY(log.contains("Found 3 update bundles"));
}

void TestUpdatesChecker::checkAgainstServer_data() {
    QTest::addColumn<LocalHttpServer::Response>("response");
    QTest::addColumn<bool>("announced");
    QTest::addColumn<QString>("logLine");

    const QByteArray newer = versionDocument(1, 0, 2, 0, {{"update_link", kBundleLink}});
    // The body keeps arriving in small pieces, so a limit on silence alone would not end the
    // request; the 1000 ms must cover the transfer as a whole.
    LocalHttpServer::Response trickle = LocalHttpServer::behaving(LocalHttpServer::Behaviour::Trickle, newer);
    trickle.trickleInterval = 100;

    QTest::newRow("newer version") << LocalHttpServer::ok(newer) << true << "Update service: available = 1020";
    QTest::newRow("same version") << LocalHttpServer::ok(versionDocument(1, 0, 1, 9)) << false
                                  << "Current version is up to date";
    QTest::newRow("empty body") << LocalHttpServer::ok({}) << false << "Failed to parse update json";
    QTest::newRow("html") << LocalHttpServer::ok("<html>Sorry</html>", "text/html") << false
                          << "Failed to parse update json";
    QTest::newRow("json array") << LocalHttpServer::ok("[]") << false << "Failed to parse update json";
    QTest::newRow("missing member") << LocalHttpServer::ok(R"({"major_version":9})") << false
                                    << "Failed to parse update json";
    QTest::newRow("big body") << LocalHttpServer::ok(QByteArray(4 * 1024 * 1024, 'x')) << false
                              << "Failed to parse update json";
    // The error replies and the broken one below carry a valid, newer document, so an announcement
    // would show that the body was trusted in spite of the failure.
    QTest::newRow("404") << LocalHttpServer::status(404, newer) << false << "Failed to get update json";
    QTest::newRow("500") << LocalHttpServer::status(500, newer) << false << "Failed to get update json";
    QTest::newRow("closed half-way") << LocalHttpServer::behaving(LocalHttpServer::Behaviour::CloseHalfway, newer)
                                     << false << "Failed to get update json";
    // The redirect leads back to the document's own path. It must end as a parse failure, not as a
    // failed request like the rows above.
    QTest::newRow("redirect loop") << LocalHttpServer::redirect(kDocumentPath) << false
                                   << "Failed to parse update json";
    QTest::newRow("never answers") << LocalHttpServer::behaving(LocalHttpServer::Behaviour::NeverAnswer) << false
                                   << "timed out after 1000 ms";
    QTest::newRow("trickles past the deadline") << trickle << false << "timed out after 1000 ms";
}

void TestUpdatesChecker::checkAgainstServer() {
    QFETCH(LocalHttpServer::Response, response);
    QFETCH(bool, announced);
    QFETCH(QString, logLine);

    m_server->setResponse(kDocumentPath, response);
    QVERIFY(touchFile(m_updatesDir + "/old.zip", 400));

    TestSupport::LogCapture log;
    // The last argument is the deadline in milliseconds. It replaces the default of 30 s, so the
    // rows that hang finish quickly, and it reappears in their log line.
    Services::UpdatesCheckerWorker worker(*m_environment, m_server->url("v1/"), QString(), QString(), 1000);
    worker.initWorker();
    QElapsedTimer elapsed;
    elapsed.start();
    Services::UpdateCheckResult result;
    const bool available = worker.checkForUpdates(result);

    QCOMPARE(available, announced);
    // The result may be filled only along with a true return; otherwise the link has to stay
    // empty.
    QCOMPARE(result.updateLink, announced ? kBundleLink : QString());
    QVERIFY2(log.contains(logLine), qPrintable(log.messages().join('\n')));
    // Old bundles go only when there is nothing to offer.
    QCOMPARE(QFile::exists(m_updatesDir + "/old.zip"), announced);
    // Ten times the deadline: loose enough for a slow machine, yet it shows that a silent server
    // does not hold the worker up.
    QVERIFY(elapsed.elapsed() < 10000);
    QCOMPARE(m_server->requestCount(kDocumentPath) >= 1, true);
}

void TestUpdatesChecker::servicePassAnnounces_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("announcements");
    QTest::newRow("newer version is relayed") << versionDocument(1, 1, 0, 0, {{"update_link", kBundleLink}}) << 1;
    QTest::newRow("up to date stays quiet") << versionDocument(1, 0, 1, 9) << 0;
}

void TestUpdatesChecker::servicePassAnnounces() {
    QFETCH(QByteArray, body);
    QFETCH(int, announcements);

    m_server->setResponse(kDocumentPath, LocalHttpServer::ok(body));
    TestSupport::LogCapture log;
    Services::UpdateService service(*m_environment, m_server->url("v1/"));
    service.setStartDelay(100);
    // Attached before the check starts, so an early announcement cannot be missed.
    QSignalSpy available(&service, &Services::UpdateService::updateAvailable);
    service.initialize();
    service.startChecking(QCoreApplication::applicationDirPath());

    QTRY_VERIFY(log.contains("Updates checking loop finished"));
    // The announcement, if any, was queued before that line.
    QCoreApplication::processEvents();
    QCOMPARE(available.count(), announcements);
    if (announcements > 0) {
        QCOMPARE(available.first().first().toString(), kBundleLink);
    }
    // One pass asks for the document once, whether or not it leads to an announcement.
    QCOMPARE(m_server->requests().size(), 1);
}

void TestUpdatesChecker::serviceFlushesStaleBundle_data() {
    QTest::addColumn<QJsonValue>("storedVersion");
    QTest::addColumn<QJsonValue>("expectedVersion");
    QTest::addColumn<QString>("expectedPath");
    // A stored version from 1 up to the running 101 is out of date: its number becomes 0 and its
    // path is emptied. 102 is still newer and stays, while 0 means that no version is stored, so
    // even a path beside it is left alone.
    QTest::newRow("101 is flushed") << QJsonValue(101) << QJsonValue(0) << QString();
    QTest::newRow("1 is flushed") << QJsonValue(1) << QJsonValue(0) << QString();
    QTest::newRow("102 stays") << QJsonValue(102) << QJsonValue(102) << "/tmp/bundle.AppImage";
    QTest::newRow("0 is left alone") << QJsonValue(0) << QJsonValue(0) << "/tmp/bundle.AppImage";
}

void TestUpdatesChecker::serviceFlushesStaleBundle() {
    QFETCH(QJsonValue, storedVersion);
    QFETCH(QJsonValue, expectedVersion);
    QFETCH(QString, expectedPath);

    const QString statePath = m_environment->path({"states", "updater.json"});
    const QJsonObject stored{{"availableUpdateVersion", storedVersion},
                             {"availableUpdateFullVersion", 1015},
                             {"pathToUpdate", "/tmp/bundle.AppImage"}};
    // Written before the service exists, so that its first look at the state finds the bundle.
    QVERIFY(TestSupport::writeFile(statePath, QJsonDocument(stored).toJson()));

    TestSupport::LogCapture log;
    Services::UpdateService service(*m_environment, m_server->url("v1/"));
    service.setStartDelay(0);
    service.initialize();
    service.startChecking(QCoreApplication::applicationDirPath());
    // No answer has been set on the server for this test. The pass is awaited for its end only,
    // since the state file must not be read while it may still be changing.
    QTRY_VERIFY(log.contains("Updates checking loop finished"));

    const QJsonObject state = QJsonDocument::fromJson(TestSupport::readFile(statePath)).object();
    QCOMPARE(state.value("availableUpdateVersion"), expectedVersion);
    QCOMPARE(state.value("pathToUpdate").toString(), expectedPath);
    // The full version is not part of the flush: it keeps its 1015 even in the rows where the
    // number and the path are reset.
    QCOMPARE(state.value("availableUpdateFullVersion").toInt(), 1015);
    QVERIFY(log.contains(QString("Available: %1 current: 101").arg(storedVersion.toInt())));
}

void TestUpdatesChecker::stopChecking_data() {
    QTest::addColumn<int>("startDelay");
    QTest::addColumn<LocalHttpServer::Response>("response");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QString>("logLine");
    const QByteArray newer = versionDocument(2, 0, 0, 0);
    // A delay of a minute is far beyond the 15 s allowed below, so the pass can end in time only
    // if the stop cuts the waiting short. No request may have been made by then.
    QTest::newRow("during the start delay") << 60000 << LocalHttpServer::ok(newer) << 0 << "Update check cancelled";
    // Stopping breaks off the open request, which is then logged like any other failed one.
    QTest::newRow("during a request that hangs")
        << 0 << LocalHttpServer::behaving(LocalHttpServer::Behaviour::NeverAnswer) << 1 << "Failed to get update json";
}

void TestUpdatesChecker::stopChecking() {
    QFETCH(int, startDelay);
    QFETCH(LocalHttpServer::Response, response);
    QFETCH(int, requests);
    QFETCH(QString, logLine);

    m_server->setResponse(kDocumentPath, response);
    TestSupport::LogCapture log;
    Services::UpdateService service(*m_environment, m_server->url("v1/"));
    service.setStartDelay(startDelay);
    QSignalSpy available(&service, &Services::UpdateService::updateAvailable);
    QSignalSpy received(m_server.get(), &LocalHttpServer::requestReceived);
    service.initialize();
    service.startChecking(QCoreApplication::applicationDirPath());
    if (requests > 0) {
        // Wait until the request has really reached the server. If the stop came earlier, the pass
        // could end without a request and this row would test the wrong moment.
        QVERIFY(received.wait(15000));
    }

    // Neither the start delay nor the default 30 s deadline is awaited.
    QElapsedTimer elapsed;
    elapsed.start();
    service.stopChecking();
    // Far below the 30 s deadline, with room for a loaded machine.
    QTRY_VERIFY_WITH_TIMEOUT(log.contains("Updates checking loop finished"), 15000);
    QVERIFY(elapsed.elapsed() < 15000);
    // Delivers whatever is still queued for this thread, so that a late announcement would be
    // counted by the check below.
    QCoreApplication::processEvents();
    QCOMPARE(available.count(), 0);
    QCOMPARE(m_server->requests().size(), requests);
    QVERIFY(log.contains(logLine));
}

namespace {

// Passes every call on, and counts those made once the test says the owner is gone.
class TrackingEnvironment : public Common::ISystemEnvironment {
public:
    explicit TrackingEnvironment(Common::ISystemEnvironment& real) : m_real(real) {}
    // The comma runs note() first and then returns the real answer. A call is therefore counted as
    // it arrives, before the real environment is touched.
    QString root() const override { return note(), m_real.root(); }
    QString path(const QStringList& parts) override { return note(), m_real.path(parts); }
    bool ensureDirExists(const QStringList& parts) override { return note(), m_real.ensureDirExists(parts); }
    bool getIsInMemoryOnly() const override { return note(), m_real.getIsInMemoryOnly(); }

    // Atomic, because the test's thread sets the flag while a background check may be reading it
    // in note().
    std::atomic_bool ownerGone{false};
    // Mutable, because root() and getIsInMemoryOnly() are const and still have to be counted.
    mutable std::atomic_int lateCalls{0};

private:
    void note() const {
        if (ownerGone) {
            ++lateCalls;
        }
    }
    Common::ISystemEnvironment& m_real;
};

} // namespace

// The environment dies right after the service in the program: a check still starting up when the
// window closes must not use it afterwards.
void TestUpdatesChecker::destroyedServiceLeavesNoCheckBehind() {
    // With no answer coming, a check that got as far as its request is still in the middle of it
    // when the service goes away.
    m_server->setResponse(kDocumentPath, LocalHttpServer::behaving(LocalHttpServer::Behaviour::NeverAnswer));
    TrackingEnvironment environment(*m_environment);
    // How far the check has come when the service is destroyed depends on thread timing, so the
    // scene is played several times.
    for (int run = 0; run < 5; ++run) {
        environment.ownerGone = false;
        {
            // The inner block destroys the service right after the start, with no call to
            // stopChecking. Its destructor has to bring the check to an end before it returns.
            Services::UpdateService service(environment, m_server->url("v1/"));
            service.setStartDelay(0);
            service.initialize();
            service.startChecking(QCoreApplication::applicationDirPath());
        }
        environment.ownerGone = true;
        // Gives a check left behind time to show itself. The tracking environment is in fact still
        // alive here, so a late call is counted instead of touching freed memory.
        QTest::qWait(200);
        QCOMPARE(environment.lateCalls.load(), 0);
    }
}

// No GUI is needed, but a core application is: its event loop delivers the signals queued from the
// background check.
QTEST_GUILESS_MAIN(TestUpdatesChecker)
#include "tst_updateschecker.moc"
