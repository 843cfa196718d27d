#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <xcb/xcb.h>

#include "childprocess.h"
#include "virtualdisplay.h"

namespace {

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// What a window manager sends when the user clicks the window's close button.
bool askWindowToClose(const QString& display, xcb_window_t window) {
    xcb_connection_t* connection = xcb_connect(display.toLatin1().constData(), nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return false;
    }
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = internAtom(connection, "WM_PROTOCOLS");
    event.data.data32[0] = internAtom(connection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    // A round trip before hanging up: a busy X server may drop requests of a client that has already
    // closed its connection, and the close would never arrive.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    const bool sent = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return sent;
}

} // namespace

class TestNormalRun : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        for (const char* tool : {"Xvfb", "xdotool"}) {
            if (QStandardPaths::findExecutable(tool).isEmpty()) {
                QFAIL(qPrintable(QStringLiteral("%1 is missing; scripts/setup.sh installs it").arg(tool)));
            }
        }
    }

    // Closing the window ends the run in order: status 0, and a log that decodes to this run's
    // messages, the log worker's last words among them.
    void closingTheWindowEndsTheRunInOrder() {
        TestSupport::VirtualDisplay display;
        QVERIFY2(display.start(), qPrintable(display.errors()));

        QTemporaryDir home;
        const QString user = TestSupport::uniqueUserName();
        QProcessEnvironment environment = TestSupport::isolatedEnvironment(home.path(), user);
        environment.insert("DISPLAY", display.name());
        environment.insert("QT_QPA_PLATFORM", "xcb");
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QString::fromLocal8Bit(qgetenv("KESTROVA_BINARY")), {});
        QVERIFY(program.waitForStarted());
        QVERIFY2(TestSupport::waitUntilIdle(program), qPrintable(TestSupport::describe(program)));

        const xcb_window_t window = display.waitForWindow(program.processId(), "Kestrova");
        QVERIFY2(window != 0, "no viewable Kestrova window");

        QVERIFY(askWindowToClose(display.name(), window));
        const bool ended = program.waitForFinished(60000);
        const QString dataRoot = environment.value("XDG_DATA_HOME") + "/Kestrova";
        if (!ended) {
            TestSupport::killAndWait(program);
            const QStringList files = TestSupport::filesIn(dataRoot + "/logs", "kestrova-*.log");
            const QString log =
                files.isEmpty() ? QString() : TestSupport::readLog(files.first()).decodedLines.join('\n');
            QFAIL(qPrintable("the program did not end after its window was closed; its log:\n" + log));
        }
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);

        QCOMPARE(TestSupport::filesIn(dataRoot + "/crashes", "*.bktr"), QStringList());
        const QStringList logs = TestSupport::filesIn(dataRoot + "/logs", "kestrova-*.log");
        QCOMPARE(logs.size(), 1);
        const TestSupport::LogContent log = TestSupport::readLog(logs.first());
        QVERIFY(TestSupport::anyLineContains(log.decodedLines, "Loaded main view"));
        // The worker's last line; what is logged after it (the closing delay, destructors) is written
        // when the logger itself goes at exit.
        QVERIFY(log.decodedLines.contains("Logging stopped."));
        QVERIFY(TestSupport::anyLineContains(log.decodedLines, "Saving application geometry"));
        // Every line decodes to a message in the log pattern: nothing is left encoded or torn.
        for (const QString& line : log.decodedLines) {
            QVERIFY2(line == "Logging stopped." || (line.contains(" T#") && line.contains(" - ")), qPrintable(line));
        }
        QVERIFY(log.plainLines.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestNormalRun)
#include "tst_normalrun.moc"
