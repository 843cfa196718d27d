#include "virtualdisplay.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>

namespace TestSupport {

VirtualDisplay::~VirtualDisplay() {
    m_server.terminate();
    m_server.waitForFinished();
}

bool VirtualDisplay::start() {
    // Xvfb picks a free display itself and writes its number once it accepts clients: two tests
    // starting servers at once can no longer pick the same number, and a socket left by a dead
    // server no longer passes for a running one.
    m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    if (!m_server.waitForStarted()) {
        return false;
    }
    const bool announced =
        QTest::qWaitFor([this]() { return m_server.canReadLine() || m_server.state() != QProcess::Running; }, 30000);
    bool ok = false;
    m_number = announced ? m_server.readLine().trimmed().toInt(&ok) : 0;
    if (!ok || m_server.state() != QProcess::Running) {
        m_server.kill();
        m_server.waitForFinished();
        return false;
    }
    return true;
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
