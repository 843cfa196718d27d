/*
 * Runs the built program on a virtual X display and a private session bus, and follows one idle
 * pause from the start of a task to its resume. Input comes from xdotool, the state is read as
 * D-Bus properties, and log lines mark the moments the test has to wait for. Order matters: the
 * settings file must exist before the program starts, and the idle watch must be set up before the
 * task and the input.
 */
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "childprocess.h"
#include "privatedbussession.h"
#include "temporarydataroot.h"
#include "virtualdisplay.h"

using namespace TestSupport;

namespace {
const QString kServiceName = QStringLiteral(KESTROVA_APPLICATION_ID);
}

// The built program on an X server of its own with the idle pause on: no input pauses the task,
// input again asks about the time away, and a resume by hand leaves that time out.
class TestIdlePresence : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // A missing tool fails the run instead of skipping it, so a machine without them cannot
        // pass unnoticed.
        for (const char* tool : {"Xvfb", "xdotool"}) {
            if (QStandardPaths::findExecutable(tool).isEmpty()) {
                QFAIL(qPrintable(QStringLiteral("%1 is missing; scripts/setup.sh installs it").arg(tool)));
            }
        }
    }

    void idleThenBack() {
        VirtualDisplay display;
        QVERIFY2(display.start(), qPrintable(display.errors()));
        PrivateDBusSession bus;
        QVERIFY(bus.isValid());
        QDBusConnection client = bus.connect("client");
        QTemporaryDir home;
        const QString user = uniqueUserName();

        QVERIFY(QDir().mkpath(home.path() + "/data/Kestrova"));
        QVERIFY(writeFile(home.path() + "/data/Kestrova/settings.json", R"({"pauseWhenIdleMinutes": 5})"));

        QProcessEnvironment environment = isolatedEnvironment(home.path(), user);
        environment.insert("DISPLAY", display.name());
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
        // The five minutes in the settings would outlast the test; the log line awaited below
        // shows that 4000 ms is in force instead.
        environment.insert("KESTROVA_TEST_IDLE_TIMEOUT_MS", "4000");
        // Declared after the display and the bus, so when a failed check returns early, its
        // destructor ends the program before either of them goes away.
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(testHooksBinary(), {});
        QVERIFY(program.waitForStarted());
        // The wait also ends when the program exits, so a crash at startup is reported at once by
        // the next check and not after 30 s.
        QTRY_VERIFY_WITH_TIMEOUT(program.state() != QProcess::Running ||
                                     client.interface()->isServiceRegistered(kServiceName).value(),
                                 30000);
        QVERIFY2(program.state() == QProcess::Running, qPrintable(describe(program)));
        const QString logs = home.path() + "/data/Kestrova/logs";
        // Without this wait, the task and the mouse move could come before the program watches for
        // input.
        QTRY_VERIFY_WITH_TIMEOUT(logContains(logs, "Watching for 4000 ms without input"), 10000);

        QDBusMessage start = QDBusMessage::createMethodCall(kServiceName, "/org/kestrova/Kestrova",
                                                            "org.kestrova.Kestrova.Timer1", "Start");
        start << 600 << QString("write");
        QCOMPARE(client.call(start).type(), QDBusMessage::ReplyMessage);
        // Input now: the idle time counts from here.
        QVERIFY(xdotool(display.name(), {"mousemove", "10", "10"}));

        QTRY_VERIFY_WITH_TIMEOUT(property(client, "PauseReason").toString() == "idle", 20000);
        QCOMPARE(property(client, "State").toString(), QString("paused"));
        // The input follows the start at once, so a pause counted back to it leaves 599 or 600 of
        // the 600 s. Counted from the moment it was noticed, 4 s later, about 596 would be left
        // and the limit of 598 would fail.
        const int remainingWhileIdle = property(client, "RemainingSeconds").toInt();
        // The pause counts from the last input, not from when it was noticed.
        QVERIFY2(remainingWhileIdle >= 598, qPrintable(QString::number(remainingWhileIdle)));

        QVERIFY(xdotool(display.name(), {"mousemove", "200", "150"}));
        // The log line tells that the question is up; the task has to stay paused while it waits
        // for an answer.
        QTRY_VERIFY_WITH_TIMEOUT(logContains(logs, "Asking whether the"), 10000);
        QCOMPARE(property(client, "State").toString(), QString("paused"));

        // A resume by hand answers "discard": the countdown goes on from where the idle time began.
        QDBusMessage resume = QDBusMessage::createMethodCall(kServiceName, "/org/kestrova/Kestrova",
                                                             "org.kestrova.Kestrova.Timer1", "Resume");
        QCOMPARE(client.call(resume).type(), QDBusMessage::ReplyMessage);
        QCOMPARE(property(client, "State").toString(), QString("running"));
        // One second of slack, as the countdown runs again before this read. Had the idle time
        // counted as work, at least 4 s would be gone.
        QVERIFY(qAbs(property(client, "RemainingSeconds").toInt() - remainingWhileIdle) <= 1);

        killAndWait(program);
    }

private:
    // True only if the tool ended within 10 s with exit code 0. A tool that cannot be started
    // gives false too, as waitForFinished() then fails.
    static bool xdotool(const QString& displayName, const QStringList& arguments) {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", displayName);
        tool.setProcessEnvironment(environment);
        tool.start("xdotool", arguments);
        return tool.waitForFinished(10000) && tool.exitCode() == 0;
    }

    // An error reply becomes an invalid QVariant, which reads as an empty string or 0, so a failed
    // read cannot match the values expected above.
    static QVariant property(QDBusConnection& client, const QString& name) {
        QDBusMessage get = QDBusMessage::createMethodCall(kServiceName, "/org/kestrova/Kestrova",
                                                          "org.freedesktop.DBus.Properties", "Get");
        get << QString("org.kestrova.Kestrova.Timer1") << name;
        const QDBusReply<QDBusVariant> reply = client.call(get);
        return reply.isValid() ? reply.value().variant() : QVariant();
    }

    // Reads the files anew at each call, so the polling macros see lines written since the last
    // try.
    static bool logContains(const QString& directory, const QString& fragment) {
        for (const QString& path : filesIn(directory, "kestrova-*.log")) {
            if (anyLineContains(readLog(path).decodedLines, fragment)) {
                return true;
            }
        }
        return false;
    }
};

QTEST_GUILESS_MAIN(TestIdlePresence)
#include "tst_idlepresence.moc"
