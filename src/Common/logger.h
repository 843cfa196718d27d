#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QWaitCondition>
#include <QtGlobal>

#include <functional>

namespace Common {

class ISystemEnvironment;

// ROT47: printable ASCII is rotated by 47, everything else (spaces, tabs, non-ASCII) stays. Its own inverse.
QString rot13plus(const QString& text);

// A token bucket: lets a burst of lines through, then a steady number a second, so that a flood
// (of refused calls, say) cannot grow the log faster than that.
class LineRateLimit {
public:
    // `steadyMillis`: milliseconds from any origin, never going back.
    LineRateLimit(int burst, int perSecond, std::function<qint64()> steadyMillis);

    // True when a line may be written now; false counts it as suppressed.
    bool admit();
    // The lines suppressed since the last call, for one "N lines suppressed" line.
    int takeSuppressed();
    void setSteadyClock(std::function<qint64()> steadyMillis);

private:
    int m_burst;
    int m_perSecond;
    std::function<qint64()> m_steadyMillis;
    double m_tokens;
    qint64 m_lastMillis;
    int m_suppressed = 0;
};

// Collects every Qt log message of the process. Writers only append to a buffer under a short lock;
// the logging worker moves the buffer to this run's file, so no writer ever waits for the disk.
class Logger {
public:
    static Logger& getInstance();

    // A longer line is cut to this many bytes of UTF-8 and marked with its full length.
    static constexpr int MAX_LINE_BYTES = 4096;
    // Warnings and errors beyond a burst of WARNING_BURST come at most WARNING_RATE a second.
    static constexpr int WARNING_BURST = 100;
    static constexpr int WARNING_RATE = 10;

    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    void setLogFilePath(const QString& path);
    QString getLogFilePath() const;

    void log(const QString& line);
    // A message of the handler: warnings and errors pass the rate limit first. `format` makes the
    // line, only for messages that are written.
    void logMessage(QtMsgType type, const std::function<QString()>& format);
    // For tests: the steady clock of the rate limit.
    void setRateLimitClock(std::function<qint64()> steadyMillis);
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
    // The line, or its first MAX_LINE_BYTES bytes of UTF-8 with "… [cut, N bytes]".
    static QString cutLine(const QString& line);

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
    LineRateLimit m_warningLimit; // under m_logLock
    // Set at static destruction so a flusher waiting for lines lets go of the flush lock.
    bool m_closing = false;
};

// Names this run's log file from the UTC start time, in the "logs" directory.
void setupLogging(ISystemEnvironment& environment);

} // namespace Common

void myMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);
