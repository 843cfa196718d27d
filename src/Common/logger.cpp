/*
 * Buffers log lines in memory and appends them, encoded, to a file. Qt messages enter through
 * myMessageHandler(), pass the warning limit in logMessage() and are added to *m_logTo; flush()
 * waits for lines, swaps the two buffers and writes *m_flushFrom. Adding a line needs only
 * m_logLock, which is free while flush() writes, so logging does not wait for the disk. Where both
 * locks are held, m_flushLock is taken first. The emergency methods serve a crash and do not wait
 * indefinitely for a lock.
 */
#include "Common/logger.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

#include "Common/constants.h"
#include "Common/isystemenvironment.h"

namespace Common {

namespace {

// How long a crash waits for a log flush in progress before writing anyway.
constexpr int EMERGENCY_LOCK_WAIT_MS = 500;

// Plain write(2) so that the crash handler can use the same path inside a signal handler.
void writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        // write() may take fewer bytes than asked, so the loop carries on behind the last one
        // written.
        const ssize_t written = ::write(fd, data, size);
        if (written <= 0) {
            return;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
}

int openForAppend(const QByteArray& path) {
    if (path.isEmpty()) {
        return -1;
    }
    return ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
}

qint64 monotonicMillis() {
    static QElapsedTimer timer = []() {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer.elapsed();
}

} // namespace

// The clock is called here, so it must not be empty, and m_steadyMillis must be declared before
// m_lastMillis. The bucket starts full.
LineRateLimit::LineRateLimit(int burst, int perSecond, std::function<qint64()> steadyMillis)
    : m_burst(burst),
      m_perSecond(perSecond),
      m_steadyMillis(std::move(steadyMillis)),
      m_tokens(burst),
      m_lastMillis(m_steadyMillis()) {}

bool LineRateLimit::admit() {
    const qint64 now = m_steadyMillis();
    // Refills for the time passed, up to m_burst: at 10 per second, 250 ms add 2.5 tokens. A clock
    // that steps back adds nothing.
    m_tokens = qMin<double>(m_burst,
                            m_tokens + static_cast<double>(qMax<qint64>(0, now - m_lastMillis)) * m_perSecond / 1000.0);
    m_lastMillis = now;
    if (m_tokens >= 1.0) {
        m_tokens -= 1.0;
        return true;
    }
    ++m_suppressed;
    return false;
}

int LineRateLimit::takeSuppressed() {
    const int suppressed = m_suppressed;
    m_suppressed = 0;
    return suppressed;
}

void LineRateLimit::setSteadyClock(std::function<qint64()> steadyMillis) {
    m_steadyMillis = std::move(steadyMillis);
    m_lastMillis = m_steadyMillis();
    m_tokens = m_burst;
    m_suppressed = 0;
}

QString rot13plus(const QString& text) {
    QString result = text;
    for (QChar& ch : result) {
        const ushort c = ch.unicode();
        if (c >= 33 && c <= 126) {
            // Turns the 94 characters from '!' to '~' by 47 places, so a second pass restores the
            // text: 'A' (65) gives 33 + 79 = 112, 'p', and 'p' gives 33 + 126 % 94 = 65. Spaces
            // and non-ASCII characters stay.
            ch = QChar(static_cast<ushort>(33 + ((c + 14) % 94)));
        }
    }
    return result;
}

Logger& Logger::getInstance() {
    static Logger instance;
    return instance;
}

Logger::Logger()
    : m_flushFrom(&m_secondBuffer),
      m_logTo(&m_firstBuffer),
      m_warningLimit(WARNING_BURST, WARNING_RATE, &monotonicMillis) {
    qSetMessagePattern(QString::fromLatin1(Constants::LOG_MESSAGE_PATTERN));
    qInstallMessageHandler(myMessageHandler);
}

Logger::~Logger() {
    // First no new Qt messages, then m_closing releases a waiting flush(), and flushAll() writes
    // what is left.
    qInstallMessageHandler(nullptr);
    {
        QMutexLocker logLock(&m_logLock);
        m_closing = true;
        m_linesAvailable.wakeAll();
    }
    flushAll();
}

void Logger::setLogFilePath(const QString& path) {
    QMutexLocker logLock(&m_logLock);
    m_logFilePath = path;
    // Encoded now, so that a crash can open the file without converting the path.
    m_nativeLogFilePath = QFile::encodeName(path);
}

QString Logger::getLogFilePath() const {
    QMutexLocker logLock(&m_logLock);
    return m_logFilePath;
}

void Logger::log(const QString& line) {
    // Done before locking, so a long line does not hold up other threads.
    const QString cut = cutLine(line);
    QMutexLocker logLock(&m_logLock);
    m_logTo->append(cut);
    m_linesAvailable.wakeOne();
}

void Logger::logMessage(QtMsgType type, const std::function<QString()>& format) {
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        int suppressed = 0;
        {
            // log() takes m_logLock itself, so this block must release it first.
            QMutexLocker logLock(&m_logLock);
            if (!m_warningLimit.admit()) {
                return;
            }
            suppressed = m_warningLimit.takeSuppressed();
        }
        if (suppressed > 0) {
            log(QStringLiteral("%1 lines suppressed").arg(suppressed));
        }
    }
    // Formatting happens only here, so a suppressed warning costs none.
    log(format());
}

void Logger::setRateLimitClock(std::function<qint64()> steadyMillis) {
    QMutexLocker logLock(&m_logLock);
    m_warningLimit.setSteadyClock(steadyMillis ? std::move(steadyMillis) : &monotonicMillis);
}

void Logger::flush() {
    // Wait for lines without holding the flush lock, so that only a write in progress holds it.
    {
        QMutexLocker logLock(&m_logLock);
        while (m_logTo->isEmpty() && !m_closing) {
            m_linesAvailable.wait(&m_logLock);
        }
        // What remains is left to flushAll() in the destructor.
        if (m_closing) {
            return;
        }
    }
    QMutexLocker flushLock(&m_flushLock);
    QByteArray path;
    {
        QMutexLocker logLock(&m_logLock);
        if (m_flushFrom->isEmpty()) {
            std::swap(m_flushFrom, m_logTo);
        }
        path = m_nativeLogFilePath;
    }
    writeBuffer(*m_flushFrom, path);
}

void Logger::flushAll() {
    QMutexLocker flushLock(&m_flushLock);
    QByteArray path;
    {
        QMutexLocker logLock(&m_logLock);
        path = m_nativeLogFilePath;
    }
    // Writes and empties the older buffer before the swap, so lines keep their order.
    writeBuffer(*m_flushFrom, path);
    {
        QMutexLocker logLock(&m_logLock);
        if (!m_logTo->isEmpty()) {
            std::swap(m_flushFrom, m_logTo);
        }
    }
    writeBuffer(*m_flushFrom, path);
}

void Logger::stop() {
    // Only adds a line, which wakes a waiting flush(); later lines are still accepted.
    log(QStringLiteral("Logging stopped."));
}

void Logger::emergencyLog(const char* text) {
    if (text == nullptr) {
        return;
    }
    // Takes no lock and writes the text as it is, without prepareLine().
    const int fd = openForAppend(m_nativeLogFilePath);
    if (fd >= 0) {
        writeAll(fd, text, strlen(text));
        ::close(fd);
    }
    std::cerr << text << std::endl;
}

void Logger::emergencyFlush() {
    // The worker may be writing these very buffers: let it finish, in the order flush() locks.
    const bool flushLocked = m_flushLock.tryLock(EMERGENCY_LOCK_WAIT_MS);
    const bool logLocked = m_logLock.tryLock(EMERGENCY_LOCK_WAIT_MS);
    // Written even when a lock was not obtained in time; *m_flushFrom holds the older lines.
    writeBuffer(*m_flushFrom, m_nativeLogFilePath);
    writeBuffer(*m_logTo, m_nativeLogFilePath);
    if (logLocked) {
        m_logLock.unlock();
    }
    if (flushLocked) {
        m_flushLock.unlock();
    }
}

QString Logger::prepareLine(const QString& line) {
    return rot13plus(line);
}

QString Logger::cutLine(const QString& line) {
    // A UTF-16 unit is at most three bytes of UTF-8: shorter lines need no count.
    if (line.size() <= MAX_LINE_BYTES / 3) {
        return line;
    }
    const QByteArray bytes = line.toUtf8();
    if (bytes.size() <= MAX_LINE_BYTES) {
        return line;
    }
    int end = MAX_LINE_BYTES;
    // Continuation bytes look like 10xxxxxx. If a three-byte character starts at MAX_LINE_BYTES -
    // 1, end steps back by one and the character is left out whole.
    while (end > 0 && (static_cast<unsigned char>(bytes.at(end)) & 0xc0) == 0x80) {
        --end; // not inside a character
    }
    return QString::fromUtf8(bytes.constData(), end) + QStringLiteral("… [cut, %1 bytes]").arg(bytes.size());
}

void Logger::writeBuffer(QStringList& buffer, const QByteArray& path) {
    if (buffer.isEmpty()) {
        return;
    }
    // Lines are dropped when the file cannot be opened (no path yet, directory missing).
    const int fd = openForAppend(path);
    if (fd >= 0) {
        QByteArray bytes;
        for (const QString& line : qAsConst(buffer)) {
            bytes += prepareLine(line).toUtf8();
            bytes += '\n';
        }
        writeAll(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
        ::close(fd);
    }
    // Cleared also when the file did not open, so lines do not pile up.
    buffer.clear();
}

// Until this sets a path, lines wait in memory, and a flush drops them.
void setupLogging(ISystemEnvironment& environment) {
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QString::fromLatin1(Constants::LOG_TIMESTAMP_FORMAT));
    const QString fileName = QString::fromLatin1(Constants::LOG_FILENAME_PATTERN).arg(stamp);
    Logger::getInstance().setLogFilePath(environment.path({Constants::LOGS_DIR, fileName}));
}

} // namespace Common

void myMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // The lambda runs before logMessage() returns, so capturing by reference is enough.
    Common::Logger::getInstance().logMessage(type, [&]() { return qFormatLogMessage(type, context, message); });
    if (type == QtFatalMsg) {
        // SIGABRT: the crash handler writes the fatal line out with the emergency flush.
        abort();
    }
}
