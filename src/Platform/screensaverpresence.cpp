/*
 * Tracks whether the desktop's screensaver is active and reports changes. Both the first query in
 * start() and later bus signals end in setActive(), which emits only when the value differs. A
 * screensaver already active is therefore announced from inside start(), so listeners must connect
 * before calling it.
 */
#include "Platform/screensaverpresence.h"

#include <QDBusReply>
#include <QDebug>

namespace Platform {

namespace {
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");
constexpr int CALL_TIMEOUT_MILLIS = 2000;
} // namespace

ScreenSaverPresence::ScreenSaverPresence(const QDBusConnection& sessionBus, QObject* parent)
    : QObject(parent), m_bus(sessionBus), m_owner(sessionBus, QString::fromLatin1(SERVICE)) {}

bool ScreenSaverPresence::start() {
    if (!m_bus.isConnected() || m_owner.owner().isEmpty()) {
        qInfo() << "No screensaver service on the session bus: no pause for the lock from it";
        return false;
    }
    // Any path: desktops publish it at /org/freedesktop/ScreenSaver, /ScreenSaver or both. Any sender,
    // checked in the slot.
    m_bus.connect(QString(), QString(), kInterface, QStringLiteral("ActiveChanged"), this,
                  SLOT(onActiveChanged(bool, QDBusMessage)));
    // Asked only after subscribing, so a change between the two steps still arrives as a signal.
    const QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromLatin1(SERVICE), QStringLiteral("/org/freedesktop/ScreenSaver"),
                                       kInterface, QStringLiteral("GetActive"));
    // Blocks the caller for up to 2000 ms; on an error or timeout m_active stays as it was and
    // start() still succeeds.
    const QDBusReply<bool> active = m_bus.call(call, QDBus::Block, CALL_TIMEOUT_MILLIS);
    if (active.isValid()) {
        setActive(active.value());
    }
    qInfo() << "Following the screensaver";
    return true;
}

void ScreenSaverPresence::onActiveChanged(bool active, const QDBusMessage& message) {
    // The subscription names no sender, so this check alone ties the signal to the service's
    // owner.
    if (!m_owner.isOwner(message.service())) {
        qWarning() << "Ignoring ActiveChanged from" << message.service() << "which is not the screensaver";
        return;
    }
    setActive(active);
}

void ScreenSaverPresence::setActive(bool active) {
    if (m_active != active) {
        qInfo() << "Screensaver active:" << active;
        m_active = active;
        emit activeChanged(active);
    }
}

} // namespace Platform
