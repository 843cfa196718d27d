#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

#include "Platform/busnameowner.h"

namespace Platform {

// The desktop's screensaver (org.freedesktop.ScreenSaver on the session bus) as the lock state where
// logind does not tell it. Signals from any other sender than the service's owner are ignored.
class ScreenSaverPresence : public QObject {
    Q_OBJECT
public:
    static constexpr const char* SERVICE = "org.freedesktop.ScreenSaver";

    explicit ScreenSaverPresence(const QDBusConnection& sessionBus, QObject* parent = nullptr);

    // Listens; false, with one info line, where no screensaver service runs.
    bool start();
    bool isActive() const { return m_active; }

signals:
    void activeChanged(bool active);

private slots:
    // By name: QDBusConnection::connect takes no member pointers.
    void onActiveChanged(bool active, const QDBusMessage& message);

private:
    void setActive(bool active);

    QDBusConnection m_bus;
    BusNameOwner m_owner;
    bool m_active = false;
};

} // namespace Platform
