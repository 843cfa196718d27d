#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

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
    QProcess program;
};

} // namespace TestSupport
