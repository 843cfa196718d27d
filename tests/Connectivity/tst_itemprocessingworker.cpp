/*
 * Exercises the queue loop of ItemProcessingWorker: order and batch ids, waking, reporting,
 * stopping, cancelling and exceptions in a hook. RecordingWorker overrides the hooks and records
 * what they receive; WorkerThread runs doWork() on a second thread while the test submits items
 * and polls the records. Recorded lists are guarded by a mutex and counters are atomic, because
 * both threads use them. Tests that need several items in the queue at once submit them before
 * starting the thread.
 */
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>
#include <memory>
#include <stdexcept>
#include <sys/syscall.h>
#include <unistd.h>

#include "Common/itemprocessingworker.h"
#include "Helpers/manualresetevent.h"
#include "logcapture.h"

namespace {

// Records what the loop hands to its hooks. The item "block" waits for the gate, "throw" throws.
class RecordingWorker : public QObject, public Common::ItemProcessingWorker<QString> {
    Q_OBJECT
public:
    struct Processed {
        QString item;
        quint32 batchId;
    };

    // Returns a copy made under the lock, so the test can go through it while the loop keeps
    // appending.
    QList<Processed> processed() const {
        QMutexLocker lock(&m_mutex);
        return m_processed;
    }
    QStringList processedItems() const {
        QStringList items;
        for (const Processed& p : processed()) {
            items << p.item;
        }
        return items;
    }
    QList<quint32> reportedBatchIds() const {
        QMutexLocker lock(&m_mutex);
        return m_reportedBatchIds;
    }
    int queueEmptyCount() const { return m_queueEmptyCount.load(); }

    // True while the loop's thread sleeps in the kernel on a futex: the only one it waits on when idle
    // is the queue's condition.
    bool sleepsOnQueue() const {
        // On Linux this file starts with the number of the system call the thread is blocked in,
        // or with the word "running" if it is not blocked.
        QFile file(QStringLiteral("/proc/self/task/%1/syscall").arg(m_threadId.load()));
        // The id stays 0 until initWorker() has run, and before that there is no thread to look
        // up.
        if (m_threadId.load() == 0 || !file.open(QIODevice::ReadOnly)) {
            return false;
        }
        bool ok = false;
        // The word "running" does not parse as a number, so ok becomes false and the thread counts
        // as awake.
        const long number = file.readAll().split(' ').value(0).trimmed().toLong(&ok);
        return ok && number == SYS_futex;
    }

    // Together with blocked this forms a handshake: the hook sets blocked once it holds the item
    // "block", then waits until the test or ~WorkerThread() sets gate.
    Helpers::ManualResetEvent gate;
    Helpers::ManualResetEvent blocked;
    // Neither atomic nor locked, so it has to be set before the thread starts.
    bool produceResults = false;

signals:
    void stopped();

protected:
    std::shared_ptr<void> processWorkItem(WorkItem& workItem) override {
        {
            // The item is recorded before it can block or throw, so those items show up in
            // processed() too. The lock ends with this scope; held during the wait on the gate, it
            // would block a test that calls processed().
            QMutexLocker lock(&m_mutex);
            m_processed.append({*workItem.item, workItem.batchId});
        }
        if (*workItem.item == "block") {
            blocked.set();
            gate.waitOne();
        } else if (*workItem.item == "throw") {
            throw std::runtime_error("hook failed");
        }
        if (produceResults) {
            return std::make_shared<QString>(*workItem.item);
        }
        // An empty pointer stands for no result; a report after such items has nothing to count.
        return {};
    }
    bool initWorker() override {
        // The id must be taken here because gettid names the calling thread, and this hook runs on
        // the loop's thread.
        m_threadId = static_cast<qint64>(::syscall(SYS_gettid));
        return true;
    }
    void onQueueIsEmpty() override { ++m_queueEmptyCount; }
    void onWorkerStopped() override { emit stopped(); }
    void onResultsAvailable(std::vector<WorkResult>& results) override {
        // One lock covers the whole report, so a reader sees either none or all of its batch ids.
        QMutexLocker lock(&m_mutex);
        for (const WorkResult& result : results) {
            m_reportedBatchIds.append(result.batchId);
        }
    }

private:
    // Mutable because the const getters have to lock it.
    mutable QMutex m_mutex;
    QList<Processed> m_processed;
    QList<quint32> m_reportedBatchIds;
    std::atomic_int m_queueEmptyCount{0};
    std::atomic<qint64> m_threadId{0};
};

std::shared_ptr<QString> item(const char* text) {
    return std::make_shared<QString>(QString::fromLatin1(text));
}

// Runs the worker loop on its own thread and makes sure it ends with the test.
class WorkerThread {
public:
    explicit WorkerThread(RecordingWorker& worker) : m_worker(worker) {
        // This only creates the thread; start() runs it. The lambda keeps a reference to the
        // worker, so the worker must be declared before this object and thus outlive it.
        m_thread.reset(QThread::create([&worker]() { worker.doWork(); }));
    }
    ~WorkerThread() {
        if (m_thread->isRunning()) {
            // The gate is opened first, since a loop held in the item "block" could not react to
            // the stop and wait() would never return.
            m_worker.gate.set();
            m_worker.stopWorking();
            m_thread->wait();
        }
    }
    void start() { m_thread->start(); }
    // Gives up after 30 seconds and returns false, so a loop that hangs fails the test.
    bool wait() { return m_thread->wait(30000); }

private:
    RecordingWorker& m_worker;
    std::unique_ptr<QThread> m_thread;
};

} // namespace

class TestItemProcessingWorker : public QObject {
    Q_OBJECT
private slots:
    void processesInOrderWithBatchIds();
    void wakesWhenItemArrivesWhileIdle();
    void reportsResultsWhenQueueEmpties();
    void stop_data();
    void stop();
    void submitAfterStopIsDropped();
    void cancelBatch_data();
    void cancelBatch();
    void throwingHookCostsOnlyItsItem();
};

void TestItemProcessingWorker::processesInOrderWithBatchIds() {
    TestSupport::LogCapture log;
    RecordingWorker worker;
    // Ids count up from 1, which leaves 0 free as the answer for an item that was not accepted.
    QCOMPARE(worker.submitItem(item("a")), 1u);
    QCOMPARE(worker.submitItem(item("b")), 2u);
    QCOMPARE(worker.submitItem(item("c")), 3u);

    WorkerThread thread(worker);
    thread.start();
    QTRY_COMPARE(worker.processed().size(), 3);
    QTRY_COMPARE(worker.queueEmptyCount(), 1);

    const auto processed = worker.processed();
    QCOMPARE(worker.processedItems(), QStringList({"a", "b", "c"}));
    QCOMPARE(processed[0].batchId, 1u);
    QCOMPARE(processed[1].batchId, 2u);
    QCOMPARE(processed[2].batchId, 3u);
    // Only the last item empties the queue and leads to a report, even one of no results.
    QTRY_VERIFY(log.contains("0 results to report"));
    QCOMPARE(log.count("results to report"), 1);
    QVERIFY(log.contains("Pending 2 tasks"));
}

void TestItemProcessingWorker::wakesWhenItemArrivesWhileIdle() {
    RecordingWorker worker;
    WorkerThread thread(worker);
    thread.start();
    QVERIFY(worker.waitIdle(5000));

    QCOMPARE(worker.submitItem(item("late")), 1u);
    QTRY_COMPARE(worker.processedItems(), QStringList({"late"}));
    QTRY_COMPARE(worker.queueEmptyCount(), 1);
}

void TestItemProcessingWorker::reportsResultsWhenQueueEmpties() {
    RecordingWorker worker;
    worker.produceResults = true;
    // Both items are queued before the loop starts, so the first one does not empty the queue and
    // cause a report of its own.
    worker.submitItem(item("a"));
    worker.submitItem(item("b"));
    WorkerThread thread(worker);
    thread.start();
    // Both results come in one report, tagged with the batch ids of their items.
    QTRY_COMPARE(worker.reportedBatchIds(), QList<quint32>({1u, 2u}));
}

void TestItemProcessingWorker::stop_data() {
    QTest::addColumn<bool>("whileProcessing");
    QTest::addColumn<bool>("expectCancelledLine");
    QTest::newRow("idle worker ends at the stop marker") << false << false;
    QTest::newRow("busy worker ends at the cancel flag") << true << true;
}

void TestItemProcessingWorker::stop() {
    QFETCH(bool, whileProcessing);
    QFETCH(bool, expectCancelledLine);

    TestSupport::LogCapture log;
    RecordingWorker worker;
    QSignalSpy stopped(&worker, &RecordingWorker::stopped);
    WorkerThread thread(worker);
    thread.start();
    QVERIFY(worker.waitIdle(5000));

    if (whileProcessing) {
        worker.submitItem(item("block"));
        // Waiting here ensures that the loop is inside the hook, so the next item must stay in the
        // queue behind it.
        QVERIFY(worker.blocked.waitOne(5000));
        worker.submitItem(item("queued"));
        // The stop comes before the gate opens; in the other order the loop could pick up "queued"
        // before it sees the flag.
        worker.stopWorking();
        worker.gate.set();
    } else {
        // Let the loop pass its cancel check and block on the empty queue; only the marker can end it there.
        QTRY_VERIFY_WITH_TIMEOUT(worker.sleepsOnQueue(), 30000);
        worker.stopWorking();
    }

    QVERIFY(thread.wait());
    // The signal comes from the loop's thread, so it is counted only after that thread has ended.
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(log.contains("Cancelled. Exiting..."), expectCancelledLine);
    // The item queued behind the busy one is dropped unprocessed.
    QVERIFY(!worker.processedItems().contains("queued"));
}

void TestItemProcessingWorker::submitAfterStopIsDropped() {
    RecordingWorker worker;
    // The stop precedes the loop, which must then end by itself as soon as it is started.
    worker.stopWorking();
    QCOMPARE(worker.submitItem(item("late")), 0u);

    WorkerThread thread(worker);
    thread.start();
    QVERIFY(thread.wait());
    QVERIFY(worker.processed().isEmpty());
}

void TestItemProcessingWorker::cancelBatch_data() {
    QTest::addColumn<unsigned int>("batchId");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("middle batch removed") << 2u << QStringList({"a", "c"});
    QTest::newRow("batch 0 ignored") << 0u << QStringList({"a", "b", "c"});
    QTest::newRow("unknown batch removes nothing") << 42u << QStringList({"a", "b", "c"});
}

void TestItemProcessingWorker::cancelBatch() {
    QFETCH(unsigned int, batchId);
    QFETCH(QStringList, expected);

    RecordingWorker worker;
    worker.submitItem(item("a"));
    worker.submitItem(item("b"));
    worker.submitItem(item("c"));
    worker.cancelBatch(batchId);
    // Two or three items remain in each row, so cancelling must not report an empty queue yet.
    QCOMPARE(worker.queueEmptyCount(), 0);

    WorkerThread thread(worker);
    thread.start();
    QTRY_COMPARE(worker.queueEmptyCount(), 1);
    QCOMPARE(worker.processedItems(), expected);

    // Cancelling on an empty queue still tells the worker that the queue is empty.
    worker.cancelBatch(99);
    // The plain comparison needs no retry because cancelBatch() calls the hook on the calling
    // thread before it returns.
    QCOMPARE(worker.queueEmptyCount(), 2);
}

void TestItemProcessingWorker::throwingHookCostsOnlyItsItem() {
    TestSupport::LogCapture log;
    RecordingWorker worker;
    worker.submitItem(item("throw"));
    worker.submitItem(item("after"));
    WorkerThread thread(worker);
    thread.start();

    // "throw" appears here because the hook records an item before it throws; "after" proves that
    // the loop survived.
    QTRY_COMPARE(worker.processedItems(), QStringList({"throw", "after"}));
    QTRY_COMPARE(worker.queueEmptyCount(), 1);
    QCOMPARE(log.count("Exception while processing item!"), 1);
}

QTEST_GUILESS_MAIN(TestItemProcessingWorker)
#include "tst_itemprocessingworker.moc"
