#include "virtualdisplay.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace TestSupport {

VirtualDisplay::~VirtualDisplay() {
    m_server.terminate();
    m_server.waitForFinished();
}

bool VirtualDisplay::start() {
    for (int attempt = 0; attempt < 20; ++attempt) {
        m_number = 200 + (QCoreApplication::applicationPid() + attempt * 37) % 700;
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(m_number))) {
            continue;
        }
        m_server.start("Xvfb", {name(), "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        if (!m_server.waitForStarted()) {
            return false;
        }
        for (int i = 0; i < 100 && m_server.state() == QProcess::Running; ++i) {
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(m_number))) {
                return true;
            }
            QTest::qWait(50);
        }
        m_server.kill();
        m_server.waitForFinished();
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
