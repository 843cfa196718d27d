/*
 * Runs the program named by KESTROVA_BINARY and judges it from outside: by exit status, output,
 * the name it holds on the bus and the files it leaves. init() makes a fresh home, bus and user
 * name for every test and data row, and environment() hands them to instance and clients alike,
 * which is how they find each other. startInstance() returns once the bus name is taken, so it
 * comes before any client meant to reach that instance. runClient() runs one command to its end
 * and returns an Outcome. cleanup() needs the bus to find leftover processes, so the bus goes
 * after them.
 */
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <memory>

#include "childprocess.h"
#include "privatedbussession.h"
#include "temporarydataroot.h"

using namespace TestSupport;

namespace {

const QString kServiceName = QStringLiteral(KESTROVA_APPLICATION_ID);

// What runClient() brings back from one finished command. The status stays -1 when the client did
// not finish; an exit status lies between 0 and 255, so no expected value can match it by
// accident.
struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

} // namespace

// The built program on a private session bus: as the running instance, as command-line clients of
// it, as a second start, and ending on signals.
class TestDesktopProcess : public QObject {
    Q_OBJECT

private slots:
    // A failure here skips every test, which gives one clear message instead of a failed start in
    // each. An unset variable gives an empty path and fails as well.
    void initTestCase() { QVERIFY(QFileInfo(QString::fromLocal8Bit(qgetenv("KESTROVA_BINARY"))).isExecutable()); }

    void init() {
        m_home = std::make_unique<QTemporaryDir>();
        m_bus = std::make_unique<PrivateDBusSession>();
        QVERIFY2(m_bus->isValid(), "dbus-daemon did not start");
        // Made once per test, so that the instance and all its clients run under the same name.
        m_user = uniqueUserName();
        // The test's own connection to the private bus, used to see whether the program's name is
        // taken and by which process. It needs the running daemon checked above.
        m_watcher = m_bus->connect(QStringLiteral("watcher"));
    }

    // Kills what is left even when a test returned early on a failed check. The steps go from the
    // processes to the bus and then to the home directory, so nothing is taken away from under a
    // running program.
    void cleanup() {
        // An instance started by a client is no child of ours; ask the bus for its process.
        if (m_watcher.isConnected() && m_watcher.interface()->isServiceRegistered(kServiceName)) {
            const uint pid = m_watcher.interface()->servicePid(kServiceName);
            // A failed reply converts to 0, and kill() with 0 would signal the test's own process
            // group.
            if (pid > 0) {
                ::kill(static_cast<pid_t>(pid), SIGKILL);
            }
        }
        for (auto& child : m_children) {
            killAndWait(*child);
        }
        m_children.clear();
        // Assigning an unconnected object lets go of the old connection before its bus ends.
        m_watcher = QDBusConnection(QString());
        m_bus.reset();
        m_home.reset();
    }

    // Each row is one client command with no instance on the bus. Refusals must print to standard
    // error and leave standard output without text; help and version do the reverse.
    void withoutInstance_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("stdoutPattern");
        QTest::addColumn<QString>("stderrPattern");
        QTest::addColumn<QString>("locale"); // LANG and LC_ALL; empty for the test's own

        const QString own;
        QTest::newRow("status") << QStringList{"--status"} << 1 << "^$"
                                << "not running" << own;
        QTest::newRow("stop") << QStringList{"--stop"} << 1 << "^$"
                              << "not running" << own;
        QTest::newRow("quit") << QStringList{"--quit"} << 1 << "^$"
                              << "not running" << own;
        // "0" reads as a duration but is out of range, while "soon" in the next row does not
        // parse. Both end with 2, so the message pattern is what tells the two cases apart.
        QTest::newRow("bad duration") << QStringList{"--start", "0"} << 2 << "^$"
                                      << "between 1 second" << own;
        QTest::newRow("malformed duration") << QStringList{"--start", "soon"} << 2 << "^$"
                                            << "not a duration" << own;
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << "^$"
                                        << "frobnicate" << own;
        QTest::newRow("help") << QStringList{"--help"} << 0 << "--status"
                              << "^$" << own;
        QTest::newRow("version") << QStringList{"--version"} << 0 << "^kestrova \\d"
                                 << "^$" << own;

        // Our own texts, Qt's parser texts and the option list built before any translation.
        const QString german = QStringLiteral("de_DE.UTF-8");
        // (?s) lets the dot cross line ends, and the lookaheads all start from the same place, so
        // the three texts may come in any order after the usage line.
        QTest::newRow("help in German")
            << QStringList{"--help"} << 0
            << "(?s)^Aufruf: \\S+ \\[Optionen\\](?=.*Die laufende Aufgabe anhalten\\.)(?=.*Den gesamten Verlauf )"
               "(?=.*Zeigt die Versionsinformationen an\\.)"
            << "^$" << german;
        // Without (?s) the dot stops at a line end, so the hint about --help must stand on the
        // line right after the message.
        QTest::newRow("malformed duration in German")
            << QStringList{"--start", "soon"} << 2 << "^$"
            << "^„soon“ ist keine Dauer; .*\\nMit --help erhalten Sie die Liste der Befehle\\.\\n$" << german;
        QTest::newRow("unknown option in German") << QStringList{"--frobnicate"} << 2 << "^$"
                                                  << "^Unbekannte Option „frobnicate“\\.\\n"
                                                  << german;
        QTest::newRow("status in German") << QStringList{"--status"} << 1 << "^$"
                                          << "^Kestrova läuft nicht\\.\\n$" << german;
    }

    // Commands that need an instance say so with 1; bad input is refused with 2 before anything runs.
    void withoutInstance() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, locale);
        const Outcome outcome = runClient(arguments, locale);
        QTEST(outcome.status, "status");
        QFETCH(QString, stdoutPattern);
        QFETCH(QString, stderrPattern);
        QVERIFY2(QRegularExpression(stdoutPattern).match(outcome.out).hasMatch(), qPrintable(outcome.out));
        QVERIFY2(QRegularExpression(stderrPattern).match(outcome.err).hasMatch(), qPrintable(outcome.err));
        // A refused command must not have left an instance behind, which the exit status alone
        // would not show.
        QVERIFY(!m_watcher.interface()->isServiceRegistered(kServiceName).value());
    }

    void clientsDriveTheRunningInstance() {
        QProcess* instance = startInstance();
        QVERIFY(instance != nullptr);

        Outcome outcome = runClient({"--status"});
        QCOMPARE(outcome.status, 0);
        QCOMPARE(outcome.out, QStringLiteral("idle\n"));

        outcome = runClient({"--start", "25m", "Write the report"});
        QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
        outcome = runClient({"--status"});
        QCOMPARE(outcome.status, 0);
        // The plain status shows the time left. Just after the start that is 25:00, two seconds
        // later 24:58; the pattern allows for almost a minute of slow clients.
        QVERIFY2(QRegularExpression("^running (25:00|24:\\d\\d) Write the report\n$").match(outcome.out).hasMatch(),
                 qPrintable(outcome.out));
        // {duration} is the planned length, not the time left, so it can be compared exactly
        // however long the clients took.
        outcome = runClient({"--status", "--format", "{state}|{duration}|{description}"});
        QCOMPARE(outcome.out, QStringLiteral("running|25:00|Write the report\n"));

        // Refused by the instance: the reason comes back, nothing changes.
        outcome = runClient({"--start", "5m", "Another"});
        QCOMPARE(outcome.status, 2);
        QVERIFY2(outcome.err.contains("already running"), qPrintable(outcome.err));

        // --toggle depends on the state: it pauses a running task here, resumes the paused one
        // below, and starts one when idle.
        QCOMPARE(runClient({"--toggle"}).status, 0);
        QCOMPARE(runClient({"--status", "--format", "{state}"}).out, QStringLiteral("paused\n"));
        outcome = runClient({"--pause"});
        QCOMPARE(outcome.status, 2);
        QVERIFY2(outcome.err.contains("already paused"), qPrintable(outcome.err));
        QCOMPARE(runClient({"--toggle"}).status, 0);
        QCOMPARE(runClient({"--status", "--format", "{state}"}).out, QStringLiteral("running\n"));

        QCOMPARE(runClient({"--stop"}).status, 0);
        QCOMPARE(runClient({"--status"}).out, QStringLiteral("idle\n"));
        // Idle, --toggle starts the last task again.
        QCOMPARE(runClient({"--toggle"}).status, 0);
        // Length and description both come from the stopped task. The refused "Another" of 5
        // minutes must not have replaced it as the last one.
        QCOMPARE(runClient({"--status", "--format", "{state} {duration} {description}"}).out,
                 QStringLiteral("running 25:00 Write the report\n"));
        QCOMPARE(runClient({"--cancel"}).status, 0);

        QCOMPARE(runClient({"--quit"}).status, 0);
        // The client's success does not mean that the instance has ended. The file is read after
        // the process is gone, when nothing can still be writing it.
        QVERIFY2(instance->waitForFinished(20000), "the instance did not quit");
        QCOMPARE(instance->exitStatus(), QProcess::NormalExit);
        QCOMPARE(instance->exitCode(), 0);
        QVERIFY(TestSupport::readFile(dataRoot() + "/tasks.json").contains("Write the report"));
    }

    // Follows one instance from idle through a task and a break back to idle. The order matters,
    // as each refusal depends on the state the commands before it left.
    void breaksAndMoreTimeFromTheCommandLine() {
        QProcess* instance = startInstance();
        QVERIFY(instance != nullptr);

        // While idle there is nothing to extend or skip, so both are refused with 2.
        Outcome outcome = runClient({"--extend", "1m"});
        QCOMPARE(outcome.status, 2);
        QVERIFY2(!outcome.err.isEmpty(), "a refusal says why");
        QCOMPARE(runClient({"--skip"}).status, 2);
        QCOMPARE(runClient({"--extend", "0"}).status, 2);

        QVERIFY(runClient({"--start", "25m", "Write"}).status == 0);
        QCOMPARE(runClient({"--extend", "5m"}).status, 0);
        // 25 minutes and the 5 added make 30:00. The planned length grows, and the phase stays the
        // same.
        QCOMPARE(runClient({"--status", "--format", "{duration} {phase}"}).out, QStringLiteral("30:00 focus\n"));
        // Refused although a task is running, so here it is the amount that is turned down. The
        // break below is refused because the task has not been stopped yet.
        QCOMPARE(runClient({"--extend", "24h"}).status, 2);
        QCOMPARE(runClient({"--break"}).status, 2);

        QCOMPARE(runClient({"--stop"}).status, 0);
        QCOMPARE(runClient({"--break"}).status, 0);
        outcome = runClient({"--status"});
        QVERIFY2(QRegularExpression("^break (05:00|04:\\d\\d)\n$").match(outcome.out).hasMatch(),
                 qPrintable(outcome.out));
        QCOMPARE(runClient({"--status", "--format", "{phase}"}).out, QStringLiteral("short-break\n"));
        QCOMPARE(runClient({"--extend", "1m"}).status, 0);
        // The break of 5 minutes plus 1 gives 06:00.
        QCOMPARE(runClient({"--status", "--format", "{duration}"}).out, QStringLiteral("06:00\n"));
        QCOMPARE(runClient({"--cancel"}).status, 0);
        // Cancelling the break also puts the phase back to focus, rather than leaving short-break
        // while idle.
        QCOMPARE(runClient({"--status", "--format", "{state} {phase}"}).out, QStringLiteral("idle focus\n"));

        QCOMPARE(runClient({"--quit"}).status, 0);
        QVERIFY2(instance->waitForFinished(20000), "the instance did not quit");
        // One record, of the task: the break left none.
        const QByteArray tasks = TestSupport::readFile(dataRoot() + "/tasks.json");
        // Counts the key in the raw text. The stopped task accounts for the 1; a record for the
        // cancelled break would make it 2.
        QCOMPARE(tasks.count("\"description\""), 1);
    }

    // Words after the duration that look like Qt's options stay in the description; control
    // characters are refused before anything is sent.
    void descriptionsFromTheCommandLine() {
        QProcess* instance = startInstance();
        QVERIFY(instance != nullptr);

        Outcome outcome = runClient({"--start", "25m", "two\nlines"});
        QCOMPARE(outcome.status, 2);
        QVERIFY2(outcome.err.contains("line breaks"), qPrintable(outcome.err));
        // Still idle: the refused description did not start a task without its text.
        QCOMPARE(runClient({"--status"}).out, QStringLiteral("idle\n"));

        // The four words after the duration arrive as separate arguments and must come back joined
        // by single spaces, in order.
        outcome = runClient({"--start", "25m", "Call", "-name", "Bob", "-reverse"});
        QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
        QCOMPARE(runClient({"--status", "--format", "{description}"}).out, QStringLiteral("Call -name Bob -reverse\n"));
        QCOMPARE(runClient({"--quit"}).status, 0);
        QVERIFY2(instance->waitForFinished(20000), "the instance did not quit");
    }

    // --start with nothing running starts Kestrova first, which then runs the task.
    void startLaunchesAnInstance() {
        const Outcome outcome = runClient({"--start", "90s", "Launched"});
        QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
        // Asked with no waiting in between, so --start may not return before the new instance has
        // the task running.
        const Outcome status = runClient({"--status", "--format", "{state} {description}"});
        QCOMPARE(status.out, QStringLiteral("running Launched\n"));
        QCOMPARE(runClient({"--quit"}).status, 0);
        // The instance is not a child of the test, so there is no process object to wait on. Its
        // name leaving the bus stands for its end.
        QTRY_VERIFY_WITH_TIMEOUT(!m_watcher.interface()->isServiceRegistered(kServiceName).value(), 20000);
    }

    // A second start is refused as before, and the first instance is asked to show its window.
    void secondStartShowsTheFirst() {
        QProcess* first = startInstance();
        QVERIFY(first != nullptr);

        QProcess* second = startProgram({});
        QVERIFY(second->waitForFinished(30000));
        // An exit status keeps eight bits, so 255 is also how a returned -1 arrives.
        QCOMPARE(second->exitCode(), 255);
        QVERIFY(QString::fromLocal8Bit(second->readAllStandardError()).contains("Kestrova is already running"));

        // The request reaches another process, which logs it in its own time, so the log is polled
        // rather than read once.
        QTRY_VERIFY_WITH_TIMEOUT(logContains("Showing the window on request"), 10000);
        QCOMPARE(first->state(), QProcess::Running);
    }

    // A logout or kill ends the program as closing its window does: the task is recorded.
    void sigtermEndsInOrder_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("paused");
        QTest::newRow("SIGTERM") << int(SIGTERM) << false;
        QTest::newRow("SIGTERM while paused") << int(SIGTERM) << true;
        QTest::newRow("SIGINT") << int(SIGINT) << false;
        QTest::newRow("SIGHUP") << int(SIGHUP) << false;
    }

    void sigtermEndsInOrder() {
        QFETCH(int, signal);
        QProcess* instance = startInstance();
        QVERIFY(instance != nullptr);
        QCOMPARE(runClient({"--start", "10m", "Interrupted"}).status, 0);
        QFETCH(bool, paused);
        if (paused) {
            QCOMPARE(runClient({"--pause"}).status, 0);
        }

        ::kill(static_cast<pid_t>(instance->processId()), signal);
        const bool ended = instance->waitForFinished(60000);
        // Both parts are needed: a process killed by the signal has no NormalExit, and one that
        // took the crash path exits by itself but with another status.
        const bool inOrder = ended && instance->exitStatus() == QProcess::NormalExit && instance->exitCode() == 0;
        if (!inOrder) {
            // Whole, on standard error: a failure message would cut it short.
            std::fputs(qPrintable(report(*instance, dataRoot()) + '\n'), stderr);
        }
        QVERIFY2(ended, "the program did not end on the signal");
        QVERIFY2(inOrder, "the program did not end in order; its log and backtrace are above");

        QVERIFY(TestSupport::readFile(dataRoot() + "/tasks.json").contains("Interrupted"));
        // No backtrace file means that the signal was not handled as a crash, and the closing log
        // line shows that shutdown got as far as ending the log.
        QCOMPARE(filesIn(dataRoot() + "/crashes", "*.bktr"), QStringList());
        QVERIFY(logContains("Logging stopped."));
    }

    // Should the shutdown hang, the crash path still ends the process after the grace period.
    void hungShutdownEndsAsACrash() {
        // A local object outside m_children: its destructor kills the process if a check below
        // returns early. The probe gets no bus address, as it does not serve on the bus.
        QProcess probe;
        probe.setProcessEnvironment(isolatedEnvironment(m_home->path(), m_user));
        probe.start(QStringLiteral(KESTROVA_CRASHPROBE), {"hang-on-term"});
        QVERIFY(probe.waitForStarted());
        // The signal must find the probe in its event loop with its handler connected; sent
        // sooner, it would not test the hang.
        QVERIFY2(waitUntilIdle(probe), qPrintable(describe(probe)));

        ::kill(static_cast<pid_t>(probe.processId()), SIGTERM);
        QVERIFY2(probe.waitForFinished(30000), "the hung probe was not ended");
        // The crash path ends the process with exit status 3 instead of dying from a signal, so Qt
        // reports a normal exit even here.
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 3);
        QCOMPARE(filesIn(dataRoot() + "/crashes", "*.bktr").size(), 1);
        QVERIFY(logContains("Probe hanging"));
    }

private:
    // Where the program keeps its data below the test's home. Tasks, logs and crash files are all
    // looked up from here, so it must agree with the layout isolatedEnvironment() sets up.
    QString dataRoot() const { return m_home->path() + "/data/Kestrova"; }

    // Without the bus address a client would look for an instance on the desktop's own session bus
    // instead of the private one.
    QProcessEnvironment environment() const {
        QProcessEnvironment environment = isolatedEnvironment(m_home->path(), m_user);
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus->address());
        return environment;
    }

    // Returns without waiting for the start. The process belongs to m_children until cleanup();
    // the pointer stays valid when the vector grows, since the vector holds pointers and not the
    // objects.
    QProcess* startProgram(const QStringList& arguments) {
        m_children.push_back(std::make_unique<QProcess>());
        QProcess* child = m_children.back().get();
        child->setProcessEnvironment(environment());
        child->start(QString::fromLocal8Bit(qgetenv("KESTROVA_BINARY")), arguments);
        return child;
    }

    // The running instance, once it serves on the bus.
    QProcess* startInstance() {
        QProcess* instance = startProgram({});
        if (!instance->waitForStarted()) {
            return nullptr;
        }
        // The wait also ends when the process dies, so that a failed start does not cost the full
        // 30 seconds. A true result can thus mean either case, and the state is checked again
        // below.
        const bool serving = QTest::qWaitFor(
            [&]() {
                return instance->state() != QProcess::Running ||
                       m_watcher.interface()->isServiceRegistered(kServiceName).value();
            },
            30000);
        if (!serving || instance->state() != QProcess::Running) {
            qWarning() << describe(*instance);
            return nullptr;
        }
        return instance;
    }

    // `locale` empty: the test's own.
    Outcome runClient(const QStringList& arguments, const QString& locale = QString()) {
        QProcess client;
        QProcessEnvironment environment = this->environment();
        if (!locale.isEmpty()) {
            // Both are set because LC_ALL overrides LANG; an LC_ALL inherited from the test would
            // otherwise win.
            environment.insert(QStringLiteral("LANG"), locale);
            environment.insert(QStringLiteral("LC_ALL"), locale);
            environment.remove(QStringLiteral("LANGUAGE")); // it would come before LANG
        }
        client.setProcessEnvironment(environment);
        client.start(QString::fromLocal8Bit(qgetenv("KESTROVA_BINARY")), arguments);
        Outcome outcome;
        if (!client.waitForFinished(60000)) {
            killAndWait(client);
            return outcome;
        }
        outcome.status = client.exitCode();
        outcome.out = QString::fromLocal8Bit(client.readAllStandardOutput());
        outcome.err = QString::fromLocal8Bit(client.readAllStandardError());
        return outcome;
    }

    // Lists the log files again on every call, so a polling caller also finds a file that appeared
    // since the last try. No log file yet counts as not found.
    bool logContains(const QString& fragment) const {
        for (const QString& path : filesIn(dataRoot() + "/logs", "kestrova-*.log")) {
            if (anyLineContains(readLog(path).decodedLines, fragment)) {
                return true;
            }
        }
        return false;
    }

    // Members are destroyed in reverse order, so children go before the connection, the bus and
    // the home directory, the same order as in cleanup().
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<PrivateDBusSession> m_bus;
    // Starts unconnected. cleanup() therefore tests isConnected() before it uses interface().
    QDBusConnection m_watcher{QString()};
    QString m_user;
    std::vector<std::unique_ptr<QProcess>> m_children;
};

// No display is needed, but a core application is: qWaitFor() and the QTRY_ checks run its event
// loop while they wait.
QTEST_GUILESS_MAIN(TestDesktopProcess)
#include "tst_desktopprocess.moc"
