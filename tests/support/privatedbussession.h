#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QTemporaryFile>

namespace TestSupport {

// A session bus of the test's own: starts dbus-daemon and stops it again, so no test talks to the
// desktop's real bus.
class PrivateDBusSession {
public:
    PrivateDBusSession();
    ~PrivateDBusSession();

    bool isValid() const { return !m_address.isEmpty(); }
    QString address() const { return m_address; }
    // A new connection to this bus under a name of the caller's choice.
    QDBusConnection connect(const QString& connectionName) const;

private:
    QTemporaryFile m_config;
    QProcess m_daemon;
    QString m_address;
    mutable QStringList m_connectionNames;
};

} // namespace TestSupport
