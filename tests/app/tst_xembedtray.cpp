/*
 * Checks that the program shows its tray icon in an XEmbed tray and keeps running afterwards. The
 * virtual display starts first, then the tray host on it, then the program, whose log file tells
 * whether the icon became visible. Results are gathered while the processes run and checked after
 * they have ended.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "childprocess.h"
#include "virtualdisplay.h"

class TestXEmbedTray : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // A missing tool fails the whole run here, so it is not mistaken for a fault in the tray
        // icon.
        for (const char* tool : {"Xvfb", "trayer", "xdotool"}) {
            if (QStandardPaths::findExecutable(tool).isEmpty()) {
                QFAIL(qPrintable(QStringLiteral("%1 is missing; scripts/setup.sh installs it").arg(tool)));
            }
        }
    }

    // Where the tray is an XEmbed host, Qt's tray icon is a widget: the program must have built a
    // widgets application or it aborts as soon as it shows the icon.
    void showsItsIconInAnXEmbedTray() {
        TestSupport::VirtualDisplay display;
        QVERIFY2(display.start(), qPrintable(display.errors()));

        QProcess tray;
        QVERIFY2(display.startXEmbedTray(tray), qPrintable("the tray host did not come up: " + display.errors()));
        qputenv("DISPLAY", display.name().toUtf8());

        QTemporaryDir home;
        const QString user = TestSupport::uniqueUserName();
        QProcessEnvironment environment = TestSupport::isolatedEnvironment(home.path(), user);
        environment.insert("DISPLAY", display.name());
        // Keeps Qt from choosing another platform, such as the Wayland session the test may be
        // started from.
        environment.insert("QT_QPA_PLATFORM", "xcb");
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QString::fromLocal8Bit(qgetenv("KESTROVA_BINARY")), {});
        QVERIFY(program.waitForStarted());

        const bool idle = TestSupport::waitUntilIdle(program);
        const QString logs = environment.value("XDG_DATA_HOME") + "/Kestrova/logs";
        QStringList lines;
        // The wait also stops when the program has ended, so that a crash does not cost the full
        // 30 seconds. logged can therefore be true for a dead process, and the idle check below
        // tells the two apart.
        const bool logged = QTest::qWaitFor(
            [&]() {
                const QStringList files = TestSupport::filesIn(logs, "kestrova-*.log");
                // Read afresh in every round, as the log may not exist yet. The last reading stays
                // in lines for the checks at the end.
                lines = files.isEmpty() ? QStringList() : TestSupport::readLog(files.first()).decodedLines;
                return TestSupport::anyLineContains(lines, "Tray icon visible:") ||
                       program.state() != QProcess::Running;
            },
            30000);
        // Back in its event loop after showing the icon: an abort on show would have ended it by now.
        const bool stillRunning = logged && TestSupport::waitUntilIdle(program);
        const QString output = TestSupport::describe(program);

        // Both processes end before the first check, since a failing one returns at once.
        TestSupport::killAndWait(program);
        tray.kill();
        tray.waitForFinished();

        QVERIFY2(idle && stillRunning, qPrintable(output));
        // The wait above accepts the line with any value, so "visible: false" ends it early and
        // fails here with the log as its message.
        QVERIFY2(TestSupport::anyLineContains(lines, "Tray icon visible: true"), qPrintable(lines.join('\n')));
        QVERIFY(!TestSupport::anyLineContains(lines, "System tray is not available"));
    }
};

QTEST_GUILESS_MAIN(TestXEmbedTray)
#include "tst_xembedtray.moc"
