#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace TestSupport {

// Environment for a child program confined to `home`: data, cache, config, runtime (mode 0700) and
// temporary directories below it, and the given user name, so that its run guard (a lock file named
// after the user name in the runtime directory) never meets a developer's running instance or another
// test's children.
QProcessEnvironment isolatedEnvironment(const QString& home, const QString& user);

// The program as users run it (KESTROVA_BINARY), and the tests' build of it (KESTROVA_TESTHOOKS_BINARY,
// kestrova-testhooks), the only one in which the KESTROVA_TEST_* variables count.
QString programBinary();
QString testHooksBinary();

// A user name no other test process uses.
QString uniqueUserName();

// True once the child has installed its crash handler and its main thread sleeps in the event loop.
bool waitUntilIdle(const QProcess& process, int timeoutMs = 30000);

// How the child ended, for failure messages.
QString describe(QProcess& process);

// describe(), the signal that ended the child if one did, then its decoded logs and backtrace files
// below `dataRoot`: what a failing process-level test prints.
QString report(QProcess& process, const QString& dataRoot);

// Kills the child outright and reaps it.
void killAndWait(QProcess& process);

// Files directly in `directory` matching `filter`, as absolute paths.
QStringList filesIn(const QString& directory, const QString& filter);

// The lines of a log file: stack lines as written, the others decoded from ROT47.
struct LogContent {
    QStringList plainLines;
    QStringList decodedLines;
};
LogContent readLog(const QString& path);

bool anyLineContains(const QStringList& lines, const QString& fragment);

} // namespace TestSupport
