/*
 * Keeps the current owner of one bus name: the constructor queries it once, and the watcher's
 * signal updates it from then on.
 */
#include "Platform/busnameowner.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>

namespace Platform {

BusNameOwner::BusNameOwner(const QDBusConnection& bus, const QString& name, QObject* parent)
    : QObject(parent), m_watcher(name, bus, QDBusServiceWatcher::WatchForOwnerChange) {
    // Watch first, then ask: a change between the two is not missed.
    connect(&m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                m_owner = newOwner;
                emit ownerChanged(newOwner);
            });
    // Without a connection or a valid reply the owner stays empty, and isOwner() then rejects
    // every sender. The owner found here is stored without emitting ownerChanged.
    if (bus.isConnected() && bus.interface() != nullptr) {
        const QDBusReply<QString> reply = bus.interface()->serviceOwner(name);
        if (reply.isValid()) {
            m_owner = reply.value();
        }
    }
}

} // namespace Platform
