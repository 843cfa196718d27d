#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include "Common/systemenvironment.h"
#include "Services/apimanager.h"
#include "buildconfig.h"
#include "kestrovaapp.h"
#include "localhttpserver.h"
#include "logcapture.h"
#include "recordingnotificationservice.h"
#include "temporarydataroot.h"

class TestKestrovaApp : public QObject {
    Q_OBJECT

private slots:
    void qmlSeesContextPropertiesAndTypes() {
        TestSupport::TemporaryDataRoot data;
        Common::SystemEnvironment env({"kestrova"});
        env.ensureSystemDirectoryExists();
        TestSupport::RecordingNotificationService notifications;
        KestrovaApp app(env, notifications);
        app.initialize();

        QQmlEngine engine;
        app.setupUI(engine.rootContext());
        QQmlComponent component(&engine);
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

        QQmlComponent uncreatable(&engine);
        uncreatable.setData("import Kestrova 1.0\nUICategory { }\n", QUrl("qrc:/uncreatable.qml"));
        QVERIFY(uncreatable.isError());
        QVERIFY(uncreatable.errorString().contains("Cannot create UICategory in Qml"));
    }

    void nullWindowIsReported() {
        TestSupport::TemporaryDataRoot data;
        Common::SystemEnvironment env({"kestrova"});
        TestSupport::RecordingNotificationService notifications;
        KestrovaApp app(env, notifications);
        TestSupport::LogCapture log;
        app.setupWindow(nullptr);
        QVERIFY(log.contains("Window is nullptr"));
    }

    void shutdownRecordsARunningTaskOnDisk() {
        TestSupport::TemporaryDataRoot data;
        Common::SystemEnvironment env({"kestrova"});
        env.ensureSystemDirectoryExists();
        TestSupport::RecordingNotificationService notifications;
        KestrovaApp app(env, notifications);
        app.initialize();

        QObject* timer = nullptr;
        QQmlEngine engine;
        app.setupUI(engine.rootContext());
        timer = engine.rootContext()->contextProperty("taskModel").value<QObject*>();
        QVERIFY(timer);
        timer->setProperty("hours", 0);
        timer->setProperty("minutes", 25);
        timer->setProperty("taskDescription", "Write the report");
        bool started = false;
        QVERIFY(QMetaObject::invokeMethod(timer, "start", Q_RETURN_ARG(bool, started)));
        QVERIFY(started);

        app.shutdown();
        QCOMPARE(timer->property("inProgress").toBool(), false);

        // On disk at once: the window quits the event loop before a delayed save would run.
        const QJsonArray tasks = QJsonDocument::fromJson(TestSupport::readFile(data.filePath("tasks.json")))
                                     .object()
                                     .value("tasks")
                                     .toArray();
        QCOMPARE(tasks.size(), 1);
        QCOMPARE(tasks.first().toObject().value("description").toString(), QStringLiteral("Write the report"));
    }

    void backgroundWorkReachesTheApi() {
        TestSupport::LocalHttpServer server;
        QVERIFY(server.listen());
        Services::ApiManager::getInstance().setApiBaseUrl(server.url("v1/"));
        server.setResponse(
            "/v1/update-linux.json",
            TestSupport::LocalHttpServer::ok("{\"major_version\":9,\"minor_version\":0,\"fix_version\":0,"
                                             "\"hotfix_version\":0,\"update_link\":\"https://x.invalid/u\"}"));
        server.setResponse("/v1/tasks_config.json", TestSupport::LocalHttpServer::ok("{}"));

        TestSupport::TemporaryDataRoot data;
        Common::SystemEnvironment env({"kestrova"});
        env.ensureSystemDirectoryExists();
        TestSupport::RecordingNotificationService notifications;
        KestrovaApp app(env, notifications);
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
        Services::ApiManager::getInstance().setApiBaseUrl(QStringLiteral(KESTROVA_API_BASE_URL));
    }

    void shutdownWithoutTaskRecordsNothing() {
        TestSupport::TemporaryDataRoot data;
        Common::SystemEnvironment env({"kestrova"});
        env.ensureSystemDirectoryExists();
        TestSupport::RecordingNotificationService notifications;
        KestrovaApp app(env, notifications);
        app.initialize();
        notifications.clear();
        app.shutdown();
        QVERIFY(!notifications.calls.contains("endInterval"));
        QVERIFY(TestSupport::readFile(data.filePath("tasks.json")).isEmpty());
    }
};

QTEST_MAIN(TestKestrovaApp)
#include "tst_kestrovaapp.moc"
