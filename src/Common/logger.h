#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QWaitCondition>

namespace Common {

class ISystemEnvironment;

// ROT47: printable ASCII is rotated by 47, everything else (spaces, tabs, non-ASCII) stays. Its own inverse.
QString rot13plus(const QString& text);

// Collects every Qt log message of the process. Writers only append to a buffer under a short lock;
// the logging worker moves the buffer to this run's file, so no writer ever waits for the disk.
class Logger {
public:
    static Logger& getInstance();

    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    void setLogFilePath(const QString& path);
    QString getLogFilePath() const;

    void log(const QString& line);
    // Blocks until a line is buffered, then writes one buffer to the file.
    void flush();
    void flushAll();
    // Buffers "Logging stopped.", which also wakes a waiting flush().
    void stop();

    // Signal handler use only. emergencyLog takes no lock; emergencyFlush waits a moment for a flush
    // in progress and writes without the locks when they stay taken (the crash came while holding one).
    void emergencyLog(const char* text);
    void emergencyFlush();

    static QString prepareLine(const QString& line);

private:
    Logger();
    ~Logger();

    void writeBuffer(QStringList& buffer, const QByteArray& path);

    QString m_logFilePath;
    QByteArray m_nativeLogFilePath;
    QStringList m_firstBuffer;
    QStringList m_secondBuffer;
    QStringList* m_flushFrom;
    QStringList* m_logTo;
    mutable QMutex m_logLock;
    QMutex m_flushLock;
    QWaitCondition m_linesAvailable;
    // Set at static destruction so a flusher waiting for lines lets go of the flush lock.
    bool m_closing = false;
};

// Names this run's log file from the UTC start time, in the "logs" directory.
void setupLogging(ISystemEnvironment& environment);

} // namespace Common

void myMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);
