#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "Common/loggingworker.h"
#include "Common/systemenvironment.h"
#include "fakeclock.h"
#include "kestrovaapp.h"
#include "localhttpserver.h"
#include "logcapture.h"
#include "recordingnotificationservice.h"
#include "temporarydataroot.h"

namespace {

// Whether a thread of this process carries the name, as the system shows it.
bool threadRuns(const QByteArray& name) {
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (TestSupport::readFile(tasks.filePath(task) + "/comm").trimmed() == name) {
            return true;
        }
    }
    return false;
}

// No session bus: the desktop's colour scheme stays out of the tests.
QDBusConnection noBus() {
    return QDBusConnection(QString());
}

// The application object on a fresh data root, built as the program builds it with the test's seams,
// initialised, with its models published to an engine. `apiBaseUrl`: where its web API is.
struct Fixture {
    explicit Fixture(const QString& apiBaseUrl = QString())
        : env({"kestrova"}), app(env, notifications, clock, noBus(), apiBaseUrl) {
        env.ensureSystemDirectoryExists();
        app.initialize();
        app.setupUI(engine.rootContext());
    }
    ~Fixture() { app.shutdown(); }

    QObject* contextObject(const char* name) const {
        return engine.rootContext()->contextProperty(name).value<QObject*>();
    }

    TestSupport::TemporaryDataRoot data;
    Common::SystemEnvironment env;
    TestSupport::RecordingNotificationService notifications;
    TestSupport::FakeClock clock;
    KestrovaApp app;
    QQmlEngine engine;
};

// A local server for the program's web API that takes the update check and the configuration
// fetch and never answers either.
bool serveSilently(TestSupport::LocalHttpServer& server) {
    if (!server.listen()) {
        return false;
    }
    const auto silent = TestSupport::LocalHttpServer::behaving(TestSupport::LocalHttpServer::Behaviour::NeverAnswer);
    server.setResponse("/v1/update-linux.json", silent);
    server.setResponse("/v1/tasks_config.json", silent);
    return true;
}

} // namespace

class TestKestrovaApp : public QObject {
    Q_OBJECT

private slots:
    void qmlSeesContextPropertiesAndTypes() {
        Fixture f;
        QQmlComponent component(&f.engine);
        component.setData("import QtQuick 2.9\n"
                          "import Kestrova 1.0\n"
                          "Item {\n"
                          "  property bool names: taskModel !== null && uiColors !== null && tasksList !== null\n"
                          "                       && settings !== null && kestrovaApp !== null && debug === false\n"
                          "  property int todo: UICategory.Todo\n"
                          "  RadialBar { }\n"
                          "  TriangleElement { }\n"
                          "}\n",
                          QUrl("qrc:/probe.qml"));
        QScopedPointer<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QCOMPARE(root->property("names").toBool(), true);
        QCOMPARE(root->property("todo").toInt(), 4);

        QQmlComponent uncreatable(&f.engine);
        uncreatable.setData("import Kestrova 1.0\nUICategory { }\n", QUrl("qrc:/uncreatable.qml"));
        QVERIFY(uncreatable.isError());
        QVERIFY(uncreatable.errorString().contains("Cannot create UICategory in Qml"));
    }

    // The window acts through the control that scripts and the tray use: QML reads its answers.
    void qmlActsThroughTheTimerControl() {
        Fixture f;
        QQmlComponent component(&f.engine);
        component.setData("import QtQuick 2.9\n"
                          "QtObject {\n"
                          "  property bool firstOk: false\n"
                          "  property bool secondOk: true\n"
                          "  property string refusal\n"
                          "  Component.onCompleted: {\n"
                          "    firstOk = timerControl.start(90, 'Write').ok\n"
                          "    var second = timerControl.start(60, 'Again')\n"
                          "    secondOk = second.ok\n"
                          "    refusal = second.message\n"
                          "  }\n"
                          "}\n",
                          QUrl("qrc:/control.qml"));
        QScopedPointer<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QVERIFY(root->property("firstOk").toBool());
        QVERIFY(!root->property("secondOk").toBool());
        QCOMPARE(root->property("refusal").toString(),
                 QStringLiteral("A task is already running; stop or cancel it first."));
        QCOMPARE(f.app.getTaskModel().getTaskDescription(), QStringLiteral("Write"));
        QCOMPARE(f.app.getTimerControl().durationSeconds(), 90);
    }

    void nullWindowIsReported() {
        Fixture f;
        TestSupport::LogCapture log;
        f.app.setupWindow(nullptr);
        QVERIFY(log.contains("Window is nullptr"));
    }

    void shutdownRecordsARunningTaskOnDisk() {
        Fixture f;
        QObject* timer = f.contextObject("taskModel");
        QVERIFY(timer);
        timer->setProperty("hours", 0);
        timer->setProperty("minutes", 25);
        timer->setProperty("taskDescription", "Write the report");
        bool started = false;
        QVERIFY(QMetaObject::invokeMethod(timer, "start", Q_RETURN_ARG(bool, started)));
        QVERIFY(started);

        f.app.shutdown();
        QCOMPARE(timer->property("inProgress").toBool(), false);

        // On disk at once: the window quits the event loop before a delayed save would run.
        const QJsonArray tasks = QJsonDocument::fromJson(TestSupport::readFile(f.data.filePath("tasks.json")))
                                     .object()
                                     .value("tasks")
                                     .toArray();
        QCOMPARE(tasks.size(), 1);
        QCOMPARE(tasks.first().toObject().value("description").toString(), QStringLiteral("Write the report"));
    }

    // A task stopped a moment before the program ends is not lost to the delayed save.
    void shutdownWritesAChangeStillWaiting() {
        Fixture f;
        QObject* timer = f.contextObject("taskModel");
        timer->setProperty("minutes", 25);
        timer->setProperty("taskDescription", "Stopped just before");
        bool started = false;
        QVERIFY(QMetaObject::invokeMethod(timer, "start", Q_RETURN_ARG(bool, started)));
        QVERIFY(started);
        QVERIFY(QMetaObject::invokeMethod(timer, "stop"));
        QVERIFY(TestSupport::readFile(f.data.filePath("tasks.json")).isEmpty());

        f.app.shutdown();
        QVERIFY(TestSupport::readFile(f.data.filePath("tasks.json")).contains("Stopped just before"));
    }

    void shutdownWithoutTaskRecordsNothing() {
        Fixture f;
        f.notifications.clear();
        f.app.shutdown();
        QVERIFY(!f.notifications.calls.contains("endInterval"));
        QVERIFY(TestSupport::readFile(f.data.filePath("tasks.json")).isEmpty());
    }

    void backgroundWorkReachesTheApi() {
        TestSupport::LocalHttpServer server;
        QVERIFY(server.listen());
        server.setResponse(
            "/v1/update-linux.json",
            TestSupport::LocalHttpServer::ok("{\"major_version\":9,\"minor_version\":0,\"fix_version\":0,"
                                             "\"hotfix_version\":0,\"update_link\":\"https://x.invalid/u\"}"));
        server.setResponse("/v1/tasks_config.json", TestSupport::LocalHttpServer::ok("{}"));

        {
            TestSupport::TemporaryDataRoot data;
            Common::SystemEnvironment env({"kestrova"});
            env.ensureSystemDirectoryExists();
            TestSupport::RecordingNotificationService notifications;
            TestSupport::FakeClock clock;
            KestrovaApp app(env, notifications, clock, noBus(), server.url("v1/"));
            QSignalSpy updates(&app, &KestrovaApp::updateAvailable);
            app.initialize();

            // The update check runs once per start and is relayed to the window.
            QTRY_COMPARE_WITH_TIMEOUT(updates.count(), 1, 15000);
            QCOMPARE(updates.first().first().toString(), QStringLiteral("https://x.invalid/u"));

            // The configuration is fetched on the 1st, 7th and 13th re-evaluation pass.
            for (int pass = 1; pass <= 13; ++pass) {
                QVERIFY(QMetaObject::invokeMethod(&app, "onTasksReevaluated"));
            }
            QTRY_COMPARE_WITH_TIMEOUT(server.requestCount("/v1/tasks_config.json"), 3, 10000);
            QTest::qWait(300);
            QCOMPARE(server.requestCount("/v1/tasks_config.json"), 3);
            app.shutdown();
        }
    }

    // With "Check for updates" off the program asks the network for nothing: no update check at
    // start, no configuration on the passes that would fetch it. Switched on again, the next fetch
    // pass is the first request the server sees.
    void checkForUpdatesOffMakesNoRequest() {
        TestSupport::LocalHttpServer server;
        QVERIFY(server.listen());
        server.setResponse("/v1/update-linux.json", TestSupport::LocalHttpServer::ok("{}"));
        server.setResponse("/v1/tasks_config.json", TestSupport::LocalHttpServer::ok("{}"));
        {
            TestSupport::TemporaryDataRoot data;
            QVERIFY(TestSupport::writeFile(data.filePath("settings.json"), "{\"checkForUpdates\": false}"));
            Common::SystemEnvironment env({"kestrova"});
            env.ensureSystemDirectoryExists();
            TestSupport::RecordingNotificationService notifications;
            TestSupport::FakeClock clock;
            KestrovaApp app(env, notifications, clock, noBus(), server.url("v1/"));
            app.initialize();
            QVERIFY(!app.getSettings().getCheckForUpdates());

            // Passes 1 to 6: the first would fetch.
            for (int pass = 1; pass <= 6; ++pass) {
                QVERIFY(QMetaObject::invokeMethod(&app, "onTasksReevaluated"));
            }
            app.getSettings().setCheckForUpdates(true);
            QVERIFY(QMetaObject::invokeMethod(&app, "onTasksReevaluated")); // pass 7 fetches
            // Requests are served in order, so a fetch queued while off would have come first.
            QTRY_COMPARE_WITH_TIMEOUT(server.requestCount("/v1/tasks_config.json"), 1, 10000);
            // The update check belongs to the start, which happened while off.
            QCOMPARE(server.requestCount("/v1/update-linux.json"), 0);
            app.shutdown();
            QCoreApplication::processEvents();
            QCOMPARE(server.requestCount("/v1/tasks_config.json"), 1);
        }
    }

    // Neither the update check nor a configuration fetch waits out its deadline at shutdown.
    void shutdownWhileRequestsHang() {
        TestSupport::LocalHttpServer server;
        QVERIFY(serveSilently(server));

        QElapsedTimer sinceShutdown;
        {
            Fixture f(server.url("v1/"));
            QVERIFY(QMetaObject::invokeMethod(&f.app, "onTasksReevaluated"));
            QTRY_COMPARE_WITH_TIMEOUT(server.requestCount("/v1/tasks_config.json"), 1, 10000);
            QTRY_COMPARE_WITH_TIMEOUT(server.requestCount("/v1/update-linux.json"), 1, 10000);
            sinceShutdown.start();
            f.app.shutdown();
        } // the application object and its services are destroyed here
        QVERIFY2(sinceShutdown.elapsed() < 15000, "shutdown waited for a request's 30 s deadline");
    }

    // Destroyed without shutdown() while both workers wait for a server that never answers: the
    // application object ends their threads before its members go, without waiting out a deadline.
    void destroyedMidRequestEndsItsThreads() {
        TestSupport::LocalHttpServer server;
        QVERIFY(serveSilently(server));

        TestSupport::TemporaryDataRoot data;
        Common::SystemEnvironment env({"kestrova"});
        env.ensureSystemDirectoryExists();
        TestSupport::RecordingNotificationService notifications;
        TestSupport::FakeClock clock;
        auto app = std::make_unique<KestrovaApp>(env, notifications, clock, noBus(), server.url("v1/"));
        app->initialize();
        QVERIFY(QMetaObject::invokeMethod(app.get(), "onTasksReevaluated"));
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount("/v1/tasks_config.json"), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount("/v1/update-linux.json"), 1, 10000);
        QVERIFY(threadRuns("Requests worker"));
        QVERIFY(threadRuns("Update checker"));

        QElapsedTimer sinceDestruction;
        sinceDestruction.start();
        app.reset();
        QVERIFY2(sinceDestruction.elapsed() < 15000, "destruction waited for a request's 30 s deadline");
        // Finished as threads of Qt when the wait returned; give the system a moment to reap them.
        QTRY_VERIFY(!threadRuns("Requests worker"));
        QTRY_VERIFY(!threadRuns("Update checker"));
        Common::stopLogging();
    }
};

QTEST_MAIN(TestKestrovaApp)
#include "tst_kestrovaapp.moc"
