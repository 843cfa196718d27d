#include "virtualdisplay.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>

namespace TestSupport {

VirtualDisplay::~VirtualDisplay() {
    stop();
}

void VirtualDisplay::stop() {
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        m_server.waitForFinished();
    }
}

bool VirtualDisplay::start() {
    // Only a display that takes a client counts; a server that died or never took one is started
    // again on the next free number.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (startServer() && acceptsClients()) {
            return true;
        }
        m_errors += QString::fromLocal8Bit(m_server.readAllStandardError());
        m_server.kill();
        m_server.waitForFinished();
    }
    return false;
}

bool VirtualDisplay::startServer() {
    // Xvfb picks a free display itself and writes its number once it accepts clients: two tests
    // starting servers at once can no longer pick the same number, and a socket left by a dead
    // server no longer passes for a running one. Without -noreset the server starts over each time
    // its last client leaves, and refuses whoever connects meanwhile: a probe, or a program that
    // opens the display twice while it starts.
    m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"});
    if (!m_server.waitForStarted()) {
        return false;
    }
    const bool announced =
        QTest::qWaitFor([this]() { return m_server.canReadLine() || m_server.state() != QProcess::Running; }, 30000);
    bool ok = false;
    m_number = announced ? m_server.readLine().trimmed().toInt(&ok) : 0;
    return ok && m_server.state() == QProcess::Running;
}

bool VirtualDisplay::acceptsClients() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", name());
    return QTest::qWaitFor(
               [&]() {
                   if (m_server.state() != QProcess::Running) {
                       return true;
                   }
                   QProcess probe;
                   probe.setProcessEnvironment(environment);
                   probe.start("xdotool", {"getdisplaygeometry"});
                   return probe.waitForFinished() && probe.exitStatus() == QProcess::NormalExit &&
                          probe.exitCode() == 0;
               },
               30000) &&
           m_server.state() == QProcess::Running;
}

bool VirtualDisplay::startXEmbedTray(QProcess& tray) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", name());
    tray.setProcessEnvironment(environment);
    for (int attempt = 0; attempt < 3; ++attempt) {
        tray.start("trayer", {"--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "120"});
        if (!tray.waitForStarted()) {
            return false;
        }
        const bool shown = QTest::qWaitFor(
            [&]() {
                if (tray.state() != QProcess::Running) {
                    return true;
                }
                QProcess search;
                search.setProcessEnvironment(environment);
                search.start("xdotool", {"search", "--classname", "trayer"});
                return search.waitForFinished() && search.exitCode() == 0;
            },
            60000);
        if (shown && tray.state() == QProcess::Running) {
            return true;
        }
        m_errors += QString::fromLocal8Bit(tray.readAllStandardError());
        tray.kill();
        tray.waitForFinished();
    }
    return false;
}

quint32 VirtualDisplay::waitForWindow(qint64 pid, const QString& title, int timeoutMs) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", name());
    quint32 window = 0;
    const bool found = QTest::qWaitFor(
        [&]() {
            QProcess search;
            search.setProcessEnvironment(environment);
            search.start("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid), "--name",
                                     "^" + QRegularExpression::escape(title) + "$"});
            search.waitForFinished();
            const QList<QByteArray> matches = search.readAllStandardOutput().trimmed().split('\n');
            // More than one viewable match would make the choice a guess again.
            if (matches.size() != 1) {
                return false;
            }
            bool ok = false;
            window = matches.first().toUInt(&ok);
            return ok;
        },
        timeoutMs);
    return found ? window : 0;
}

} // namespace TestSupport
