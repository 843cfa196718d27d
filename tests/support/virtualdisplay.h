#pragma once

#include <QProcess>
#include <QString>

namespace TestSupport {

// An X server of the test's own (Xvfb), on a display number derived from the process id.
class VirtualDisplay {
public:
    ~VirtualDisplay();

    bool start();
    // ":N"
    QString name() const { return QStringLiteral(":%1").arg(m_number); }

    // The viewable top-level window that process `pid` titled `title`, or 0 when none appears within
    // the time limit. Qt also keeps an unmapped 1x1 window of the same title, so the first match of a
    // plain name search is not enough.
    quint32 waitForWindow(qint64 pid, const QString& title, int timeoutMs = 30000) const;

private:
    int m_number = 0;
    QProcess m_server;
};

} // namespace TestSupport
