#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>

#include "testdesktop.h"

namespace TestSupport {

// One user's program on a test desktop, with its own home, run guard and (when given) session bus.
struct DesktopProgram {
    DesktopProgram(const TestDesktop& desktop, const QString& busAddress);
    ~DesktopProgram();

    bool start(const QStringList& arguments = {});
    // The same user starting the program again, as a launcher would with `extra` set; its exit code,
    // -1 when it did not end.
    int startAgain(const QStringList& arguments, const QProcessEnvironment& extra);
    qint64 pid() const { return program.processId(); }
    QString dataRoot() const { return environment.value("XDG_DATA_HOME") + "/Kestrova"; }
    // The decoded log so far.
    QString log() const;
    int logCount(const QString& fragment) const { return log().count(fragment); }

    QTemporaryDir home;
    QString user;
    QProcessEnvironment environment;
    // The program users run; a test that sets KESTROVA_TEST_* variables starts testHooksBinary()
    // (childprocess.h) instead.
    QString binary = QString::fromLocal8Bit(qgetenv("KESTROVA_BINARY"));
    QProcess program;
};

// A method called in another process over `bus`, waiting at most 5 s for the answer.
QDBusMessage callOver(const QDBusConnection& bus, const QString& service, const QString& path, const QString& interface,
                      const QString& method, const QVariantList& arguments = {});
// A property read the same way; invalid when the call fails.
QVariant busProperty(const QDBusConnection& bus, const QString& service, const QString& path, const QString& interface,
                     const QString& name);
// The program's own timer interface.
QDBusMessage callTimer(const QDBusConnection& bus, const QString& method, const QVariantList& arguments = {});
QVariant timerProperty(const QDBusConnection& bus, const QString& name);

} // namespace TestSupport
