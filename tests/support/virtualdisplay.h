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

private:
    int m_number = 0;
    QProcess m_server;
};

} // namespace TestSupport
