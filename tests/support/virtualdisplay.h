#pragma once

#include <QProcess>
#include <QString>

namespace TestSupport {

// An X server of the test's own (Xvfb), on a free display number it picks itself.
class VirtualDisplay {
public:
    ~VirtualDisplay();

    // True once the display takes clients; errors() then holds what failed attempts printed.
    bool start();
    QString errors() const { return m_errors; }
    // ":N"
    QString name() const { return QStringLiteral(":%1").arg(m_number); }

    // Starts an XEmbed tray (trayer) on this display and waits for its window. A tray that ends
    // before its window shows is started again, up to three times; errors() then holds what it said.
    bool startXEmbedTray(QProcess& tray);

    // The viewable top-level window that process `pid` titled `title`, or 0 when none appears within
    // the time limit. Qt also keeps an unmapped 1x1 window of the same title, so the first match of a
    // plain name search is not enough.
    quint32 waitForWindow(qint64 pid, const QString& title, int timeoutMs = 30000) const;

private:
    void stop();
    bool startServer();
    bool acceptsClients();

    int m_number = 0;
    QString m_errors;
    QProcess m_server;
};

} // namespace TestSupport
