/*
 * Checks that lines logged through qInfo and qWarning travel from the logger's buffers into the
 * log file encoded, once and in order, also while several threads log and flush together. The
 * logger is one shared instance, so its buffers are emptied before each test; a test then picks a
 * fresh file, logs, flushes and reads the file back. A flush with nothing to write blocks, so a
 * test that flushes from a second thread ends with stop(), whose closing line wakes it. Line
 * cutting and rate limiting are checked on plain values first, then through the file.
 */
#include <QDateTime>
#include <QDebug>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>

#include "Common/logger.h"
#include "Common/systemenvironment.h"
#include "fakeclock.h"
#include "temporarydataroot.h"

using Common::Logger;

namespace {

// A thread for the test's own work. Qt tells a waiter that a thread ended through its own locks,
// which ThreadSanitizer cannot see; the atomic set as the work's last step shows it the hand-over.
class WorkThread {
public:
    // The thread starts in the constructor body, after both members exist, because the work's
    // wrapper writes to m_ended through `this`. That captured pointer also means the object must
    // stay where it was built.
    explicit WorkThread(std::function<void()> work)
        : m_thread(QThread::create([this, work]() {
              work();
              m_ended.store(true);
          })) {
        m_thread->start();
    }
    ~WorkThread() {
        if (!m_thread->isFinished()) {
            // Still running after a failed check: leave it rather than destroy a running thread.
            (void)m_thread.release();
        }
    }
    // True only if the thread ended in time and the flag set after the work is visible. On a
    // timeout the flag isn't read, and the thread keeps running.
    bool wait(int milliseconds) { return m_thread->wait(milliseconds) && m_ended.load(); }

private:
    std::atomic_bool m_ended{false};
    std::unique_ptr<QThread> m_thread;
};

} // namespace

// Qt Test runs the private slots in the order declared here, with initTestCase() once at the start
// and init() before each test and each data row. A slot whose name ends in _data fills the table
// for the slot of the same name without it.
class TestLogger : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void rot13plusRoundTrip_data();
    void rot13plusRoundTrip();
    void messageBeforePathReachesFile();
    void flushWaitsForLines();
    void linesFromThreadsArriveInOrder();
    void emergencyOutputIsRawThenBuffered();
    void emergencyFlushDuringFlushWritesEachLineOnce();
    void setupLoggingNamesFileFromUtcStart();
    void cutLine_data();
    void cutLine();
    void longLineIsCutInTheFile();
    void rateLimit_data();
    void rateLimit();
    void warningFloodIsSuppressedThenCounted();

private:
    // A fresh log file for the current test; lines still buffered from earlier tests are dropped.
    QString freshLogFile(const QString& name);
    QStringList decodedLines(const QString& path) const;
    // Each writer's lines ("writer W line N") appear exactly once and in the order it logged them.
    static void verifyWritersInOrder(const QStringList& lines, int writerCount, int linesPerWriter);

    TestSupport::TemporaryDataRoot m_dataRoot;
};

void TestLogger::initTestCase() {
    QVERIFY(m_dataRoot.isValid());
    Logger::getInstance();
}

// The path is cleared first, so flushAll() empties the buffers without adding leftovers to the
// previous test's file. Tests that count the lines in their file depend on this.
void TestLogger::init() {
    Logger::getInstance().setLogFilePath(QString());
    Logger::getInstance().flushAll();
}

// Only makes sure the directory exists and the file does not. The caller still has to hand the
// path to setLogFilePath(), and may log before doing so.
QString TestLogger::freshLogFile(const QString& name) {
    QDir().mkpath(m_dataRoot.filePath("logs"));
    const QString path = m_dataRoot.filePath("logs/" + name);
    QFile::remove(path);
    return path;
}

// The file can be split before decoding because the encoding leaves control characters, and so the
// newlines, as they are. Encoding is its own inverse, so the same function decodes. Empty lines
// are dropped.
QStringList TestLogger::decodedLines(const QString& path) const {
    const QString content = QString::fromUtf8(TestSupport::readFile(path));
    QStringList lines = content.split('\n', Qt::SkipEmptyParts);
    for (QString& line : lines) {
        line = Common::rot13plus(line);
    }
    return lines;
}

void TestLogger::verifyWritersInOrder(const QStringList& lines, int writerCount, int linesPerWriter) {
    const QRegularExpression writerLine(QStringLiteral(" - writer (\\d+) line (\\d+)$"));
    QVector<int> nextLine(writerCount, 0);
    int total = 0;
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = writerLine.match(line);
        if (!match.hasMatch()) {
            continue;
        }
        const int writer = match.captured(1).toInt();
        QCOMPARE(match.captured(2).toInt(), nextLine[writer]);
        nextLine[writer]++;
        total++;
    }
    QCOMPARE(total, writerCount * linesPerWriter);
}

void TestLogger::rot13plusRoundTrip_data() {
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("encoded");

    QTest::newRow("printable ASCII") << "Hello, World!"
                                     << "w6==@[ (@C=5P";
    QTest::newRow("range ends and digits") << "!~0123456789"
                                           << "PO_`abcdefgh";
    QTest::newRow("spaces and tabs stay") << "a\tb  c\t"
                                          << "2\t3  4\t";
    QTest::newRow("non-ASCII stays") << QString::fromUtf8("Grüße – 東京 ÿ") << QString::fromUtf8("vCüß6 – 東京 ÿ");
    QTest::newRow("control characters stay")
        << QString::fromLatin1("\x01\x1f\x7f") << QString::fromLatin1("\x01\x1f\x7f");
    QTest::newRow("empty") << QString() << QString();
}

void TestLogger::rot13plusRoundTrip() {
    QFETCH(QString, plain);
    QFETCH(QString, encoded);

    QCOMPARE(Common::rot13plus(plain), encoded);
    QCOMPARE(Common::rot13plus(encoded), plain);
    QCOMPARE(Logger::prepareLine(plain), encoded);
}

// The message is logged while the logger has no path, so it has to wait in the buffer until one is
// set. The flush() here does not block, because that line is already waiting.
void TestLogger::messageBeforePathReachesFile() {
    qInfo() << "early message" << QStringLiteral("with a string");

    const QString path = freshLogFile("early.log");
    Logger::getInstance().setLogFilePath(path);
    Logger::getInstance().flush();

    const QStringList lines = decodedLines(path);
    QCOMPARE(lines.size(), 1);
    const QRegularExpression format(
        QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d{3} info T#\\d+ \\S*messageBeforePathReachesFile - early message "
                       "\"with a string\"$"));
    QVERIFY2(format.match(lines.first()).hasMatch(), qPrintable(lines.first()));
}

void TestLogger::flushWaitsForLines() {
    const QString path = freshLogFile("waiting.log");
    Logger::getInstance().setLogFilePath(path);

    std::atomic_bool flushed{false};
    WorkThread flusher([&flushed]() {
        Logger::getInstance().flush();
        flushed = true;
    });

    // Gives the flusher time to return too early. With no line buffered it must still be waiting,
    // and it must not have created an empty file either.
    QTest::qWait(200);
    QVERIFY(!flushed);
    QVERIFY(!QFile::exists(path));

    // Stopping adds the closing line, which gives the blocked flush something to write and lets it
    // return.
    Logger::getInstance().stop();
    QTRY_VERIFY(flushed);
    QVERIFY(flusher.wait(5000));

    const QStringList lines = decodedLines(path);
    QCOMPARE(lines, QStringList{QStringLiteral("Logging stopped.")});
}

void TestLogger::linesFromThreadsArriveInOrder() {
    constexpr int threadCount = 4;
    constexpr int linesPerThread = 500;
    const QString path = freshLogFile("threads.log");
    Logger& logger = Logger::getInstance();
    logger.setLogFilePath(path);

    // A flusher swaps and writes buffers while the writers append.
    std::atomic_bool writersDone{false};
    WorkThread flusher([&]() {
        while (!writersDone) {
            logger.flush();
        }
    });

    // Held by pointer because a WorkThread can be neither copied nor moved: it has an atomic
    // member, and its running thread refers back to it. Each thread's work captures `t` by value,
    // since the loop variable changes while the threads run.
    std::vector<std::unique_ptr<WorkThread>> writers;
    for (int t = 0; t < threadCount; t++) {
        writers.push_back(std::make_unique<WorkThread>([t]() {
            for (int i = 0; i < linesPerThread; i++) {
                qInfo().noquote() << QStringLiteral("writer %1 line %2").arg(t).arg(i);
            }
        }));
    }
    for (const auto& writer : writers) {
        QVERIFY(writer->wait(30000));
    }
    // The order matters. The writers have ended, so the closing line comes after all of theirs.
    // The flag is set before stop(), so a flusher woken from an empty buffer finds it and leaves
    // its loop. flushAll() then writes whatever the flusher did not take.
    writersDone = true;
    logger.stop();
    QVERIFY(flusher.wait(30000));
    logger.flushAll();

    const QStringList lines = decodedLines(path);
    verifyWritersInOrder(lines, threadCount, linesPerThread);
    // A failed QCOMPARE in the helper returns only from the helper, so the failure has to be asked
    // for here.
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(lines.last(), QStringLiteral("Logging stopped."));
}

// Emergency text goes to the file at once and unencoded, so it stands before the warning that was
// logged earlier but still buffered. The warning follows, encoded, when emergencyFlush() writes
// the buffers. Three lines, each ended by a newline, split into four parts, the last one empty.
void TestLogger::emergencyOutputIsRawThenBuffered() {
    const QString path = freshLogFile("emergency.log");
    Logger& logger = Logger::getInstance();
    logger.setLogFilePath(path);

    qWarning() << "buffered before the crash";
    logger.emergencyLog("1   0x0000000000401000 main + 16\n");
    logger.emergencyLog("[truncated]\n");
    logger.emergencyFlush();

    const QStringList lines = QString::fromUtf8(TestSupport::readFile(path)).split('\n');
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), QStringLiteral("1   0x0000000000401000 main + 16"));
    QCOMPARE(lines.at(1), QStringLiteral("[truncated]"));
    QVERIFY2(Common::rot13plus(lines.at(2)).endsWith(" - buffered before the crash"), qPrintable(lines.at(2)));
    QCOMPARE(lines.at(3), QString());

    // The emergency flush emptied the buffers: nothing is written twice.
    logger.flushAll();
    QCOMPARE(QString::fromUtf8(TestSupport::readFile(path)).count('\n'), 3);
}

// A crash can come while the worker is writing the same buffers out.
void TestLogger::emergencyFlushDuringFlushWritesEachLineOnce() {
    constexpr int lineCount = 20000;
    const QString path = freshLogFile("emergency-race.log");
    Logger& logger = Logger::getInstance();
    logger.setLogFilePath(path);

    std::atomic_bool writerDone{false};
    WorkThread flusher([&]() {
        while (!writerDone) {
            logger.flush();
        }
    });
    WorkThread writer([&]() {
        for (int i = 0; i < lineCount; i++) {
            qInfo().noquote() << QStringLiteral("writer 0 line %1").arg(i);
        }
        writerDone = true;
    });
    // The test's own thread plays the crash, taking buffers again and again while one thread fills
    // them and another flushes them. A line written by both sides, or by neither, breaks the
    // numbering checked at the end.
    while (!writerDone) {
        logger.emergencyFlush();
    }
    QVERIFY(writer.wait(30000));
    // The emergency flushes may have taken every line: give the waiting flusher one more.
    logger.stop();
    QVERIFY(flusher.wait(30000));
    logger.flushAll();

    verifyWritersInOrder(decodedLines(path), 1, lineCount);
}

void TestLogger::setupLoggingNamesFileFromUtcStart() {
    Common::SystemEnvironment environment({});
    environment.ensureSystemDirectoryExists();

    const QDateTime before = QDateTime::currentDateTimeUtc();
    Common::setupLogging(environment);
    const QDateTime after = QDateTime::currentDateTimeUtc();

    const QFileInfo file(Logger::getInstance().getLogFilePath());
    QCOMPARE(file.absolutePath(), m_dataRoot.filePath("logs"));

    const QRegularExpression name(QStringLiteral("^kestrova-(\\d{8}-\\d{6}-\\d{3})\\.log$"));
    const QRegularExpressionMatch match = name.match(file.fileName());
    QVERIFY2(match.hasMatch(), qPrintable(file.fileName()));
    // The stamp has the form 15122026-033501-123, meaning 15 December 2026, 03:35:01.123. Parsing
    // yields a local time, so setTimeSpec() relabels the same clock reading as UTC without
    // converting it. The stamp may lie up to one millisecond before the first reading.
    QDateTime stamp = QDateTime::fromString(match.captured(1), QStringLiteral("ddMMyyyy-hhmmss-zzz"));
    stamp.setTimeSpec(Qt::UTC);
    QVERIFY(stamp >= before.addMSecs(-1) && stamp <= after);

    qInfo() << "after setup";
    Logger::getInstance().flushAll();
    QVERIFY(file.exists());
}

void TestLogger::cutLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("keptBytes"); // of the line's UTF-8, before the marker; -1 when whole

    QTest::newRow("short") << "a line" << -1;
    QTest::newRow("exactly 4 KiB") << QString(4096, 'x') << -1;
    QTest::newRow("one byte more") << QString(4097, 'x') << 4096;
    QTest::newRow("10 KB") << QString(10240, 'x') << 4096;
    // Two bytes each: the cut falls between characters, never inside one.
    QTest::newRow("accented letters") << QString(3000, QChar(0xe9)) << 4096;
    // The text is 2 + 4 × 1500 = 6002 bytes. After "ab", 1023 whole emoji fit into 4096 bytes: 2 +
    // 4 × 1023 = 4094. One more would need 4098, so the last two bytes stay unused.
    QTest::newRow("emoji, four bytes each")
        << QStringLiteral("ab") + QString::fromUtf8("\xF0\x9F\x8D\x85").repeated(1500) << 4094;
}

void TestLogger::cutLine() {
    QFETCH(QString, line);
    QFETCH(int, keptBytes);
    const QString cut = Logger::cutLine(line);
    if (keptBytes < 0) {
        QCOMPARE(cut, line);
        return;
    }
    // The marker names the size of the whole line in bytes, not the size of what was removed:
    // 10240 for the 10 KB row. What stands before it must be an unchanged beginning of the line,
    // which half a character would not be.
    const QString marker = QStringLiteral("… [cut, %1 bytes]").arg(line.toUtf8().size());
    QVERIFY2(cut.endsWith(marker), qPrintable(cut.right(40)));
    const QString kept = cut.left(cut.size() - marker.size());
    QCOMPARE(kept.toUtf8().size(), keptBytes);
    QVERIFY(line.startsWith(kept));
}

void TestLogger::longLineIsCutInTheFile() {
    const QString path = freshLogFile("cut.log");
    Logger::getInstance().setLogFilePath(path);
    qWarning().noquote() << QString(10240, 'w');
    Logger::getInstance().flushAll();
    const QStringList lines = decodedLines(path);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QStringLiteral("… [cut, ")), qPrintable(lines.first().right(40)));
    // The 40 extra bytes leave room for the marker, which is counted on top of the limit.
    QVERIFY(lines.first().toUtf8().size() <= Logger::MAX_LINE_BYTES + 40);
}

void TestLogger::rateLimit_data() {
    QTest::addColumn<QVector<int>>("advances"); // milliseconds before each batch
    QTest::addColumn<QVector<int>>("batches");  // lines offered at once
    QTest::addColumn<int>("admitted");
    QTest::addColumn<int>("suppressed");

    // A burst of 5, then 2 lines a second.
    QTest::newRow("the burst passes") << QVector<int>{0} << QVector<int>{5} << 5 << 0;
    QTest::newRow("beyond the burst") << QVector<int>{0} << QVector<int>{8} << 5 << 3;
    // Two seconds at 2 lines a second refill 4, so 4 of the second 5 pass: 5 + 4 = 9. In the next
    // row an hour would refill 7200, but the store is capped at the burst of 5.
    QTest::newRow("refilled at the rate") << QVector<int>{0, 2000} << QVector<int>{5, 5} << 9 << 1;
    QTest::newRow("never more than the burst") << QVector<int>{0, 3600000} << QVector<int>{5, 8} << 10 << 3;
    // 250 ms refill half a line, so the first single line is refused. The half is kept, and the
    // next 250 ms complete it. In the flood row, 5 + 3 × 2 = 11 of 400 lines pass and 389 do not.
    QTest::newRow("half a line waits") << QVector<int>{0, 250, 250} << QVector<int>{5, 1, 1} << 6 << 1;
    QTest::newRow("a steady flood gets the rate")
        << QVector<int>{0, 1000, 1000, 1000} << QVector<int>{100, 100, 100, 100} << 11 << 389;
}

void TestLogger::rateLimit() {
    QFETCH(QVector<int>, advances);
    QFETCH(QVector<int>, batches);
    TestSupport::FakeClock clock;
    Common::LineRateLimit limit(5, 2, [&clock]() { return clock.steadyMillis(); });
    int admitted = 0;
    for (int i = 0; i < batches.size(); ++i) {
        // The clock moves only between batches, so nothing is refilled while a batch is being
        // offered.
        clock.advance(advances.at(i));
        for (int line = 0; line < batches.at(i); ++line) {
            admitted += limit.admit() ? 1 : 0;
        }
    }
    QTEST(admitted, "admitted");
    QTEST(limit.takeSuppressed(), "suppressed");
    // Taking the count also resets it, so the same lines are not reported twice.
    QCOMPARE(limit.takeSuppressed(), 0);
}

// Warnings beyond the burst are dropped and counted in one line when they may pass again; other
// lines are never dropped.
void TestLogger::warningFloodIsSuppressedThenCounted() {
    TestSupport::FakeClock clock;
    Logger::getInstance().setRateLimitClock([&clock]() { return clock.steadyMillis(); });
    const QString path = freshLogFile("flood.log");
    Logger::getInstance().setLogFilePath(path);

    // The fake clock stands still during the loop, so no allowance comes back and exactly 500
    // warnings are dropped, whatever the burst is. The info lines in between must all arrive.
    const int flood = Logger::WARNING_BURST + 500;
    for (int i = 0; i < flood; ++i) {
        qWarning() << "refused" << i;
        qInfo() << "info" << i;
    }
    clock.advance(1000);
    qWarning() << "after the flood";
    Logger::getInstance().flushAll();
    // Done before the checks, because a failed one leaves the function at once, and the logger
    // would keep a function that refers to the local clock.
    Logger::getInstance().setRateLimitClock(nullptr);

    const QStringList lines = decodedLines(path);
    int warnings = 0;
    int infos = 0;
    for (const QString& line : lines) {
        warnings += line.contains(QStringLiteral(" - refused ")) ? 1 : 0;
        infos += line.contains(QStringLiteral(" - info ")) ? 1 : 0;
    }
    QCOMPARE(warnings, Logger::WARNING_BURST);
    QCOMPARE(infos, flood);
    // The count is written just before the first warning admitted again, which makes it the last
    // line but one. It is compared whole, so it carries no time or level.
    QCOMPARE(lines.at(lines.size() - 2), QStringLiteral("500 lines suppressed"));
    QVERIFY(lines.last().endsWith(QStringLiteral(" - after the flood")));
}

QTEST_GUILESS_MAIN(TestLogger)
#include "tst_logger.moc"
