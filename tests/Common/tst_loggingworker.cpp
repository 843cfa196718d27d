/*
 * Checks the upkeep of log files: which old logs the worker deletes, how a date is read from a
 * log's name, and how the worker's thread starts and ends. Deletion is called directly with a
 * fixed "now" on files in a temporary data root, so the results do not depend on the day of the
 * run. The last test goes through the real start and stop and follows a line into the file.
 */
#include <QDir>
#include <QPointer>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include "Common/logger.h"
#include "Common/loggingworker.h"
#include "Common/systemenvironment.h"
#include "logcapture.h"
#include "temporarydataroot.h"

using Common::LoggingWorker;

class TestLoggingWorker : public QObject {
    Q_OBJECT

private slots:
    void deleteOldLogs_data();
    void deleteOldLogs();
    void getDateFromName_data();
    void getDateFromName();
    void cancelEndsWithLoggingStopped();
};

void TestLoggingWorker::deleteOldLogs_data() {
    QTest::addColumn<QString>("relativePath"); // %1 is the run's date stamp
    QTest::addColumn<int>("ageDays");
    QTest::addColumn<bool>("isRunningLog");
    QTest::addColumn<bool>("removed");

    QTest::newRow("29 days old stays") << "kestrova-%1.log" << 29 << false << false;
    // Age is counted from the date in the name, and 30 days is the first age that is removed. The
    // files themselves are newly written in every row, so their modification time cannot be what
    // decides.
    QTest::newRow("30 days old is removed") << "kestrova-%1.log" << 30 << false << true;
    QTest::newRow("400 days old is removed") << "kestrova-%1.log" << 400 << false << true;
    QTest::newRow("letter case ignored") << "KESTROVA-%1.LOG" << 400 << false << true;
    QTest::newRow("undated name stays") << "kestrova-latest.log" << 400 << false << false;
    QTest::newRow("sub-directory ignored") << "archive/kestrova-%1.log" << 400 << false << false;
    QTest::newRow("other extension ignored") << "kestrova-%1.txt" << 400 << false << false;
    QTest::newRow("running log never removed") << "kestrova-%1.log" << 400 << true << false;
}

void TestLoggingWorker::deleteOldLogs() {
    QFETCH(QString, relativePath);
    QFETCH(int, ageDays);
    QFETCH(bool, isRunningLog);
    QFETCH(bool, removed);

    TestSupport::TemporaryDataRoot dataRoot;
    Common::SystemEnvironment environment({});
    const QString logsDir = environment.path({"logs"});

    // Just after midnight: the day count must not depend on the hour the run started.
    const QDateTime now(QDate(2026, 12, 15), QTime(0, 5));
    // The stamp is set to the last millisecond of its day. For 30 days it is 15112026-235959-999,
    // only 29 days and about five minutes before `now`. Counting full 24-hour periods would give
    // 29 and keep the file; counting calendar days gives 30 and removes it.
    const QString stamp = now.date().addDays(-ageDays).toString("ddMMyyyy") + "-235959-999";
    const QString path = logsDir + "/" + relativePath.arg(stamp);
    QVERIFY(TestSupport::writeFile(path, "line\n"));
    // A recent log beside it always stays.
    const QString recent = logsDir + "/kestrova-" + now.date().toString("ddMMyyyy") + "-000001-000.log";
    QVERIFY(TestSupport::writeFile(recent, "line\n"));

    QSet<QString> excluded;
    if (isRunningLog) {
        excluded.insert(path);
    }

    TestSupport::LogCapture capture;
    LoggingWorker worker(environment);
    worker.deleteOldLogs(logsDir, {"kestrova-*.log"}, excluded, now);

    QCOMPARE(QFile::exists(path), !removed);
    QVERIFY(QFile::exists(recent));
    // Skipping is reported for the excluded running log alone. Files that are too young, undated
    // or not matched stay without that message.
    QCOMPARE(capture.contains("Skipping"), isRunningLog);
    QCOMPARE(capture.contains("Removing file"), removed);
}

void TestLoggingWorker::getDateFromName_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QDate>("date");

    QTest::newRow("stamped name") << "kestrova-15122026-033501-123.log" << QDate(2026, 12, 15);
    QTest::newRow("no stamp") << "kestrova-latest.log" << QDate();
    QTest::newRow("impossible date") << "kestrova-31022026-000000-000.log" << QDate();
    QTest::newRow("short name") << "kestrova-.log" << QDate();
}

// An invalid date in the table means that the name must give an invalid result, as 31 February
// does. For a valid stamp only the day counts: 03:35:01 in the name still yields midnight.
void TestLoggingWorker::getDateFromName() {
    QFETCH(QString, fileName);
    QFETCH(QDate, date);

    const QDateTime result = Common::getDateFromName(fileName);
    QCOMPARE(result.isValid(), date.isValid());
    if (date.isValid()) {
        QCOMPARE(result.date(), date);
        QCOMPARE(result.time(), QTime(0, 0));
    }
}

void TestLoggingWorker::cancelEndsWithLoggingStopped() {
    TestSupport::TemporaryDataRoot dataRoot;
    Common::SystemEnvironment environment({});
    environment.ensureSystemDirectoryExists();
    Common::setupLogging(environment);
    const QString logFile = Common::Logger::getInstance().getLogFilePath();

    LoggingWorker* worker = Common::startLogging(environment);
    QVERIFY(worker != nullptr);
    QSignalSpy stopped(worker, &LoggingWorker::stopped);
    // A QPointer turns null when its object is deleted, so it can be asked after the stop whether
    // the thread object is gone. A plain pointer would dangle there.
    QPointer<QThread> thread(worker->thread());
    QVERIFY(thread != QThread::currentThread());
    QCOMPARE(thread->priority(), QThread::LowPriority);

    qInfo() << "while the worker runs";
    // The worker writes in its own time, so the file is polled. The encoding treats each character
    // by itself, so the encoded fragment can be searched for inside the encoded line.
    QTRY_VERIFY(
        QString::fromUtf8(TestSupport::readFile(logFile)).contains(Common::rot13plus(" - while the worker runs")));

    // Returns only once the worker has stopped and its thread is gone.
    Common::stopLogging();
    QCOMPARE(stopped.count(), 1);
    QVERIFY(thread.isNull());

    // Stopping again has nothing left to stop.
    Common::stopLogging();

    // Read after the second stop, so the closing line must still be the last one, and the signal
    // count below must still be one.
    const QStringList lines = QString::fromUtf8(TestSupport::readFile(logFile)).split('\n', Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    QCOMPARE(Common::rot13plus(lines.last()), QStringLiteral("Logging stopped."));
    QCOMPARE(stopped.count(), 1);
}

QTEST_GUILESS_MAIN(TestLoggingWorker)
#include "tst_loggingworker.moc"
