// The crash path and the termination handling of a whole process under a busy memory allocator: the
// signal probe (signalprobe.cpp) is sent crash and termination signals, many times each, at random
// moments of its start-up and its event loop, and must always end, with the right status and, for a
// crash, a well-formed backtrace file.
//
// Each row runs KESTROVA_CRASH_ROUNDS rounds (20 when unset); for the long run, for example:
//   KESTROVA_CRASH_ROUNDS=200 QT_QPA_PLATFORM=offscreen build/tests/Debug/tst_crashpath
// Each row ends with a line of figures: rounds, the longest, how often the crash came inside the
// allocator and how often the watchdog had to end the crash path.
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <csignal>

#include "childprocess.h"
#include "temporarydataroot.h"

using namespace TestSupport;

namespace {

constexpr int STARTUP_MS = 200;
// Far above what a round takes even under a sanitizer and a crash watchdog (5 s) or a grace period
// (10 s) that had to end it: a round still running then hangs.
constexpr int FINISH_BOUND_MS = 60000;

// Where the signal is sent.
enum Moment {
    Startup,   // from outside, while the probe starts up (no TerminationSignals yet)
    EventLoop, // from outside, once its event loop runs
    Any,       // from outside, at a random moment of either
    Thread,    // by the probe itself, to one of its allocating threads
};

const QRegularExpression backtraceFileName(QStringLiteral("/Kestrova_\\d{8}_\\d{6}\\.bktr$"));
// What backtrace_symbols_fd() writes: "file(symbol+0x1f)[0x...]", "file(+0x1f)[0x...]", "[0x...]".
const QRegularExpression backtraceFileLine(QStringLiteral("^(?:[^\\[\\]]+\\([^()]*\\))?\\[0x[0-9a-f]+\\]$"));
// What the log's stack lines look like.
const QRegularExpression logStackLine(QStringLiteral("^\\d+ +0x[0-9a-f]+ .+$"));

bool waitForLine(QProcess& probe, QByteArray& output, const QByteArray& line, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!output.contains(line + '\n')) {
        if (probe.state() == QProcess::NotRunning || timer.elapsed() > timeoutMs) {
            return false;
        }
        probe.waitForReadyRead(100);
        output += probe.readAllStandardOutput();
    }
    return true;
}

} // namespace

class TestCrashPath : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void endsUnderABusyAllocator_data();
    void endsUnderABusyAllocator();
    void watchdogEndsACrashPathThatHangs();

private:
    int m_rounds = 20;
};

void TestCrashPath::initTestCase() {
    const int rounds = qEnvironmentVariableIntValue("KESTROVA_CRASH_ROUNDS");
    if (rounds > 0) {
        m_rounds = rounds;
    }
}

void TestCrashPath::endsUnderABusyAllocator_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("moment");

    QTest::newRow("SIGSEGV") << int(SIGSEGV) << int(Any);
    QTest::newRow("SIGABRT") << int(SIGABRT) << int(Any);
    QTest::newRow("SIGTERM during start-up") << int(SIGTERM) << int(Startup);
    QTest::newRow("SIGTERM on the event loop") << int(SIGTERM) << int(EventLoop);
    QTest::newRow("SIGINT") << int(SIGINT) << int(Any);
    QTest::newRow("SIGSEGV to an allocating thread") << int(SIGSEGV) << int(Thread);
    QTest::newRow("SIGTERM to an allocating thread") << int(SIGTERM) << int(Thread);
}

void TestCrashPath::endsUnderABusyAllocator() {
    QFETCH(int, signal);
    QFETCH(int, moment);
    const bool crash = signal == SIGSEGV || signal == SIGABRT;

    QRandomGenerator random(QRandomGenerator::global()->generate());
    int insideAllocator = 0;
    int watchdogEnded = 0;
    qint64 longestMs = 0;
    for (int round = 0; round < m_rounds; ++round) {
        TemporaryDataRoot dataRoot;
        const QString home = dataRoot.dataHome() + "/home";
        const QString root = home + "/data/Kestrova";
        const QString where = QStringLiteral("round %1 of %2").arg(round + 1).arg(m_rounds);

        QStringList arguments{QString::number(STARTUP_MS)};
        const int delayMs = static_cast<int>(random.bounded(2 * STARTUP_MS + 100));
        if (moment == Thread) {
            arguments << QString::number(signal) << QString::number(delayMs);
        }
        QProcess probe;
        probe.setProcessEnvironment(isolatedEnvironment(home, uniqueUserName()));
        probe.start(QStringLiteral(KESTROVA_SIGNALPROBE), arguments);
        QVERIFY2(probe.waitForStarted(), qPrintable(where));
        QElapsedTimer timer;
        timer.start();

        QByteArray output;
        const QByteArray awaited = moment == EventLoop ? "loop" : "ready";
        if (!waitForLine(probe, output, awaited, FINISH_BOUND_MS)) {
            killAndWait(probe);
            QFAIL(qPrintable(where + ": the probe did not get ready: " + describe(probe)));
        }
        if (moment != Thread) {
            // During start-up: within its first half, which is surely still start-up.
            QThread::msleep(static_cast<unsigned long>(moment == Startup ? delayMs % (STARTUP_MS / 2) : delayMs));
            ::kill(static_cast<pid_t>(probe.processId()), signal);
        }

        const bool finished = probe.waitForFinished(FINISH_BOUND_MS);
        if (!finished) {
            killAndWait(probe);
        }
        QVERIFY2(finished, qPrintable(where + ": the probe hung"));
        longestMs = qMax(longestMs, timer.elapsed());
        const QString standardError = QString::fromLocal8Bit(probe.readAllStandardError());
        if (standardError.contains("did not finish in time")) {
            ++watchdogEnded;
        }

        const QString details = where + ": " + report(probe, root) + "\nstandard error:\n" + standardError;
        QVERIFY2(probe.exitStatus() == QProcess::NormalExit, qPrintable(details));
        QVERIFY2(probe.exitCode() == (crash ? 3 : 0), qPrintable(details));

        const QStringList backtraceFiles = filesIn(root + "/crashes", "*");
        const QStringList logFiles = filesIn(root + "/logs", "*");
        QVERIFY2(logFiles.size() == 1, qPrintable(details));
        const LogContent log = readLog(logFiles.first());
        if (!crash) {
            QVERIFY2(backtraceFiles.isEmpty(), qPrintable(details));
            QVERIFY2(log.plainLines.isEmpty(), qPrintable(details));
            continue;
        }

        QVERIFY2(backtraceFiles.size() == 1, qPrintable(details));
        QVERIFY2(backtraceFileName.match(backtraceFiles.first()).hasMatch(), qPrintable(backtraceFiles.first()));
        const QList<QByteArray> lines = readFile(backtraceFiles.first()).split('\n');
        QVERIFY2(lines.size() > 4 && lines.last().isEmpty(), qPrintable(details));
        for (int i = 0; i + 1 < lines.size(); ++i) {
            QVERIFY2(backtraceFileLine.match(QString::fromLocal8Bit(lines.at(i))).hasMatch(),
                     qPrintable(where + ": " + lines.at(i)));
        }
        // The frame of the stack walk itself comes first (after a sanitizer's interceptor of backtrace()).
        QVERIFY2(lines.at(0).contains("walkStackTrace") || lines.at(1).contains("walkStackTrace"), qPrintable(details));
        QVERIFY2(readFile(backtraceFiles.first()).contains("posixSignalHandler"), qPrintable(details));

        // The same stack in the log, demangled, and then the messages still buffered (or why not).
        QVERIFY2(!log.plainLines.isEmpty(), qPrintable(details));
        QVERIFY2(logStackLine.match(log.plainLines.first()).hasMatch(), qPrintable(details));
        QVERIFY2(anyLineContains(log.plainLines, "Debug::posixSignalHandler(int, siginfo_t*, void*) + "),
                 qPrintable(details));
        if (anyLineContains(log.decodedLines, "the crash came inside the memory allocator")) {
            ++insideAllocator;
        } else {
            QVERIFY2(anyLineContains(log.decodedLines, " - Probe started"), qPrintable(details));
        }
    }
    qInfo("%d rounds, the longest %lld ms; the crash came inside the allocator in %d, the watchdog ended %d", m_rounds,
          longestMs, insideAllocator, watchdogEnded);
}

// A crash path that cannot finish (here one that waits forever) is ended by the watchdog, with the
// crash's status and the backtrace written before it hung.
void TestCrashPath::watchdogEndsACrashPathThatHangs() {
    TemporaryDataRoot dataRoot;
    const QString home = dataRoot.dataHome() + "/home";
    const QString root = home + "/data/Kestrova";

    QProcess probe;
    probe.setProcessEnvironment(isolatedEnvironment(home, uniqueUserName()));
    QElapsedTimer timer;
    timer.start();
    probe.start(QStringLiteral(KESTROVA_SIGNALPROBE), {QStringLiteral("hang-in-crash")});
    const bool finished = probe.waitForFinished(FINISH_BOUND_MS);
    if (!finished) {
        killAndWait(probe);
    }
    QVERIFY2(finished, "the watchdog did not end the process");
    const QString details = report(probe, root);
    QVERIFY2(probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 3, qPrintable(details));
    QVERIFY2(details.contains("The crash report did not finish in time"), qPrintable(details));
    // The watchdog's 5 seconds, with room for a slow start.
    QVERIFY2(timer.elapsed() >= 4500, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(filesIn(root + "/crashes", "*.bktr").size(), 1);
    const QStringList logFiles = filesIn(root + "/logs", "*");
    QCOMPARE(logFiles.size(), 1);
    QVERIFY(
        anyLineContains(readLog(logFiles.first()).plainLines, "Debug::posixSignalHandler(int, siginfo_t*, void*) + "));
}

int main(int argc, char** argv) {
    // QtTest ends a test function after five minutes, which many rounds may take on a busy machine.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(24 * 3600 * 1000));
    }
    QCoreApplication app(argc, argv);
    TestCrashPath test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_crashpath.moc"
