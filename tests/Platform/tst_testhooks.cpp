/*
 * Runs two builds of the program side by side under the same test variables and compares them
 * through their log files and their timers on D-Bus. startBoth() creates one Instance per build,
 * each with its own home, user name and session bus; the X display or simulated system bus is
 * shared, so one input or sleep signal reaches both. The tests wait until both logs show that
 * watching has begun before they start tasks and cause events.
 */
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <unistd.h>

#include "childprocess.h"
#include "desktopprogram.h"
#include "privatedbussession.h"
#include "temporarydataroot.h"
#include "virtualdisplay.h"

using namespace TestSupport;

namespace {

const QString kServiceName = QStringLiteral(KESTROVA_APPLICATION_ID);
const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kMock = QStringLiteral("org.freedesktop.DBus.Mock");

// One user's program on a session bus of its own, with a task it can start over that bus.
struct Instance {
    explicit Instance(const QString& binary) : binary(binary), user(uniqueUserName()) {}

    // extra overrides the isolated defaults, and the bus address goes in last so that extra cannot
    // replace it. The program counts as started once its bus name is registered. The wait also
    // stops if the process ends, and the last check turns that into false without waiting out the
    // 30 s.
    bool start(const QProcessEnvironment& extra) {
        QProcessEnvironment environment = isolatedEnvironment(home.path(), user);
        environment.insert(extra);
        environment.insert("DBUS_SESSION_BUS_ADDRESS", session.address());
        client = session.connect("client-" + user);
        process.setProcessEnvironment(environment);
        process.start(binary, {});
        return process.waitForStarted() &&
               QTest::qWaitFor(
                   [this]() {
                       return process.state() != QProcess::Running ||
                              client.interface()->isServiceRegistered(kServiceName).value();
                   },
                   30000) &&
               process.state() == QProcess::Running;
    }

    bool startTask() {
        return callTimer(client, "Start", {600, QString("write")}).type() == QDBusMessage::ReplyMessage;
    }
    QVariant property(const QString& name) const { return timerProperty(client, name); }

    QString dataRoot() const { return home.path() + "/data/Kestrova"; }
    // Reads the files afresh on each call, so it can be polled while the program is writing.
    bool logContains(const QString& fragment) const {
        for (const QString& path : filesIn(dataRoot() + "/logs", "kestrova-*.log")) {
            if (anyLineContains(readLog(path).decodedLines, fragment)) {
                return true;
            }
        }
        return false;
    }
    // For failure messages: the first log file, or a description of the process when there is
    // none.
    QString log() const {
        const QStringList files = filesIn(dataRoot() + "/logs", "kestrova-*.log");
        return files.isEmpty() ? describe(process) : readLog(files.first()).decodedLines.join('\n');
    }

    const QString binary;
    // Members are destroyed in reverse order: the process first, then the client and its bus, and
    // the home directory after them, so nothing is removed under a running program.
    QTemporaryDir home;
    const QString user;
    PrivateDBusSession session;
    // A placeholder until start() connects it; startTask() and property() need that to have
    // happened.
    QDBusConnection client{QString()};
    mutable QProcess process;
};

} // namespace

// The KESTROVA_TEST_* variables count only in the tests' build of the program. With the same variables,
// side by side, kestrova-testhooks does what they say, which shows when kestrova (the program users
// run) would have done it too, and kestrova does not.
class TestTestHooks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        for (const char* tool : {"Xvfb", "xdotool"}) {
            if (QStandardPaths::findExecutable(tool).isEmpty()) {
                QFAIL(qPrintable(QStringLiteral("%1 is missing; scripts/setup.sh installs it").arg(tool)));
            }
        }
        QVERIFY(QFileInfo(programBinary()).isExecutable());
        QVERIFY(QFileInfo(testHooksBinary()).isExecutable());
        QVERIFY(programBinary() != testHooksBinary());
    }

    // Runs after each test, also a failed one, so any of the pointers may still be null. The
    // programs are stopped before the mock, the bus and the display they use.
    void cleanup() {
        for (Instance* instance : {m_hooks.get(), m_plain.get()}) {
            if (instance != nullptr) {
                killAndWait(instance->process);
            }
        }
        m_hooks.reset();
        m_plain.reset();
        killAndWait(m_logind);
        m_system.reset();
        m_display.reset();
    }

    // KESTROVA_TEST_IDLE_TIMEOUT_MS=1500 with the idle pause set to 5 minutes: the test build pauses
    // the task after 1.5 s without input, the program users run keeps it running.
    void idleTimeout() {
        m_display = std::make_unique<VirtualDisplay>();
        QVERIFY2(m_display->start(), qPrintable(m_display->errors()));
        QProcessEnvironment extra;
        extra.insert("DISPLAY", m_display->name());
        extra.insert("QT_QPA_PLATFORM", "xcb");
        extra.insert("KESTROVA_TEST_IDLE_TIMEOUT_MS", "1500");
        startBoth(extra, R"({"pauseWhenIdleMinutes": 5})");
        // A failed QVERIFY in startBoth() returns from that function only, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed()) {
            return;
        }

        // The log shows which limit each program took: 1500 ms from the variable, or 5 * 60 * 1000
        // = 300000 ms from the settings file.
        QTRY_VERIFY2_WITH_TIMEOUT(m_hooks->logContains("Watching for 1500 ms without input"),
                                  qPrintable(m_hooks->log()), 10000);
        QTRY_VERIFY2_WITH_TIMEOUT(m_plain->logContains("Watching for 300000 ms without input"),
                                  qPrintable(m_plain->log()), 10000);
        QVERIFY(m_hooks->startTask());
        QVERIFY(m_plain->startTask());
        // Input now: the idle time of both counts from here.
        QVERIFY(xdotool(m_display->name(), {"mousemove", "10", "10"}));

        QTRY_VERIFY2_WITH_TIMEOUT(m_hooks->property("PauseReason").toString() == "idle", qPrintable(m_hooks->log()),
                                  20000);
        // Checked right after the test build's pause, when this program has gone without input
        // just as long, far short of its 5 minutes.
        QCOMPARE(m_plain->property("State").toString(), QString("running"));
        QCOMPARE(m_plain->property("PauseReason").toString(), QString());
        QVERIFY(!m_plain->logContains("1500 ms"));
        QVERIFY2(m_plain->process.state() == QProcess::Running, qPrintable(describe(m_plain->process)));
    }

    // KESTROVA_TEST_SLEEP_SECONDS=3600 and a sleep and wake from logind: the test build's clock moves on
    // by an hour at the wake, the program's stays where it is.
    void simulatedSleep() {
        m_system = std::make_unique<PrivateDBusSession>();
        QVERIFY2(m_system->isValid(), "dbus-daemon did not start");
        QDBusConnection systemClient = m_system->connect("systemClient");
        QProcessEnvironment mockEnvironment = QProcessEnvironment::systemEnvironment();
        // --system makes the mock use the system bus, and this address puts the private bus in its
        // place.
        mockEnvironment.insert("DBUS_SYSTEM_BUS_ADDRESS", m_system->address());
        m_logind.setProcessEnvironment(mockEnvironment);
        m_logind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_logind.start(QStringLiteral(KESTROVA_PYTHON3), {"-m", "dbusmock", "--system", "--template", "logind"});
        QVERIFY(m_logind.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(systemClient.interface()->isServiceRegistered(kLogind).value(), 20000);
        // The session id must match XDG_SESSION_ID below, and the uid is that of this process,
        // which the programs inherit.
        QDBusMessage add = QDBusMessage::createMethodCall(kLogind, "/org/freedesktop/login1", kMock, "AddSession");
        add << "c1"
            << "seat0" << uint(::getuid()) << QString("kestrova-test") << true;
        const QDBusMessage added = systemClient.call(add);
        QVERIFY2(added.type() == QDBusMessage::ReplyMessage, qPrintable(added.errorMessage()));

        QProcessEnvironment extra;
        extra.insert("DBUS_SYSTEM_BUS_ADDRESS", m_system->address());
        extra.insert("XDG_SESSION_ID", "c1");
        extra.insert("KESTROVA_TEST_SLEEP_SECONDS", "3600");
        startBoth(extra, QByteArray());
        if (QTest::currentTestFailed()) {
            return;
        }
        for (Instance* instance : {m_hooks.get(), m_plain.get()}) {
            // A sleep signal sent before the programs follow logind would be lost, as D-Bus does
            // not keep signals for later listeners.
            QTRY_VERIFY2_WITH_TIMEOUT(instance->logContains("Following logind session"), qPrintable(instance->log()),
                                      10000);
            QVERIFY(instance->startTask());
        }

        QVERIFY(emitPrepareForSleep(systemClient, true));
        for (Instance* instance : {m_hooks.get(), m_plain.get()}) {
            QTRY_COMPARE(instance->property("PauseReason").toString(), QString("sleep"));
        }
        // Read while paused, so the value stands still until the wake.
        const int remaining = m_plain->property("RemainingSeconds").toInt();
        QVERIFY(emitPrepareForSleep(systemClient, false));

        // The 3600 s added at the wake make the 60 min of the test build's message; the program
        // measures only the real moment between the two signals.
        QTRY_VERIFY2_WITH_TIMEOUT(m_hooks->logContains("Paused for 60 min while you were away"),
                                  qPrintable(m_hooks->log()), 10000);
        QTRY_VERIFY2_WITH_TIMEOUT(m_plain->logContains("Paused for less than a minute while you were away"),
                                  qPrintable(m_plain->log()), 10000);
        QVERIFY(!m_plain->logContains("Paused for 60 min"));
        QTRY_COMPARE(m_plain->property("State").toString(), QString("running"));
        // The end is the time now plus what was left, for example 590 s as 590000 ms; LL keeps the
        // product in 64 bits. The 3 s of tolerance cover the time run since the wake, while a
        // clock moved on by an hour would be off by 3600000 ms.
        const qint64 expectedEnd = QDateTime::currentMSecsSinceEpoch() + remaining * 1000LL;
        const qint64 endsAt = m_plain->property("EndsAt").toLongLong();
        QVERIFY2(qAbs(endsAt - expectedEnd) < 3000, qPrintable(QString::number(endsAt - expectedEnd)));
    }

private:
    // Settings are written before the program starts, so they are there from its first read.
    // Nothing is returned: callers learn of a failure from QTest::currentTestFailed().
    void startBoth(const QProcessEnvironment& extra, const QByteArray& settings) {
        m_hooks = std::make_unique<Instance>(testHooksBinary());
        m_plain = std::make_unique<Instance>(programBinary());
        for (Instance* instance : {m_hooks.get(), m_plain.get()}) {
            QVERIFY(instance->home.isValid() && instance->session.isValid());
            if (!settings.isEmpty()) {
                QVERIFY(writeFile(instance->dataRoot() + "/settings.json", settings));
            }
            QVERIFY2(instance->start(extra), qPrintable(instance->binary + ": " + describe(instance->process)));
        }
    }

    // Asks the mock to send the signal in logind's name: interface, signal, signature, then the
    // arguments as a list of variants. true announces the sleep, false the wake. The result covers
    // only the mock's reply, so callers still wait for the programs to react.
    static bool emitPrepareForSleep(QDBusConnection& systemClient, bool start) {
        QDBusMessage call = QDBusMessage::createMethodCall(kLogind, "/org/freedesktop/login1", kMock, "EmitSignal");
        call << "org.freedesktop.login1.Manager"
             << "PrepareForSleep"
             << "b" << QVariant::fromValue(QVariantList{QVariant(start)});
        return systemClient.call(call).type() == QDBusMessage::ReplyMessage;
    }

    static bool xdotool(const QString& displayName, const QStringList& arguments) {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", displayName);
        tool.setProcessEnvironment(environment);
        tool.start("xdotool", arguments);
        return tool.waitForFinished(10000) && tool.exitCode() == 0;
    }

    std::unique_ptr<Instance> m_hooks;
    std::unique_ptr<Instance> m_plain;
    std::unique_ptr<VirtualDisplay> m_display;
    std::unique_ptr<PrivateDBusSession> m_system;
    QProcess m_logind;
};

QTEST_GUILESS_MAIN(TestTestHooks)
#include "tst_testhooks.moc"
