#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <csignal>

#include "childprocess.h"
#include "temporarydataroot.h"

using namespace TestSupport;

class TestCrashReports : public QObject {
    Q_OBJECT

private slots:
    void segfaultOfProgramIsReported();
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
    if (!waitUntilIdle(program)) {
        killAndWait(program);
        releaseGuardResources(home, "Kestrova_" + user);
        QFAIL(qPrintable(describe(program)));
    }

    ::kill(static_cast<pid_t>(program.processId()), SIGSEGV);
    QVERIFY(program.waitForFinished(30000));
    const QString standardError = QString::fromLocal8Bit(program.readAllStandardError());
    releaseGuardResources(home, "Kestrova_" + user);

    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 3);

    const Reports reports = reportsBelow(home);
    QCOMPARE(reports.backtraceFiles.size(), 1);
    QVERIFY2(QRegularExpression("/Kestrova_\\d{8}_\\d{6}\\.bktr$").match(reports.backtraceFiles.first()).hasMatch(),
             qPrintable(reports.backtraceFiles.first()));
    QVERIFY(TestSupport::readFile(reports.backtraceFiles.first()).contains("posixSignalHandler"));

    QCOMPARE(reports.logFiles.size(), 1);
    const LogContent log = readLog(reports.logFiles.first());
    QVERIFY2(anyLineContains(log.plainLines, "Debug::posixSignalHandler(int, siginfo_t*, void*) + "),
             qPrintable(log.plainLines.join('\n')));
    QVERIFY(anyLineContains(log.plainLines, "main"));
    // Messages still buffered at the crash follow through the emergency flush.
    QVERIFY2(anyLineContains(log.decodedLines, " - Loaded main view"), qPrintable(log.decodedLines.join('\n')));
    // The stack lines are echoed on standard error.
    QVERIFY(standardError.contains(log.plainLines.first()));
}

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

    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 3);

    const Reports reports = reportsBelow(home);
    QCOMPARE(reports.backtraceFiles.size(), 1);
    QCOMPARE(reports.logFiles.size(), 1);

    const LogContent log = readLog(reports.logFiles.first());
    QVERIFY2(anyLineContains(log.plainLines, stackFragment), qPrintable(log.plainLines.join('\n')));
    QCOMPARE(log.plainLines.last() == QLatin1String("[truncated]"), truncated);
    QVERIFY2(anyLineContains(log.decodedLines, " - Probe started"), qPrintable(log.decodedLines.join('\n')));
    if (mode == QLatin1String("fatal")) {
        // The fatal line itself was still buffered when the process aborted.
        const QRegularExpression fatalLine(QStringLiteral(" fatal T#\\d+ main - Probe fatal message$"));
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
    const bool finished = probe.waitForFinished(20000);
    if (!finished) {
        killAndWait(probe);
    }
    QVERIFY2(finished, "the program hung at exit");

    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);

    const Reports reports = reportsBelow(home);
    QCOMPARE(reports.backtraceFiles.size(), 0);
    QCOMPARE(reports.logFiles.size(), 1);
    const LogContent log = readLog(reports.logFiles.first());
    QVERIFY(log.plainLines.isEmpty());
    QVERIFY(anyLineContains(log.decodedLines, " - Probe started"));
    QVERIFY(anyLineContains(log.decodedLines, " - Probe leaving"));
}

QTEST_GUILESS_MAIN(TestCrashReports)
#include "tst_crashreports.moc"
