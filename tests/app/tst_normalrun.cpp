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
    const bool sent = xcb_flush(connection) > 0;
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
        QVERIFY(display.start());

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

        QProcess search;
        QProcessEnvironment searchEnvironment = QProcessEnvironment::systemEnvironment();
        searchEnvironment.insert("DISPLAY", display.name());
        search.setProcessEnvironment(searchEnvironment);
        bool found = false;
        xcb_window_t window = 0;
        for (int i = 0; i < 50 && !found; ++i) {
            search.start("xdotool", {"search", "--name", "^Kestrova$"});
            search.waitForFinished();
            window = search.readAllStandardOutput().split('\n').first().trimmed().toUInt(&found);
            if (!found) {
                QTest::qWait(100);
            }
        }
        QVERIFY(found);

        QVERIFY(askWindowToClose(display.name(), window));
        const bool ended = program.waitForFinished(20000);
        if (!ended) {
            TestSupport::killAndWait(program);
            TestSupport::releaseGuardResources(home.path(), "Kestrova_" + user);
        }
        QVERIFY2(ended, "the program did not end after its window was closed");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);

        const QString dataRoot = environment.value("XDG_DATA_HOME") + "/Kestrova";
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
