/*
 * Starts the program or a small probe as a child process with a home of its own, and checks what
 * is left on disk after a crash, an early SIGTERM or a normal exit. Each test waits for the child
 * to end, compares exit status and code, then lists the crash and log directories below that home.
 * A log is searched in two forms: plain lines for the stack, decoded lines for messages. Exit code
 * 3 goes with a reported crash, 0 with an orderly end. Tests of the program itself take its path
 * from KESTROVA_BINARY, while the probe's path is compiled in.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <csignal>

#include "childprocess.h"
#include "temporarydataroot.h"

using namespace TestSupport;

class TestCrashReports : public QObject {
    Q_OBJECT

private slots:
    void segfaultOfProgramIsReported();
    void terminationDuringStartUpEndsInOrder();
    void probeCrashIsReported_data();
    void probeCrashIsReported();
    void exitWhileWorkerWaitsDoesNotHang();

private:
    struct Reports {
        QStringList backtraceFiles;
        QStringList logFiles;
    };
    static Reports reportsBelow(const QString& home);
};

// The pattern "*" takes files of whatever name, so a second or oddly named report makes the size
// checks of the tests fail.
TestCrashReports::Reports TestCrashReports::reportsBelow(const QString& home) {
    const QString root = home + "/data/Kestrova";
    return {filesIn(root + "/crashes", "*"), filesIn(root + "/logs", "*")};
}

void TestCrashReports::segfaultOfProgramIsReported() {
    const QByteArray binary = qgetenv("KESTROVA_BINARY");
    QVERIFY(!binary.isEmpty());
    TestSupport::TemporaryDataRoot dataRoot;
    const QString home = dataRoot.dataHome() + "/home";
    const QString user = uniqueUserName();

    QProcess program;
    program.setProcessEnvironment(isolatedEnvironment(home, user));
    program.start(QString::fromLocal8Bit(binary), {});
    QVERIFY(program.waitForStarted());
    // The signal has to come after start-up, because the log is searched for "Loaded main view"
    // further down.
    if (!waitUntilIdle(program)) {
        killAndWait(program);
        QFAIL(qPrintable(describe(program)));
    }

    ::kill(static_cast<pid_t>(program.processId()), SIGSEGV);
    QVERIFY(program.waitForFinished(30000));
    const QString standardError = QString::fromLocal8Bit(program.readAllStandardError());

    // A process that dies of SIGSEGV itself would give CrashExit; a normal exit with code 3 shows
    // that the handler ended it.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 3);

    const Reports reports = reportsBelow(home);
    QCOMPARE(reports.backtraceFiles.size(), 1);
    // Eight digits, an underscore and six digits form the time stamp, as in
    // Kestrova_20250301_100000.bktr.
    QVERIFY2(QRegularExpression("/Kestrova_\\d{8}_\\d{6}\\.bktr$").match(reports.backtraceFiles.first()).hasMatch(),
             qPrintable(reports.backtraceFiles.first()));
    QVERIFY(TestSupport::readFile(reports.backtraceFiles.first()).contains("posixSignalHandler"));

    QCOMPARE(reports.logFiles.size(), 1);
    const LogContent log = readLog(reports.logFiles.first());
    // The parameter list and the " + " before the offset show that the log has demangled names.
    // The raw file is searched for the bare name alone, which is also part of the mangled one.
    QVERIFY2(anyLineContains(log.plainLines, "Debug::posixSignalHandler(int, siginfo_t*, void*) + "),
             qPrintable(log.plainLines.join('\n')));
    QVERIFY(anyLineContains(log.plainLines, "main"));
    // Messages still buffered at the crash follow through the emergency flush.
    QVERIFY2(anyLineContains(log.decodedLines, " - Loaded main view"), qPrintable(log.decodedLines.join('\n')));
    // The stack lines are echoed on standard error.
    QVERIFY(standardError.contains(log.plainLines.first()));
}

namespace {

// Whether the process has a handler of its own for the signal.
bool catches(qint64 pid, int signal) {
    // Linux lists the signals a process catches in this file, as a hexadecimal mask after
    // "SigCgt:".
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return false;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:")) {
            bool ok = false;
            const qulonglong mask = line.mid(7).trimmed().toULongLong(&ok, 16);
            // Signal n is bit n - 1. SIGTERM is 15, so the mask is tested against 1 << 14, which
            // is 0x4000.
            return ok && (mask & (1ULL << (signal - 1))) != 0;
        }
    }
    return false;
}

} // namespace

// A logout or `kill` in the first moments of start-up, as soon as the program handles SIGTERM at all
// (with the crash handler) and while the start-up clean-up is busy with many stale temporaries, ends
// the program in order, not as a crash.
void TestCrashReports::terminationDuringStartUpEndsInOrder() {
    const QByteArray binary = qgetenv("KESTROVA_BINARY");
    QVERIFY(!binary.isEmpty());
    TestSupport::TemporaryDataRoot dataRoot;
    const QString home = dataRoot.dataHome() + "/home";
    const QString user = uniqueUserName();
    const QString root = home + "/data/Kestrova";
    // The stale files must be in place before the program starts, or its clean-up would have
    // nothing to do.
    for (int i = 0; i < 1000; ++i) {
        QVERIFY(TestSupport::writeFile(root + QStringLiteral("/states/state%1.json.AbCdEf").arg(i), "{"));
    }

    QProcess program;
    program.setProcessEnvironment(isolatedEnvironment(home, user));
    program.start(QString::fromLocal8Bit(binary), {});
    QVERIFY(program.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    // Before the handler exists, SIGTERM would kill the process by default, so the signal waits
    // for it. Polling every 200 microseconds keeps the delay short enough to still hit start-up,
    // and the 30-second limit ends the wait if no handler appears.
    while (program.state() == QProcess::Running && !catches(program.processId(), SIGTERM) && waited.elapsed() < 30000) {
        QThread::usleep(200);
    }
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    const bool finished = program.waitForFinished(60000);
    // The verdict is held back until the child has been stopped and its details gathered, since a
    // failing check returns from the test at once.
    if (!finished) {
        killAndWait(program);
    }
    const QString details = report(program, root);
    QVERIFY2(finished, "the program did not end on the signal");
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0, qPrintable(details));

    // Both marks of a crash must be missing: the backtrace file here and the stack lines in the
    // log below.
    QCOMPARE(reportsBelow(home).backtraceFiles, QStringList());
    const QStringList logFiles = reportsBelow(home).logFiles;
    QCOMPARE(logFiles.size(), 1);
    const LogContent log = readLog(logFiles.first());
    QVERIFY2(log.plainLines.isEmpty(), qPrintable(details));
    // The signal came before the termination handling of the event loop existed, and waited for it.
    QVERIFY2(anyLineContains(log.decodedLines, "Signal 15 came during start-up"), qPrintable(details));
    QVERIFY2(anyLineContains(log.decodedLines, "Ending on signal 15"), qPrintable(details));
}

// The mode is the probe's argument, the fragment a demangled frame that the log must hold, and the
// flag tells whether the stack is too deep to be listed in full.
void TestCrashReports::probeCrashIsReported_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("stackFragment");
    QTest::addColumn<bool>("truncated");

    QTest::newRow("fatal message") << "fatal"
                                   << "QMessageLogger::fatal(char const*, ...) const + " << false;
    QTest::newRow("stack overflow") << "overflow"
                                    << "probeRecurse(char volatile*) + " << true;
}

void TestCrashReports::probeCrashIsReported() {
    QFETCH(QString, mode);
    QFETCH(QString, stackFragment);
    QFETCH(bool, truncated);

    TestSupport::TemporaryDataRoot dataRoot;
    const QString home = dataRoot.dataHome() + "/home";

    QProcess probe;
    probe.setProcessEnvironment(isolatedEnvironment(home, uniqueUserName()));
    probe.start(QStringLiteral(KESTROVA_CRASHPROBE), {mode});
    QVERIFY(probe.waitForFinished(30000));

    // A stack overflow can end this way only if the handler runs on a separate stack, as the
    // thread's own has no room left.
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 3);

    const Reports reports = reportsBelow(home);
    QCOMPARE(reports.backtraceFiles.size(), 1);
    QCOMPARE(reports.logFiles.size(), 1);

    const LogContent log = readLog(reports.logFiles.first());
    QVERIFY2(anyLineContains(log.plainLines, stackFragment), qPrintable(log.plainLines.join('\n')));
    // The comparison works both ways: the marker has to close the list after the overflow and must
    // not close it after the fatal message.
    QCOMPARE(log.plainLines.last() == QLatin1String("[truncated]"), truncated);
    QVERIFY2(anyLineContains(log.decodedLines, " - Probe started"), qPrintable(log.decodedLines.join('\n')));
    if (mode == QLatin1String("fatal")) {
        // The fatal line itself was still buffered when the process aborted.
        const QRegularExpression fatalLine(QStringLiteral(" fatal T#\\d+ main - Probe fatal message$"));
        // A pattern is used because the thread number after "T#" is not fixed.
        QVERIFY(std::any_of(log.decodedLines.begin(), log.decodedLines.end(),
                            [&](const QString& line) { return fatalLine.match(line).hasMatch(); }));
    }
}

void TestCrashReports::exitWhileWorkerWaitsDoesNotHang() {
    TestSupport::TemporaryDataRoot dataRoot;
    const QString home = dataRoot.dataHome() + "/home";

    QProcess probe;
    probe.setProcessEnvironment(isolatedEnvironment(home, uniqueUserName()));
    probe.start(QStringLiteral(KESTROVA_CRASHPROBE), {QStringLiteral("exit")});
    // A hang shows as this wait running out after 20 seconds. The child is then killed before the
    // test fails.
    const bool finished = probe.waitForFinished(20000);
    if (!finished) {
        killAndWait(probe);
    }
    QVERIFY2(finished, "the program hung at exit");

    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);

    // An orderly exit still leaves one log file, and the message logged on leaving must have
    // reached it, so the log's buffer has to be written out at exit too.
    const Reports reports = reportsBelow(home);
    QCOMPARE(reports.backtraceFiles.size(), 0);
    QCOMPARE(reports.logFiles.size(), 1);
    const LogContent log = readLog(reports.logFiles.first());
    QVERIFY(log.plainLines.isEmpty());
    QVERIFY(anyLineContains(log.decodedLines, " - Probe started"));
    QVERIFY(anyLineContains(log.decodedLines, " - Probe leaving"));
}

// A QCoreApplication is enough here, as this process shows no window itself.
QTEST_GUILESS_MAIN(TestCrashReports)
#include "tst_crashreports.moc"
