/*
 * Runs the program inside a desktop and a D-Bus session started for the test, and checks how its
 * window is sized, focused, marked urgent and paused for idleness. The desktop comes up first,
 * then the bus, then the program, which needs both; its window is then looked up by process id. A
 * test acts through a D-Bus call, a second start or a notification click, and polls the desktop
 * until the expected state shows. For the focus tests a second program, held in m_other, takes the
 * focus first, and cleanup() ends it after each test function.
 */
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <memory>

#include "childprocess.h"
#include "desktopprogram.h"
#include "fakenotificationserver.h"
#include "privatedbussession.h"
#include "temporarydataroot.h"
#include "testdesktop.h"

using TestSupport::callTimer;
using TestSupport::DesktopProgram;
using TestSupport::TestDesktop;

namespace {

// Serves only to label data rows; a kind other than Wayland is labelled x11.
const char* nameOf(TestDesktop::Kind kind) {
    return kind == TestDesktop::Kind::Wayland ? "wayland" : "x11";
}

} // namespace

// The program on a desktop of the test's own, native Wayland (sway) and X11 (Xvfb, openbox): every path
// that shows the window brings it forward, through xdg_activation_v1 where the compositor decides.
class TestWaylandDesktop : public QObject {
    Q_OBJECT

private slots:
    // The temporary session ends with this statement. If it is not valid, QtTest runs none of the
    // test functions, so a missing daemon shows up once and not as a failure in each of them.
    void initTestCase() { QVERIFY2(TestSupport::PrivateDBusSession().isValid(), "dbus-daemon did not start"); }

    // Wayland tells a client nothing about its global position, so a run there has no position of
    // its own to save. The stored 77, 55 must come through unchanged, while the size goes from 450
    // x 460 to 480 x 500.
    void restoresTheSizeAndKeepsTheX11Position() {
        SKIP_WITHOUT(TestDesktop::Kind::Wayland);
        TestDesktop desktop(TestDesktop::Kind::Wayland);
        QVERIFY2(desktop.start(), qPrintable(desktop.log()));
        const TestSupport::WaylandSession& session = desktop.wayland();
        TestSupport::PrivateDBusSession bus;
        const QDBusConnection client = bus.connect("client");
        DesktopProgram kestrova(desktop, bus.address());
        const QString stateFile = kestrova.dataRoot() + "/states/settings.json";
        // Written before the start, so that the first window already opens with this state.
        QVERIFY(TestSupport::writeFile(
            stateFile, R"({"appWindowX": 77, "appWindowY": 55, "appWindowWidth": 450, "appWindowHeight": 460})"));
        QVERIFY2(kestrova.start(), qPrintable(TestSupport::describe(kestrova.program)));
        const qint64 pid = kestrova.pid();

        QTRY_VERIFY_WITH_TIMEOUT(session.window(pid).found, 20000);
        QTRY_COMPARE(session.window(pid).width, 450);
        QCOMPARE(session.window(pid).height, 460);
        // The compositor does the resizing, so the program learns of the new size from outside, as
        // when a user drags the border. The criterion limits the command to windows of this
        // process.
        QVERIFY(session.command(QStringLiteral("[pid=%1] resize set width 480 px height 500 px").arg(pid)));
        QTRY_COMPARE(session.window(pid).width, 480);

        // An orderly exit, unlike a kill, gives the program the chance to save its state. A reply
        // of type ReplyMessage also shows that the call was not answered with an error.
        QCOMPARE(callTimer(client, "Quit").type(), QDBusMessage::ReplyMessage);
        QVERIFY(kestrova.program.waitForFinished(30000));
        QCOMPARE(kestrova.program.exitCode(), 0);
        // Makes sure that the run was native: through the X11 platform the checks below would say
        // nothing about Wayland.
        QVERIFY2(kestrova.log().contains("Platform: wayland"), qPrintable(kestrova.log()));

        QFile file(stateFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject state = QJsonDocument::fromJson(file.readAll()).object();
        QCOMPARE(state.value("appWindowWidth").toInt(), 480);
        QCOMPARE(state.value("appWindowHeight").toInt(), 500);
        QCOMPARE(state.value("appWindowX").toInt(), 77);
        QCOMPARE(state.value("appWindowY").toInt(), 55);
    }

    // Each desktop gets three rows. A plain second start is expected to leave with 255, with or
    // without a token, while --show is expected to end with 0; in all of them the window must gain
    // the focus.
    void showingTheWindowFocusesIt_data() {
        QTest::addColumn<TestDesktop::Kind>("kind");
        QTest::addColumn<QStringList>("arguments"); // of the second start
        QTest::addColumn<QString>("token");         // the launcher's token for the second start
        QTest::addColumn<int>("exitCode");

        for (const TestDesktop::Kind kind : {TestDesktop::Kind::Wayland, TestDesktop::Kind::X11}) {
            const char* desktop = nameOf(kind);
            QTest::addRow("%s: second start without a token", desktop) << kind << QStringList{} << QString() << 255;
            QTest::addRow("%s: second start with a foreign token", desktop)
                << kind << QStringList{} << "not-a-token-of-this-desktop" << 255;
            QTest::addRow("%s: --show from a terminal", desktop) << kind << QStringList{"--show"} << QString() << 0;
        }
    }

    void showingTheWindowFocusesIt() {
        QFETCH(TestDesktop::Kind, kind);
        QFETCH(QStringList, arguments);
        QFETCH(QString, token);
        QFETCH(int, exitCode);
        SKIP_WITHOUT(kind);
        TestDesktop desktop(kind);
        QVERIFY2(desktop.start(TestDesktop::Activation::Focus), qPrintable(desktop.log()));
        TestSupport::PrivateDBusSession bus;
        DesktopProgram kestrova(desktop, bus.address());
        QVERIFY2(kestrova.start(), qPrintable(TestSupport::describe(kestrova.program)));
        const qint64 pid = kestrova.pid();
        QTRY_VERIFY_WITH_TIMEOUT(desktop.window(pid).found, 20000);
        QVERIFY(focusAnotherWindow(desktop));
        // Without this precondition the focus check below could pass although the second start did
        // nothing.
        QVERIFY(!desktop.window(pid).focused);

        QProcessEnvironment launcher;
        // Launchers hand over their token in a different variable on each desktop. Rows without a
        // token leave both out of the launcher's environment.
        if (!token.isEmpty()) {
            launcher.insert(kind == TestDesktop::Kind::Wayland ? "XDG_ACTIVATION_TOKEN" : "DESKTOP_STARTUP_ID", token);
        }
        // startAgain yields the exit code of the second process. The window that has to gain the
        // focus belongs to the first one, so pid stays valid for the check that follows.
        QCOMPARE(kestrova.startAgain(arguments, launcher), exitCode);
        QTRY_VERIFY2_WITH_TIMEOUT(desktop.window(pid).focused, qPrintable(kestrova.log()), 10000);
        QVERIFY(kestrova.program.state() == QProcess::Running);
        // Had the other program ended, the focus could have fallen to the remaining window without
        // any activation, and the check above would prove nothing.
        QVERIFY(m_other->program.state() == QProcess::Running);
    }

    void timeIsUpAndANotificationClickBringTheWindowBack_data() {
        QTest::addColumn<TestDesktop::Kind>("kind");
        QTest::newRow("wayland") << TestDesktop::Kind::Wayland;
        QTest::newRow("x11") << TestDesktop::Kind::X11;
    }

    void timeIsUpAndANotificationClickBringTheWindowBack() {
        QFETCH(TestDesktop::Kind, kind);
        SKIP_WITHOUT(kind);
        TestDesktop desktop(kind);
        QVERIFY2(desktop.start(TestDesktop::Activation::Focus), qPrintable(desktop.log()));
        TestSupport::PrivateDBusSession bus;
        const QDBusConnection client = bus.connect("client");
        // Takes its place on the bus before the program starts, so that it is there whenever the
        // program looks for a notification server.
        TestSupport::FakeNotificationServer server(bus.connect("notifications"));
        QVERIFY(server.isRegistered());
        DesktopProgram kestrova(desktop, bus.address());
        QVERIFY2(kestrova.start(), qPrintable(TestSupport::describe(kestrova.program)));
        const qint64 pid = kestrova.pid();
        QTRY_VERIFY_WITH_TIMEOUT(desktop.window(pid).found, 20000);
        QVERIFY(focusAnotherWindow(desktop));

        // "Time is up!" with no user action behind it: the desktop is asked all the same.
        QCOMPARE(callTimer(client, "Start", {1, "Short"}).type(), QDBusMessage::ReplyMessage);
        // The notification shows that the countdown has run out; only then is it worth looking at
        // the window.
        QTRY_VERIFY_WITH_TIMEOUT(!server.notifications().isEmpty(), 20000);
        // Both outcomes count here, because no user action backs the request and the desktop may
        // answer with a mark in place of the focus.
        QTRY_VERIFY2_WITH_TIMEOUT(desktop.window(pid).focused || desktop.window(pid).urgent, qPrintable(kestrova.log()),
                                  10000);

        // The first half may have left the window focused, so the focus is moved away again before
        // the click is tried.
        QVERIFY(desktop.focus(m_other->pid()));
        QTRY_VERIFY(!desktop.window(pid).focused);
        // A server's token arrives before the click; one the desktop does not know is not honoured, and
        // the window asks again without it.
        const uint id = server.notifications().last().id;
        server.sendActivationToken(id, "token-of-another-desktop");
        server.invokeAction(id, "default");
        // Being marked urgent is not enough this time: a click is a user action and has to bring
        // the focus.
        QTRY_VERIFY2_WITH_TIMEOUT(desktop.window(pid).focused, qPrintable(kestrova.log()), 10000);
    }

    // sway set to mark rather than focus: a window shown without a user action is marked urgent.
    void withoutATokenTheWindowIsMarkedUrgent() {
        SKIP_WITHOUT(TestDesktop::Kind::Wayland);
        TestDesktop desktop(TestDesktop::Kind::Wayland);
        QVERIFY2(desktop.start(TestDesktop::Activation::Urgent), qPrintable(desktop.log()));
        TestSupport::PrivateDBusSession bus;
        DesktopProgram kestrova(desktop, bus.address());
        QVERIFY2(kestrova.start(), qPrintable(TestSupport::describe(kestrova.program)));
        const qint64 pid = kestrova.pid();
        QTRY_VERIFY_WITH_TIMEOUT(desktop.window(pid).found, 20000);
        QVERIFY(focusAnotherWindow(desktop));
        // Rules out an earlier mark, so that the one awaited below must come from the second
        // start.
        QVERIFY(!desktop.window(pid).urgent);

        // The launcher environment is empty, so no activation token comes with this request.
        QCOMPARE(kestrova.startAgain({"--show"}, {}), 0);
        QTRY_VERIFY2_WITH_TIMEOUT(desktop.window(pid).urgent, qPrintable(kestrova.log()), 10000);
        // The mark has to come in place of the focus, not together with it.
        QVERIFY(!desktop.window(pid).focused);
    }

    // sway offers an idle protocol: the idle pause is available, and no input pauses the task.
    void idleTimeFromTheCompositor() {
        SKIP_WITHOUT(TestDesktop::Kind::Wayland);
        TestDesktop desktop(TestDesktop::Kind::Wayland);
        QVERIFY2(desktop.start(), qPrintable(desktop.log()));
        TestSupport::PrivateDBusSession bus;
        const QDBusConnection client = bus.connect("client");
        DesktopProgram kestrova(desktop, bus.address());
        QVERIFY(TestSupport::writeFile(kestrova.dataRoot() + "/settings.json", R"({"pauseWhenIdleMinutes": 5})"));
        // The binary and the variable must both be set before start(). The setting of 5 minutes
        // turns the pause on, and the variable cuts the wait to 2000 ms, as the log line awaited
        // below confirms.
        kestrova.binary = TestSupport::testHooksBinary();
        kestrova.environment.insert("KESTROVA_TEST_IDLE_TIMEOUT_MS", "2000");
        QVERIFY2(kestrova.start(), qPrintable(TestSupport::describe(kestrova.program)));
        QTRY_VERIFY2_WITH_TIMEOUT(kestrova.log().contains("Watching for 2000 ms without input"),
                                  qPrintable(kestrova.log()), 20000);
        // Checked after the line about watching has appeared; any earlier, its absence might only
        // mean that the program had not got that far.
        QVERIFY(!kestrova.log().contains("No idle time on this display"));

        QCOMPARE(callTimer(client, "Start", {600, QString("write")}).type(), QDBusMessage::ReplyMessage);
        // The test sends no input to the desktop, so the pause has to come by itself once the
        // shortened time has passed.
        QTRY_VERIFY2_WITH_TIMEOUT(TestSupport::timerProperty(client, "PauseReason") == "idle",
                                  qPrintable(kestrova.log()), 20000);
    }

    // QtTest calls this after each data row too, even after a failed one, so no foreign window
    // carries over into the next row.
    void cleanup() { m_other.reset(); }

private:
    // Another user's window takes the focus; it lives until the test function ends.
    bool focusAnotherWindow(const TestDesktop& desktop) {
        // Held in a member because a local would be destroyed on return and its window would
        // vanish before the test could use it. A second call within one test replaces the earlier
        // program.
        m_other = std::make_unique<DesktopProgram>(desktop, QString());
        return m_other->start({"--in-memory"}) &&
               QTest::qWaitFor([&]() { return desktop.window(m_other->pid()).focused; }, 20000);
    }

    // Null until focusAnotherWindow() runs, so a test may use it only after that call has
    // succeeded.
    std::unique_ptr<DesktopProgram> m_other;
};

QTEST_GUILESS_MAIN(TestWaylandDesktop)
#include "tst_waylanddesktop.moc"
