/*
 * Prepares a private environment for child programs, judges from /proc whether a started child is
 * ready, and collects what it left behind. A caller builds the environment, starts the process
 * itself, waits for it to go idle and, on failure, asks for a report that joins the exit status
 * with the log and backtrace files on disk.
 */
#include "childprocess.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QUuid>

#include <csignal>
#include <sys/syscall.h>

#include "Common/logger.h"
#include "temporarydataroot.h"

namespace TestSupport {

namespace {

// The mode is set after creation so that the umask cannot change it, and a directory that already
// exists gets it too.
QString makeDir(const QString& path) {
    QDir().mkpath(path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// Empty when the process has gone or the file cannot be read; both callers then count the child as
// not ready.
QByteArray readProcFile(qint64 pid, const char* name) {
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

// SigCgt is a hexadecimal mask of caught signals in which signal n has bit n - 1. SIGSEGV is 11 on
// Linux, so the bit tested is 0x400.
bool catchesSegfault(qint64 pid) {
    const QByteArray status = readProcFile(pid, "status");
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith("SigCgt:")) {
            bool ok = false;
            const qulonglong mask = line.mid(7).trimmed().toULongLong(&ok, 16);
            return ok && (mask & (1ULL << (SIGSEGV - 1))) != 0;
        }
    }
    return false;
}

// The file starts with the number of the system call the main thread is blocked in. A thread that
// is running gives the word "running" instead, which fails the conversion and counts as not
// asleep.
bool sleepsInPoll(qint64 pid) {
    const QByteArray syscall = readProcFile(pid, "syscall");
    bool ok = false;
    const long number = syscall.split(' ').value(0).trimmed().toLong(&ok);
    if (!ok) {
        return false;
    }
#ifdef SYS_poll
    // Some architectures, such as arm64, have only ppoll.
    if (number == SYS_poll) {
        return true;
    }
#endif
    return number == SYS_ppoll;
}

} // namespace

QProcessEnvironment isolatedEnvironment(const QString& home, const QString& user) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), makeDir(home));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), makeDir(home + "/data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), makeDir(home + "/cache"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), makeDir(home + "/config"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), makeDir(home + "/runtime"));
    environment.insert(QStringLiteral("TMPDIR"), makeDir(home + "/tmp"));
    environment.insert(QStringLiteral("USER"), user);
    environment.remove(QStringLiteral("USERNAME"));
    // No session bus unless a test gives its private one: children must not meet the desktop's.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + home + "/no-bus");
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    return environment;
}

QString programBinary() {
    return QString::fromLocal8Bit(qgetenv("KESTROVA_BINARY"));
}

QString testHooksBinary() {
    return QString::fromLocal8Bit(qgetenv("KESTROVA_TESTHOOKS_BINARY"));
}

QString uniqueUserName() {
    return QStringLiteral("kestrova-test-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

// The process must have been started beforehand: the state NotRunning ends the wait at once with
// false, which also spares the full time-out when the child dies early.
bool waitUntilIdle(const QProcess& process, int timeoutMs) {
    const auto isIdle = [&process]() {
        const qint64 pid = process.processId();
        return process.state() == QProcess::Running && pid > 0 && catchesSegfault(pid) && sleepsInPoll(pid);
    };
    // The answer of the check that ended the wait: a second look could catch a timer's brief wake-up.
    bool idle = false;
    const bool settled = QTest::qWaitFor(
        [&]() {
            idle = isIdle();
            return idle || process.state() == QProcess::NotRunning;
        },
        timeoutMs);
    return settled && idle;
}

// Reading standard error drains it, so a second call, also through report(), no longer shows the
// same text.
QString describe(QProcess& process) {
    if (process.state() != QProcess::NotRunning) {
        return QStringLiteral("still running");
    }
    return QStringLiteral("ended with status %1, standard error: %2")
        .arg(process.exitCode())
        .arg(QString::fromLocal8Bit(process.readAllStandardError()));
}

QString report(QProcess& process, const QString& dataRoot) {
    QString text = describe(process);
    if (process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::CrashExit) {
        // After a crash exit QProcess gives the signal number as the exit code on Unix, for
        // example 11 for SIGSEGV.
        text += QStringLiteral("\nended by a signal (%1)").arg(process.exitCode());
    }
    for (const QString& path : filesIn(dataRoot + "/logs", "*.log")) {
        const LogContent log = readLog(path);
        // Decoded lines come first and stack lines after them, so their order in the file is not
        // kept.
        text += QStringLiteral("\n--- %1\n").arg(path) + (log.decodedLines + log.plainLines).join('\n');
    }
    for (const QString& path : filesIn(dataRoot + "/crashes", "*.bktr")) {
        text += QStringLiteral("\n--- %1\n").arg(path) + QString::fromUtf8(readFile(path));
    }
    return text;
}

void killAndWait(QProcess& process) {
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(10000);
    }
}

// Sorted by name, QDir's default; a missing directory gives an empty list. The paths are absolute
// only if the directory is.
QStringList filesIn(const QString& directory, const QString& filter) {
    QStringList result;
    const QStringList names = QDir(directory).entryList({filter}, QDir::Files);
    for (const QString& name : names) {
        result.append(directory + "/" + name);
    }
    return result;
}

LogContent readLog(const QString& path) {
    static const QRegularExpression stackLine(QStringLiteral("^\\d+ +0x[0-9a-fA-F]+ .+$"));
    LogContent content;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return content;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    for (const QString& line : lines) {
        if (line.isEmpty()) {
            continue;
        }
        // A line such as "2 0x7f10 main" is kept as a stack line; anything else except the
        // truncation mark is decoded.
        if (stackLine.match(line).hasMatch() || line == QLatin1String("[truncated]")) {
            content.plainLines.append(line);
        } else {
            content.decodedLines.append(Common::rot13plus(line));
        }
    }
    return content;
}

bool anyLineContains(const QStringList& lines, const QString& fragment) {
    return std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.contains(fragment); });
}

} // namespace TestSupport
