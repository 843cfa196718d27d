#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "childprocess.h"
#include "fakenotificationserver.h"
#include "privatedbussession.h"
#include "temporarydataroot.h"
#include "waylandsession.h"

namespace {

const QString kService = QStringLiteral(KESTROVA_APPLICATION_ID);
const QString kPath = QStringLiteral("/org/kestrova/Kestrova");
const QString kTimer = QStringLiteral("org.kestrova.Kestrova.Timer1");

// One user's program on the test's compositor, with its own home and run guard.
struct Instance {
    Instance(const TestSupport::WaylandSession& session, const QString& busAddress)
        : user(TestSupport::uniqueUserName()), environment(TestSupport::isolatedEnvironment(home.path(), user)) {
        session.addTo(environment);
        if (!busAddress.isEmpty()) {
            environment.insert("DBUS_SESSION_BUS_ADDRESS", busAddress);
        }
    }
    ~Instance() {
        if (program.state() != QProcess::NotRunning) {
            TestSupport::killAndWait(program);
        }
        TestSupport::releaseGuardResources(home.path(), "Kestrova_" + user);
    }

    bool start(const QStringList& arguments = {}) {
        program.setProcessEnvironment(environment);
        program.start(QString::fromLocal8Bit(qgetenv("KESTROVA_BINARY")), arguments);
        return program.waitForStarted() && TestSupport::waitUntilIdle(program);
    }
    // The same user starting the program again, as a launcher would with `extra` set.
    int startAgain(const QStringList& arguments, const QProcessEnvironment& extra) {
        QProcessEnvironment second = environment;
        second.insert(extra);
        QProcess again;
        again.setProcessEnvironment(second);
        again.start(QString::fromLocal8Bit(qgetenv("KESTROVA_BINARY")), arguments);
        if (!again.waitForFinished(60000)) {
            TestSupport::killAndWait(again);
            return -1;
        }
        return again.exitCode();
    }
    QString dataRoot() const { return environment.value("XDG_DATA_HOME") + "/Kestrova"; }
    QString log() const {
        const QStringList files = TestSupport::filesIn(dataRoot() + "/logs", "kestrova-*.log");
        return files.isEmpty() ? QString() : TestSupport::readLog(files.first()).decodedLines.join('\n');
    }

    QTemporaryDir home;
    QString user;
    QProcessEnvironment environment;
    QProcess program;
};

QDBusMessage callTimer(const QDBusConnection& bus, const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kTimer, method);
    message.setArguments(arguments);
    return bus.call(message, QDBus::BlockWithGui);
}

} // namespace

// The program on a native Wayland session: where the compositor decides about focus, every path that
// shows the window asks it through xdg_activation_v1.
class TestWaylandDesktop : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        const QString missing = TestSupport::WaylandSession::missingReason();
        if (!missing.isEmpty()) {
            QSKIP(qPrintable(missing));
        }
        QVERIFY2(TestSupport::PrivateDBusSession().isValid(), "dbus-daemon did not start");
    }

    void restoresTheSizeAndKeepsTheX11Position() {
        TestSupport::WaylandSession session;
        QVERIFY2(session.start(), qPrintable(session.log()));
        TestSupport::PrivateDBusSession bus;
        const QDBusConnection client = bus.connect("client");
        Instance kestrova(session, bus.address());
        const QString stateFile = kestrova.dataRoot() + "/states/settings.json";
        QVERIFY(TestSupport::writeFile(
            stateFile, R"({"appWindowX": 77, "appWindowY": 55, "appWindowWidth": 450, "appWindowHeight": 460})"));
        QVERIFY2(kestrova.start(), qPrintable(TestSupport::describe(kestrova.program)));
        const qint64 pid = kestrova.program.processId();

        QTRY_VERIFY_WITH_TIMEOUT(session.window(pid).found, 20000);
        QTRY_COMPARE(session.window(pid).width, 450);
        QCOMPARE(session.window(pid).height, 460);
        QVERIFY(session.command(QStringLiteral("[pid=%1] resize set width 480 px height 500 px").arg(pid)));
        QTRY_COMPARE(session.window(pid).width, 480);

        QCOMPARE(callTimer(client, "Quit").type(), QDBusMessage::ReplyMessage);
        QVERIFY(kestrova.program.waitForFinished(30000));
        QCOMPARE(kestrova.program.exitCode(), 0);
        QVERIFY2(kestrova.log().contains("Platform: wayland"), qPrintable(kestrova.log()));

        QFile file(stateFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject state = QJsonDocument::fromJson(file.readAll()).object();
        QCOMPARE(state.value("appWindowWidth").toInt(), 480);
        QCOMPARE(state.value("appWindowHeight").toInt(), 500);
        QCOMPARE(state.value("appWindowX").toInt(), 77);
        QCOMPARE(state.value("appWindowY").toInt(), 55);
    }

    void showingTheWindowFocusesIt_data() {
        QTest::addColumn<QStringList>("arguments"); // of the second start
        QTest::addColumn<QString>("token");         // XDG_ACTIVATION_TOKEN of the second start
        QTest::addColumn<int>("exitCode");

        QTest::newRow("second start without a token") << QStringList{} << QString() << 255;
        QTest::newRow("second start with a foreign token") << QStringList{} << "not-a-token-of-sway" << 255;
        QTest::newRow("--show from a terminal") << QStringList{"--show"} << QString() << 0;
    }

    void showingTheWindowFocusesIt() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, token);
        QFETCH(int, exitCode);
        TestSupport::WaylandSession session;
        QVERIFY2(session.start(TestSupport::WaylandSession::Activation::Focus), qPrintable(session.log()));
        TestSupport::PrivateDBusSession bus;
        Instance kestrova(session, bus.address());
        QVERIFY2(kestrova.start(), qPrintable(TestSupport::describe(kestrova.program)));
        const qint64 pid = kestrova.program.processId();
        QTRY_VERIFY_WITH_TIMEOUT(session.window(pid).found, 20000);

        // Another user's window takes the focus.
        Instance other(session, QString());
        QVERIFY(other.start({"--in-memory"}));
        QTRY_VERIFY_WITH_TIMEOUT(session.window(other.program.processId()).focused, 20000);
        QVERIFY(!session.window(pid).focused);

        QProcessEnvironment launcher;
        if (!token.isEmpty()) {
            launcher.insert("XDG_ACTIVATION_TOKEN", token);
        }
        QCOMPARE(kestrova.startAgain(arguments, launcher), exitCode);
        QTRY_VERIFY2_WITH_TIMEOUT(session.window(pid).focused, qPrintable(kestrova.log()), 10000);
        QVERIFY(kestrova.program.state() == QProcess::Running);
    }

    void timeIsUpAndANotificationClickBringTheWindowBack() {
        TestSupport::WaylandSession session;
        QVERIFY2(session.start(TestSupport::WaylandSession::Activation::Focus), qPrintable(session.log()));
        TestSupport::PrivateDBusSession bus;
        const QDBusConnection client = bus.connect("client");
        TestSupport::FakeNotificationServer server(bus.connect("notifications"));
        QVERIFY(server.isRegistered());
        Instance kestrova(session, bus.address());
        QVERIFY2(kestrova.start(), qPrintable(TestSupport::describe(kestrova.program)));
        const qint64 pid = kestrova.program.processId();
        QTRY_VERIFY_WITH_TIMEOUT(session.window(pid).found, 20000);
        Instance other(session, QString());
        QVERIFY(other.start({"--in-memory"}));
        const qint64 otherPid = other.program.processId();
        QTRY_VERIFY_WITH_TIMEOUT(session.window(otherPid).focused, 20000);

        // "Time is up!" with no user action behind it: the compositor is asked all the same.
        QCOMPARE(callTimer(client, "Start", {1, "Short"}).type(), QDBusMessage::ReplyMessage);
        QTRY_VERIFY_WITH_TIMEOUT(!server.notifications().isEmpty(), 20000);
        QTRY_VERIFY2_WITH_TIMEOUT(session.window(pid).focused || session.window(pid).urgent, qPrintable(kestrova.log()),
                                  10000);

        QVERIFY(session.command(QStringLiteral("[pid=%1] focus").arg(otherPid)));
        QTRY_VERIFY(!session.window(pid).focused);
        // A server's token arrives before the click; one sway does not know is not honoured, and the
        // window asks again without it.
        const uint id = server.notifications().last().id;
        server.sendActivationToken(id, "token-of-another-compositor");
        server.invokeAction(id, "default");
        QTRY_VERIFY2_WITH_TIMEOUT(session.window(pid).focused, qPrintable(kestrova.log()), 10000);
    }

    void withoutATokenTheWindowIsMarkedUrgent() {
        TestSupport::WaylandSession session;
        QVERIFY2(session.start(TestSupport::WaylandSession::Activation::Urgent), qPrintable(session.log()));
        TestSupport::PrivateDBusSession bus;
        Instance kestrova(session, bus.address());
        QVERIFY2(kestrova.start(), qPrintable(TestSupport::describe(kestrova.program)));
        const qint64 pid = kestrova.program.processId();
        QTRY_VERIFY_WITH_TIMEOUT(session.window(pid).found, 20000);
        Instance other(session, QString());
        QVERIFY(other.start({"--in-memory"}));
        QTRY_VERIFY_WITH_TIMEOUT(session.window(other.program.processId()).focused, 20000);
        QVERIFY(!session.window(pid).urgent);

        QCOMPARE(kestrova.startAgain({"--show"}, {}), 0);
        QTRY_VERIFY2_WITH_TIMEOUT(session.window(pid).urgent, qPrintable(kestrova.log()), 10000);
        QVERIFY(!session.window(pid).focused);
    }

    // sway offers an idle protocol: the idle pause is available, and no input pauses the task.
    void idleTimeFromTheCompositor() {
        TestSupport::WaylandSession session;
        QVERIFY2(session.start(), qPrintable(session.log()));
        TestSupport::PrivateDBusSession bus;
        const QDBusConnection client = bus.connect("client");
        Instance kestrova(session, bus.address());
        QVERIFY(TestSupport::writeFile(kestrova.dataRoot() + "/settings.json", R"({"pauseWhenIdleMinutes": 5})"));
        kestrova.environment.insert("KESTROVA_TEST_IDLE_TIMEOUT_MS", "2000");
        QVERIFY2(kestrova.start(), qPrintable(TestSupport::describe(kestrova.program)));
        QTRY_VERIFY2_WITH_TIMEOUT(kestrova.log().contains("Watching for 2000 ms without input"),
                                  qPrintable(kestrova.log()), 20000);
        QVERIFY(!kestrova.log().contains("No idle time on this display"));

        QCOMPARE(callTimer(client, "Start", {600, QString("write")}).type(), QDBusMessage::ReplyMessage);
        QDBusMessage get = QDBusMessage::createMethodCall(kService, kPath, "org.freedesktop.DBus.Properties", "Get");
        get << kTimer << QString("PauseReason");
        QTRY_VERIFY2_WITH_TIMEOUT(client.call(get).arguments().value(0).value<QDBusVariant>().variant() == "idle",
                                  qPrintable(kestrova.log()), 20000);
    }
};

QTEST_GUILESS_MAIN(TestWaylandDesktop)
#include "tst_waylanddesktop.moc"
