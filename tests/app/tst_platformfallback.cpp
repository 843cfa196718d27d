/*
 * Starts the program named by KESTROVA_BINARY as a child with chosen display variables and judges
 * it from outside. The refusal rows leave it no display and read its exit code and stderr; the
 * other rows give it a running X11 display, beside a live or a dead Wayland socket, and read the
 * platform from its log file. Each row has a temporary home of its own, so a log found there was
 * written by that row's child.
 */
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "childprocess.h"
#include "virtualdisplay.h"
#include "waylandsession.h"

// Which display the program takes, and a clear refusal instead of Qt's abort where it has none.
class TestPlatformFallback : public QObject {
    Q_OBJECT

private slots:
    void refusesWithoutADisplay_data() {
        QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM, empty: unset
        QTest::addColumn<QString>("expected"); // in the line on stderr

        QTest::newRow("no Wayland compositor and no X11 display") << QString() << "neither a Wayland display";
        QTest::newRow("a platform that is not installed") << "nosuchplatform"
                                                          << "QT_QPA_PLATFORM=nosuchplatform";
        QTest::newRow("wayland without a compositor") << "wayland"
                                                      << "QT_QPA_PLATFORM=wayland";
        QTest::newRow("xcb without a display") << "xcb"
                                               << "QT_QPA_PLATFORM=xcb";
    }

    void refusesWithoutADisplay() {
        QFETCH(QString, platform);
        QFETCH(QString, expected);
        QTemporaryDir home;
        const QString user = TestSupport::uniqueUserName();
        QProcessEnvironment environment = TestSupport::isolatedEnvironment(home.path(), user);
        environment.remove("DISPLAY");
        // An absolute path is taken as the socket itself, and nothing creates this one. Unsetting
        // the variable would instead let libwayland try its default socket name, wayland-0.
        environment.insert("WAYLAND_DISPLAY", home.path() + "/no-compositor");
        if (platform.isEmpty()) {
            environment.remove("QT_QPA_PLATFORM");
        } else {
            environment.insert("QT_QPA_PLATFORM", platform);
        }
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QString::fromLocal8Bit(qgetenv("KESTROVA_BINARY")), {});
        QVERIFY(program.waitForFinished(30000));
        // Qt's abort would show as CrashExit, and an exit code has a meaning after NormalExit
        // only, so the status is checked first.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        const QStringList lines =
            QString::fromLocal8Bit(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        // SkipEmptyParts drops the empty piece after the final newline: "text\n" counts as one
        // line, not two.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(expected), qPrintable(lines.first()));
    }

    void takesTheDisplayThatWorks_data() {
        QTest::addColumn<bool>("compositor");  // a live Wayland socket, else a dead one
        QTest::addColumn<QString>("platform"); // as the log names it

        QTest::newRow("Wayland session") << true << "wayland";
        QTest::newRow("dead Wayland socket: X11") << false << "xcb";
    }

    void takesTheDisplayThatWorks() {
        QFETCH(bool, compositor);
        QFETCH(QString, platform);
        TestSupport::WaylandSession session;
        if (compositor) {
            const QString missing = TestSupport::WaylandSession::missingReason();
            if (!missing.isEmpty()) {
                QSKIP(qPrintable(missing));
            }
            QVERIFY2(session.start(), qPrintable(session.log()));
        }
        // X11 runs in both rows. In the Wayland row the program thus has two working displays and
        // must prefer Wayland; in the other the dead socket must not stop it from reaching X11.
        TestSupport::VirtualDisplay display;
        QVERIFY2(display.start(), qPrintable(display.errors()));

        QTemporaryDir home;
        const QString user = TestSupport::uniqueUserName();
        QProcessEnvironment environment = TestSupport::isolatedEnvironment(home.path(), user);
        environment.remove("QT_QPA_PLATFORM");
        environment.insert("WAYLAND_DISPLAY", compositor ? session.display() : home.path() + "/no-compositor");
        environment.insert("DISPLAY", display.name());
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QString::fromLocal8Bit(qgetenv("KESTROVA_BINARY")), {"--in-memory"});
        QVERIFY(program.waitForStarted());
        // Kept in a variable and checked after the child is killed, since a failing QVERIFY2
        // leaves the function at once.
        const bool idle = TestSupport::waitUntilIdle(program);
        const QString logs = environment.value("XDG_DATA_HOME") + "/Kestrova/logs";
        QString log;
        // The log is written by a worker thread: wait for the line rather than for a moment.
        const bool logged = QTest::qWaitFor(
            [&]() {
                const QStringList files = TestSupport::filesIn(logs, "kestrova-*.log");
                log = files.isEmpty() ? QString() : TestSupport::readLog(files.first()).decodedLines.join('\n');
                // With the space: "Platform::" starts the names of classes that log earlier.
                return log.contains("Platform: ");
            },
            20000);
        TestSupport::killAndWait(program);
        QVERIFY2(idle, qPrintable(TestSupport::describe(program)));
        QVERIFY2(logged, qPrintable(log));
        // The space after the name ends the match, so a longer platform name such as "wayland-egl"
        // does not pass for "wayland".
        QVERIFY2(log.contains("Platform: " + platform + " "), qPrintable(log));
    }
};

QTEST_GUILESS_MAIN(TestPlatformFallback)
#include "tst_platformfallback.moc"
