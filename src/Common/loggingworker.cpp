/*
 * Empties the log buffer to disk on a separate thread and deletes old log files once in a run.
 * startLogging() builds the worker and its thread, whose start enters process(); that loop keeps
 * the thread until cancel() is called. stopLogging() then waits for the thread to end before it
 * deletes both objects.
 */
#include "Common/loggingworker.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QThread>

#include "Common/constants.h"
#include "Common/isystemenvironment.h"
#include "Common/logger.h"

namespace Common {

namespace {

constexpr unsigned long FLUSH_INTERVAL_MS = 700;
// The clean-up runs on the pass after this many flushes, once the start-up burst is on disk.
constexpr int PASSES_BEFORE_CLEANUP = 13;
constexpr qint64 MAX_LOG_AGE_DAYS = 30;
constexpr int LOG_DATE_OFFSET = 9; // length of "kestrova-"
constexpr int LOG_DATE_LENGTH = 8;

// Only touched on the GUI thread: startLogging() and stopLogging().
LoggingWorker* runningWorker = nullptr;
QThread* runningThread = nullptr;

} // namespace

LoggingWorker::LoggingWorker(ISystemEnvironment& environment, QObject* parent)
    : QObject(parent), m_logsDirectory(environment.path({Constants::LOGS_DIR})) {}

void LoggingWorker::process() {
    Logger& logger = Logger::getInstance();
    int passes = 0;
    bool cleaned = false;

    for (;;) {
        if (m_cancel.load()) {
            // A cancel that came while the loop slept left "Logging stopped." in the buffer.
            logger.flushAll();
            emit stopped();
            return;
        }

        // Blocks while nothing is logged; the sleep after it lets lines gather, so that they go
        // out together.
        logger.flush();
        QThread::msleep(FLUSH_INTERVAL_MS);

        if (!cleaned) {
            passes++;
            // Passes 1 to 13 only count; the 14th cleans up, 14 × 0.7 = 9.8 seconds after the
            // start at the earliest, later when few lines come.
            if (passes > PASSES_BEFORE_CLEANUP) {
                deleteOldLogs(m_logsDirectory, {Constants::LOG_FILES_FILTER}, {logger.getLogFilePath()});
                cleaned = true;
            }
        }
    }
}

void LoggingWorker::cancel() {
    // The flag goes first: if stop() woke the loop before it was set, the loop could miss it and
    // block in the next flush() with no line to wake it.
    m_cancel.store(true);
    Logger::getInstance().stop();
}

void LoggingWorker::deleteOldLogs(const QString& directory, const QStringList& nameFilters,
                                  const QSet<QString>& excluded) {
    deleteOldLogs(directory, nameFilters, excluded, QDateTime::currentDateTime());
}

void LoggingWorker::deleteOldLogs(const QString& directory, const QStringList& nameFilters,
                                  const QSet<QString>& excluded, const QDateTime& now) {
    QDirIterator it(directory, nameFilters, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::NoIteratorFlags);
    QStringList toRemove;

    while (it.hasNext()) {
        const QString path = it.next();
        // Whole path strings are compared, so an excluded path must be spelled as the iterator
        // builds it: the directory, a slash, the name.
        if (excluded.contains(path)) {
            qDebug() << "Skipping" << path;
            continue;
        }

        const QDateTime date = getDateFromName(it.fileName());
        // Age counts calendar days: a file from 1 March goes on 31 March, at exactly 30. A name
        // without a valid date makes daysTo() return 0, so that file stays.
        if (date.daysTo(now) >= MAX_LOG_AGE_DAYS) {
            toRemove.append(path);
        }
    }

    // Deleted after the walk, so the directory does not change under the iterator.
    removeFiles(toRemove);
}

// For "kestrova-05032024" the eight characters from index 9 are "05032024", which reads as 5 March
// 2024.
QDateTime getDateFromName(const QString& fileName) {
    return QDateTime::fromString(fileName.mid(LOG_DATE_OFFSET, LOG_DATE_LENGTH), QStringLiteral("ddMMyyyy"));
}

void removeFile(const QString& path) {
    if (!QFile::exists(path)) {
        return;
    }

    qDebug() << "Removing file" << path;
    try {
        if (!QFile::remove(path)) {
            qWarning() << "Failed to delete file" << path;
        }
    } catch (...) {
        qWarning() << "Exception while removing a file" << path;
        qWarning() << "Failed to delete file" << path;
    }
}

void removeFiles(const QStringList& paths) {
    for (const QString& path : paths) {
        removeFile(path);
    }
}

LoggingWorker* startLogging(ISystemEnvironment& environment) {
    if (runningWorker != nullptr) {
        qWarning() << "Logging already started";
        return runningWorker;
    }

    auto* worker = new LoggingWorker(environment);
    auto* thread = new QThread();
    worker->moveToThread(thread);

    QObject::connect(thread, &QThread::started, worker, &LoggingWorker::process);
    // Direct: stopLogging() blocks the thread that owns `thread` until it has ended.
    QObject::connect(worker, &LoggingWorker::stopped, thread, &QThread::quit, Qt::DirectConnection);

    runningWorker = worker;
    runningThread = thread;
    thread->start(QThread::LowPriority);
    return worker;
}

void stopLogging() {
    LoggingWorker* worker = runningWorker;
    QThread* thread = runningThread;
    runningWorker = nullptr;
    runningThread = nullptr;
    if (worker == nullptr) {
        return;
    }
    // Called directly: process() occupies the worker's thread, so a queued call would not be
    // delivered.
    worker->cancel();
    // Both go here, after the thread has ended: nothing of the worker may outlive its caller.
    thread->wait();
    delete worker;
    delete thread;
}

} // namespace Common
