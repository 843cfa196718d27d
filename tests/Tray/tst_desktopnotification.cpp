/*
 * Runs the tray service and the desktop notifier against a fake notification server on a private
 * bus. init() starts the bus and then the server, and cleanup() drops them in reverse, so a test
 * sees only its own messages. Tests send through the service, wait in the event loop until the
 * server has recorded the call, and then play the user by having the server send signals back. The
 * later tests put a StatusNotifierItem watcher on the same bus and check that the service detects
 * it and follows its coming and going.
 */
#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <QtTest>
#include <memory>

#include "Services/desktopnotifier.h"
#include "Tray/traynotificationservice.h"
#include "fakenotificationserver.h"
#include "logcapture.h"
#include "privatedbussession.h"
#include "temporarydataroot.h"

using TestSupport::FakeNotificationServer;

namespace {

// Replaces the two window actions, so a raise is counted and needs no window. The inherited
// constructors let a test pass in a connection to its own bus.
class RecordingTrayService : public Tray::TrayNotificationService {
public:
    using TrayNotificationService::TrayNotificationService;
    void blinkInTaskbar() override {}
    void raiseWindow() override { ++raised; }
    int raised = 0;
};

// Counts the fake server's marker signals.
class MarkerListener : public QObject {
    Q_OBJECT
public:
    int count = 0;
public slots:
    void onMarker() { ++count; }
};

// The StatusNotifierItem watcher of an SNI tray, with or without a registered host.
class FakeWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
public:
    // The flag is set here and not written again, so the thread that answers D-Bus calls can read
    // it without a lock.
    explicit FakeWatcher(bool hostRegistered) : m_hostRegistered(hostRegistered) {}
    bool hostRegistered() const { return m_hostRegistered; }

private:
    bool m_hostRegistered;
};

} // namespace

// Without a system tray (as under the offscreen platform) messages go to the desktop's notification
// server over D-Bus; here a fake server on a bus of the test's own.
class TestDesktopNotification : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void messageReachesNotificationServer();
    void clickedMessageRaisesWindow();
    void buttonsReachTheServerAndComeBack();
    void failureIsLogged_data();
    void failureIsLogged();
    void silentServerCountsAsFailed();
    void statusNotifierTrayIsDetected_data();
    void statusNotifierTrayIsDetected();
    void panelThatComesAndGoesIsFollowed();

private:
    TestSupport::TemporaryDataRoot m_dataRoot;
    // Declared before m_server, so that plain member destruction also takes the server down before
    // its bus.
    std::unique_ptr<TestSupport::PrivateDBusSession> m_bus;
    std::unique_ptr<FakeNotificationServer> m_server;
    // Runs on across tests and is not reset, because QtDBus keeps connections by name for the
    // whole process. The first test gets "server1" and "client2", the next one starts at
    // "server3".
    int m_connections = 0;
};

// When initTestCase() fails, Qt Test runs none of the test functions, so with a real tray the
// checks are not tried at all.
void TestDesktopNotification::initTestCase() {
    QVERIFY2(!QSystemTrayIcon::isSystemTrayAvailable(), "these tests need a desktop without a tray");
}

void TestDesktopNotification::init() {
    m_bus = std::make_unique<TestSupport::PrivateDBusSession>();
    QVERIFY2(m_bus->isValid(), "dbus-daemon did not start");
    // Needs the running bus, which is why the bus is checked first: a failed QVERIFY2 returns from
    // init() before this line.
    m_server =
        std::make_unique<FakeNotificationServer>(m_bus->connect(QStringLiteral("server%1").arg(++m_connections)));
    QVERIFY(m_server->isRegistered());
}

void TestDesktopNotification::cleanup() {
    // The server goes while the bus its connection uses still exists. failureIsLogged() may
    // already have emptied this pointer, and a second reset() does nothing.
    m_server.reset();
    m_bus.reset();
}

void TestDesktopNotification::messageReachesNotificationServer() {
    TestSupport::LogCapture log;
    RecordingTrayService service(m_bus->connect(QStringLiteral("client%1").arg(++m_connections)));
    // The desktop file name belongs to the whole application, so it is cleared again right after
    // the send, before a check can fail and leave it set for later tests. The desktopEntry check
    // below therefore holds only if the service has read the name by the time sendNotification()
    // returns.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Kestrova"));
    service.showTrayIcon();
    service.sendNotification(QStringLiteral("Time is up!"), QStringLiteral("Write the report"));
    QGuiApplication::setDesktopFileName(QString());

    // The call reaches the server through the event loop, so the test has to keep the loop running
    // until the message is recorded.
    QTRY_COMPARE(m_server->notifications().size(), 1);
    const FakeNotificationServer::Notification& shown = m_server->notifications().first();
    QCOMPARE(shown.appName, QStringLiteral("Kestrova"));
    QCOMPARE(shown.summary, QStringLiteral("Time is up!"));
    QCOMPARE(shown.body, QStringLiteral("Write the report"));
    QVERIFY(shown.actions.contains(QStringLiteral("default")));
    QCOMPARE(shown.expireTimeout, 7000);
    // The server looks up the name and icon by the desktop entry's id.
    QCOMPARE(shown.desktopEntry, QStringLiteral("org.example.Kestrova"));
    // The program's icon, as in a tray balloon.
    QCOMPARE(shown.image.size(), QSize(128, 128));
    // Repeats the scaling on the test's side, stretching to exactly 128 by 128 whatever the
    // source's shape. One pixel then stands as a sample for the content, since the size alone
    // would also fit a blank image.
    const QImage expected = QImage(QStringLiteral(":/assets/icon.png"))
                                .scaled(128, 128, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGBA8888);
    QCOMPARE(shown.image.pixelColor(64, 40), expected.pixelColor(64, 40));

    // The missing tray is logged, but delivery over D-Bus worked, so no failure may be logged.
    // Showing a message must not raise the window either; that takes a click.
    QVERIFY(log.contains(QStringLiteral("System tray is not available")));
    QCOMPARE(log.count(QStringLiteral("Desktop notification failed")), 0);
    QCOMPARE(service.raised, 0);
}

void TestDesktopNotification::clickedMessageRaisesWindow() {
    // Copies of a QDBusConnection share one underlying connection. The marker must arrive on the
    // one the service listens on, because D-Bus keeps the order of signals only within a
    // connection.
    const QDBusConnection client = m_bus->connect(QStringLiteral("client%1").arg(++m_connections));
    RecordingTrayService service(client);
    MarkerListener marker;
    // The empty service name accepts the signal from any sender. The copy is needed because
    // connect() is not const.
    QVERIFY(QDBusConnection(client).connect(QString(), QStringLiteral("/org/freedesktop/Notifications"),
                                            QStringLiteral("org.freedesktop.Notifications"),
                                            QStringLiteral("TestMarker"), &marker, SLOT(onMarker())));
    service.sendNotification(QStringLiteral("first"), QString());
    service.sendNotification(QStringLiteral("second"), QString());
    QTRY_COMPARE(m_server->notifications().size(), 2);
    // The server chooses the ids. The sum plus 10 used below is larger than either of them, for
    // example 13 for ids 1 and 2, so it belongs to neither message.
    const uint first = m_server->notifications().at(0).id;
    const uint second = m_server->notifications().at(1).id;

    // Signals arrive in the order sent: once the marker is in, so is everything before it.
    m_server->invokeAction(first + second + 10, QStringLiteral("default")); // not ours
    // The id is known here but the action key is not "default", so this must not count as a click
    // on the message.
    m_server->invokeAction(first, QStringLiteral("other"));
    m_server->sendMarker();
    QTRY_COMPARE(marker.count, 1);
    QCOMPARE(service.raised, 0);

    m_server->invokeAction(first, QStringLiteral("default"));
    m_server->sendMarker();
    QTRY_COMPARE(marker.count, 2);
    QCOMPARE(service.raised, 1);

    // A closed message no longer counts.
    m_server->close(first);
    // Of these two clicks only the one on the second message counts, which takes raised from 1 to
    // 2. A 3 would mean that the closed id was still remembered.
    m_server->invokeAction(first, QStringLiteral("default"));
    m_server->invokeAction(second, QStringLiteral("default"));
    m_server->sendMarker();
    QTRY_COMPARE(marker.count, 3);
    QCOMPARE(service.raised, 2);
}

void TestDesktopNotification::buttonsReachTheServerAndComeBack() {
    RecordingTrayService service(m_bus->connect(QStringLiteral("client%1").arg(++m_connections)));
    QSignalSpy pressed(&service, &Tray::TrayNotificationService::notificationActionInvoked);
    QVERIFY(!service.notificationButtonsShown());
    service.startInterval(true);
    // The answer is false on a new service and may turn true only once the event loop has run, so
    // the test waits for it before it sends a message with buttons.
    QTRY_VERIFY(service.notificationButtonsShown());
    service.sendActionNotification(QStringLiteral("Time is up!"), QStringLiteral("Write"),
                                   {QStringLiteral("start-break"), QStringLiteral("Start break")});
    QTRY_COMPARE(m_server->notifications().size(), 1);
    // Actions travel as one flat list in which key and label alternate. The service puts its own
    // pair "default" and "Open" before the caller's buttons.
    const FakeNotificationServer::Notification shown = m_server->notifications().first();
    QCOMPARE(shown.actions,
             (QStringList{"default", "Open", QStringLiteral("start-break"), QStringLiteral("Start break")}));

    m_server->invokeAction(shown.id, QStringLiteral("start-break"));
    QTRY_COMPARE(pressed.count(), 1);
    QCOMPARE(pressed.first().first().toString(), QStringLiteral("start-break"));
    // The button is not a click on the message.
    QCOMPARE(service.raised, 0);
}

void TestDesktopNotification::failureIsLogged_data() {
    QTest::addColumn<bool>("serverRunning");
    QTest::addColumn<bool>("busReachable");
    QTest::newRow("no notification server") << false << true;
    // The server runs in this row, but on a bus the client does not reach, so its list must stay
    // empty.
    QTest::newRow("no session bus") << true << false;
}

void TestDesktopNotification::failureIsLogged() {
    QFETCH(bool, serverRunning);
    QFETCH(bool, busReachable);
    if (!serverRunning) {
        // The bus itself stays up, so the client is connected and the call fails for want of a
        // receiver. That differs from the other row, where there is no connection at all.
        m_server.reset();
    }
    TestSupport::LogCapture log;
    const QString name = QStringLiteral("client%1").arg(++m_connections);
    const QDBusConnection connection =
        busReachable ? m_bus->connect(name)
                     : QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent"), name);
    RecordingTrayService service(connection);
    service.sendNotification(QStringLiteral("Time is up!"), QString());

    QTRY_VERIFY(log.contains(QStringLiteral("Desktop notification failed:")));
    QVERIFY(log.contains(QStringLiteral("System tray is not available")));
    if (m_server) {
        QVERIFY(m_server->notifications().isEmpty());
    }
    // This connection was opened here and not through m_bus, so its name is also given back to
    // QtDBus here.
    if (!busReachable) {
        QDBusConnection::disconnectFromBus(name);
    }
}

// A server that takes the call and never answers fails after the notifier's own timeout, not D-Bus's.
void TestDesktopNotification::silentServerCountsAsFailed() {
    m_server->setSilent(true);
    // The 300 is the notifier's own timeout. The 15 s wait below ends before D-Bus's 25 s, so a
    // failure seen in time cannot come from the D-Bus default.
    Services::DesktopNotifier notifier(m_bus->connect(QStringLiteral("client%1").arg(++m_connections)), 300);
    QSignalSpy failed(&notifier, &Services::DesktopNotifier::failed);
    notifier.notify(QStringLiteral("Time is up!"), QString(), QImage());

    // D-Bus's own timeout is 25 s.
    QVERIFY(failed.wait(15000));
    // The error name tells a call left unanswered from other errors, such as a service that does
    // not exist.
    QVERIFY2(failed.first().first().toString().contains(QStringLiteral("NoReply")),
             qPrintable(failed.first().first().toString()));
    QCOMPARE(m_server->notifications().size(), 0);
}

// The host column is also the expected result: a watcher without a host must not count as a tray.
void TestDesktopNotification::statusNotifierTrayIsDetected_data() {
    QTest::addColumn<bool>("watcher");
    QTest::addColumn<bool>("host");
    QTest::newRow("no watcher") << false << false;
    QTest::newRow("watcher without a host") << true << false;
    QTest::newRow("watcher with a host") << true << true;
}

// Where an SNI host runs, Qt's messages cannot be clicked, so the service sends its own.
void TestDesktopNotification::statusNotifierTrayIsDetected() {
    QFETCH(bool, watcher);
    QFETCH(bool, host);
    // The service asks synchronously, so the watcher answers from a thread of its own.
    QThread thread;
    FakeWatcher fake(host);
    // Moved while nothing can call it yet. The object has no parent, which moveToThread()
    // requires.
    fake.moveToThread(&thread);
    thread.start();
    QDBusConnection watcherBus = m_bus->connect(QStringLiteral("watcher%1").arg(++m_connections));
    if (watcher) {
        // The object is exported before the service name is taken, so whoever sees the name appear
        // can already read the property.
        QVERIFY(watcherBus.registerObject("/StatusNotifierWatcher", &fake, QDBusConnection::ExportAllProperties));
        QVERIFY(watcherBus.registerService("org.kde.StatusNotifierWatcher"));
    }

    {
        RecordingTrayService service(m_bus->connect(QStringLiteral("tray%1").arg(++m_connections)));
        QCOMPARE(service.isStatusNotifierTray(), host);
    }
    // Taken off the bus first, so that no call is sent to the object once its thread has stopped.
    // The wait() is needed because a QThread must not be destroyed while it runs.
    watcherBus.unregisterObject("/StatusNotifierWatcher");
    thread.quit();
    thread.wait();
}

// A panel that registers after the icon was asked for makes the tray available, and one that leaves
// takes it away again; the program's hide-to-tray follows this signal.
void TestDesktopNotification::panelThatComesAndGoesIsFollowed() {
    QThread thread;
    FakeWatcher fake(true);
    fake.moveToThread(&thread);
    thread.start();
    RecordingTrayService service(m_bus->connect(QStringLiteral("tray%1").arg(++m_connections)));
    Tray::setTrayIcons(service);
    QSignalSpy available(&service, &Tray::TrayNotificationService::trayAvailableChanged);
    TestSupport::LogCapture log;
    // No watcher is on the bus yet, so the request to show the icon has to be remembered until one
    // registers.
    service.showTrayIcon();
    QVERIFY(!service.isTrayAvailable());
    QVERIFY(log.contains(QStringLiteral("Tray icon visible: false")));

    QDBusConnection watcherBus = m_bus->connect(QStringLiteral("watcher%1").arg(++m_connections));
    QVERIFY(watcherBus.registerObject("/StatusNotifierWatcher", &fake, QDBusConnection::ExportAllProperties));
    QVERIFY(watcherBus.registerService("org.kde.StatusNotifierWatcher"));
    QTRY_COMPARE(available.count(), 1);
    QCOMPARE(available.first().first().toBool(), true);
    QVERIFY(service.isTrayAvailable());
    QVERIFY(log.contains(QStringLiteral("Tray icon visible: true")));
    // Qt's own icon steps aside for the one that follows the panel.
    QVERIFY(!service.findChild<QSystemTrayIcon*>(QString(), Qt::FindDirectChildrenOnly)->isVisible());

    // Only the name is given up and the object stays exported, so the service has to notice the
    // name leaving the bus.
    QVERIFY(watcherBus.unregisterService("org.kde.StatusNotifierWatcher"));
    QTRY_COMPARE(available.count(), 2);
    QCOMPARE(available.last().first().toBool(), false);
    QVERIFY(!service.isTrayAvailable());
    watcherBus.unregisterObject("/StatusNotifierWatcher");
    thread.quit();
    thread.wait();
}

QTEST_MAIN(TestDesktopNotification)
#include "tst_desktopnotification.moc"
