#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "Platform/busnameowner.h"

namespace Platform {

// The session's lock state and the machine's sleep as logind (org.freedesktop.login1 on the system
// bus) announces them: the manager's PrepareForSleep, the session's Lock and Unlock and its
// LockedHint. Signals from any other sender than logind's current owner are ignored. A logind that
// restarts has lost the wake it owed, if any: its return counts as one, and the lock is read anew.
class LogindPresence : public QObject {
    Q_OBJECT
public:
    static constexpr const char* SERVICE = "org.freedesktop.login1";

    explicit LogindPresence(const QDBusConnection& systemBus, QObject* parent = nullptr);

    // Finds this process's session and listens. False, with one info line, where logind is missing.
    bool start();
    bool hasSession() const { return !m_sessionPath.isEmpty(); }
    bool isLocked() const { return m_locked; }
    bool isSleeping() const { return m_sleeping; }

signals:
    // Also sent for a Lock while we think the session locked: the unlock before it may have been lost.
    void lockedChanged(bool locked);
    void sleepingChanged(bool sleeping);

private slots:
    // Slots by name: QDBusConnection::connect takes no member pointers.
    void onPrepareForSleep(bool start, const QDBusMessage& message);
    void onLock(const QDBusMessage& message);
    void onUnlock(const QDBusMessage& message);
    void onPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated,
                             const QDBusMessage& message);

private:
    QString findSession() const;
    void followSession(const QString& path);
    void readLockedHint();
    void onOwnerChanged(const QString& owner);
    bool fromLogind(const QDBusMessage& message) const;
    void setLocked(bool locked);

    QDBusConnection m_bus;
    BusNameOwner m_owner;
    QString m_sessionPath;
    bool m_started = false;
    bool m_locked = false;
    bool m_sleeping = false;
};

} // namespace Platform
