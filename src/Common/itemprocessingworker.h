/*
 * Passes items from submitting threads to the one thread that runs doWork(). Submitting and
 * stopping change the queue under m_queueMutex; the loop sleeps on m_queueCondition while the
 * queue is empty and processes each item with the mutex released. Results gather in m_results
 * until the queue runs dry or an item asks for a report, then go to the derived class in one call.
 * m_idleEvent is reset for the time an item is being processed.
 */
#pragma once

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>
#include <atomic>
#include <deque>
#include <exception>
#include <memory>
#include <vector>

#include "Helpers/manualresetevent.h"

namespace Common {

// A first-in first-out work queue with one consumer thread. Producers in any thread submit items;
// the thread that runs doWork() hands them one by one to the hooks of the derived class.
template <typename ItemType, typename ResultType = void> class ItemProcessingWorker {
public:
    enum WorkItemFlags : quint32 {
        FlagReportResults = 1,
        // Counts only on an item without a payload; a flagged item that has one is processed as
        // usual.
        FlagStop = 2,
    };

    struct WorkItem {
        std::shared_ptr<ItemType> item;
        quint32 flags = 0;
        quint32 batchId = 0;
    };

    struct WorkResult {
        std::shared_ptr<void> result;
        quint32 batchId = 0;
    };

    ItemProcessingWorker() = default;
    ItemProcessingWorker(const ItemProcessingWorker&) = delete;
    ItemProcessingWorker& operator=(const ItemProcessingWorker&) = delete;

    virtual ~ItemProcessingWorker() = default;

    // Removes the queued items of one batch; the item being processed is not affected.
    virtual void cancelBatch(unsigned int batchId) {
        // The stop item carries id 0, so cancelling batch 0 must not remove it.
        if (batchId == 0) {
            return;
        }
        bool isEmpty = false;
        {
            QMutexLocker lock(&m_queueMutex);
            for (auto it = m_queue.begin(); it != m_queue.end();) {
                if (it->batchId == batchId) {
                    it = m_queue.erase(it);
                } else {
                    ++it;
                }
            }
            isEmpty = m_queue.empty();
        }
        // Called outside the lock, so the hook may submit items. It runs on the caller's thread,
        // also when the queue was empty before.
        if (isEmpty) {
            onQueueIsEmpty();
        }
    }

    // Queues one item as its own batch. Returns the batch id, or 0 when the worker is stopping.
    quint32 submitItem(const std::shared_ptr<ItemType>& item) {
        if (m_cancelFlag.load()) {
            return 0;
        }
        QMutexLocker lock(&m_queueMutex);
        const quint32 batchId = m_batchCounter++;
        const bool wasEmpty = m_queue.empty();
        m_queue.push_back(WorkItem{item, 0, batchId});
        // The consumer sleeps only on an empty queue, so a push onto a non-empty one needs no
        // wake-up.
        if (wasEmpty) {
            m_queueCondition.wakeOne();
        }
        return batchId;
    }

    // Asks the loop to end and drops everything still queued. Callable from any thread.
    void stopWorking() {
        m_cancelFlag.store(true);
        QMutexLocker lock(&m_queueMutex);
        m_queue.clear();
        // The consumer's wait ends only when the queue holds something; a bare wake-up would send
        // it back to sleep, so an empty item gets it out.
        m_queue.push_back(WorkItem{nullptr, FlagStop, 0});
        m_queueCondition.wakeOne();
    }

    bool isCancelled() const { return m_cancelFlag.load(); }

    // Waits until no item is being processed.
    void waitIdle() { m_idleEvent.waitOne(); }
    bool waitIdle(unsigned long milliseconds) { return m_idleEvent.waitOne(milliseconds); }

    // The thread body.
    void doWork() {
        if (initWorker()) {
            runWorkerLoop();
        } else {
            // After a failed start the flag makes submitItem() return 0; onWorkerStopped() runs on
            // this path too.
            m_cancelFlag.store(true);
        }
        onWorkerStopped();
    }

protected:
    virtual bool initWorker() { return true; }

    virtual std::shared_ptr<void> processWorkItem(WorkItem& workItem) {
        processOneItem(workItem.item);
        return {};
    }

    virtual void processOneItem(const std::shared_ptr<ItemType>& item) { Q_UNUSED(item) }
    virtual void onQueueIsEmpty() {}
    virtual void onWorkerStopped() {}
    virtual void onResultsAvailable(std::vector<WorkResult>& results) { Q_UNUSED(results) }

    void runWorkerLoop() {
        m_idleEvent.set();
        for (;;) {
            if (m_cancelFlag.load()) {
                qDebug() << "Cancelled. Exiting...";
                return;
            }

            WorkItem workItem;
            size_t pending = 0;
            {
                QMutexLocker lock(&m_queueMutex);
                // Tested again after each wake-up, as a wait may end without an item, or
                // cancelBatch() may have emptied the queue first.
                while (m_queue.empty()) {
                    if (!m_queueCondition.wait(&m_queueMutex)) {
                        qWarning() << "Waiting failed for new items";
                    }
                }
                workItem = m_queue.front();
                m_queue.pop_front();
                pending = m_queue.size();
            }

            qDebug() << "Pending" << pending << "tasks";

            if (!workItem.item && (workItem.flags & FlagStop) != 0) {
                return;
            }

            m_idleEvent.reset();
            try {
                std::shared_ptr<void> result = processWorkItem(workItem);
                if (result) {
                    m_results.push_back(WorkResult{result, workItem.batchId});
                }
            } catch (...) {
                // A failing item costs only its own result: the loop goes on and the idle event is
                // still set.
                qWarning() << "Exception while processing item!";
            }
            m_idleEvent.set();

            // Three queued items without flags see pending 2, 1 and 0, so their results go out
            // together after the third, if no more arrive.
            if (pending == 0) {
                onQueueIsEmpty();
                reportResults();
            } else if ((workItem.flags & FlagReportResults) != 0) {
                reportResults();
            }
        }
    }

    void reportResults() {
        qDebug() << m_results.size() << "results to report";
        if (m_results.empty()) {
            return;
        }
        // Swapped out first, so m_results is already empty when the hook gets the results.
        std::vector<WorkResult> results;
        results.swap(m_results);
        onResultsAvailable(results);
    }

private:
    Helpers::ManualResetEvent m_idleEvent;
    QWaitCondition m_queueCondition;
    QMutex m_queueMutex;
    std::deque<WorkItem> m_queue;
    std::vector<WorkResult> m_results;
    quint32 m_batchCounter = 1;
    std::atomic_bool m_cancelFlag{false};
};

} // namespace Common
