#include "desktopprogram.h"

#include "childprocess.h"

namespace TestSupport {

DesktopProgram::DesktopProgram(const TestDesktop& desktop, const QString& busAddress)
    : user(uniqueUserName()), environment(isolatedEnvironment(home.path(), user)) {
    desktop.addTo(environment);
    if (!busAddress.isEmpty()) {
        environment.insert("DBUS_SESSION_BUS_ADDRESS", busAddress);
    }
}

DesktopProgram::~DesktopProgram() {
    if (program.state() != QProcess::NotRunning) {
        killAndWait(program);
    }
    releaseGuardResources(home.path(), "Kestrova_" + user);
}

bool DesktopProgram::start(const QStringList& arguments) {
    program.setProcessEnvironment(environment);
    program.start(QString::fromLocal8Bit(qgetenv("KESTROVA_BINARY")), arguments);
    return program.waitForStarted() && waitUntilIdle(program);
}

int DesktopProgram::startAgain(const QStringList& arguments, const QProcessEnvironment& extra) {
    QProcessEnvironment second = environment;
    second.insert(extra);
    QProcess again;
    again.setProcessEnvironment(second);
    again.start(QString::fromLocal8Bit(qgetenv("KESTROVA_BINARY")), arguments);
    if (!again.waitForFinished(60000)) {
        killAndWait(again);
        return -1;
    }
    return again.exitCode();
}

QString DesktopProgram::log() const {
    const QStringList files = filesIn(dataRoot() + "/logs", "kestrova-*.log");
    return files.isEmpty() ? QString() : readLog(files.first()).decodedLines.join('\n');
}

} // namespace TestSupport
