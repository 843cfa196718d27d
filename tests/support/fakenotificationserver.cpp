/*
 * Plays the notification daemon on the bus connection it is given. QtDBus dispatches incoming
 * calls to the exported slots; Notify unpacks its arguments into a record and appends it for the
 * test to read. The other direction is signals built by hand and sent over the same connection.
 * Ids tie both together: the number Notify returns is what a test passes back to click or close
 * that message.
 */
#include "fakenotificationserver.h"

#include <QDBusArgument>
#include <QDBusMessage>

namespace TestSupport {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

// An absent hint arrives as an invalid QVariant, which cannot convert, so the caller gets a null
// image.
QImage imageFromHint(const QVariant& hint) {
    if (!hint.canConvert<QDBusArgument>()) {
        return QImage();
    }
    const QDBusArgument argument = hint.value<QDBusArgument>();
    int width = 0;
    int height = 0;
    int rowStride = 0;
    bool hasAlpha = false;
    int bitsPerSample = 0;
    int channels = 0;
    QByteArray data;
    argument.beginStructure();
    // The fields must be read in the order and with the types of the wire structure.
    argument >> width >> height >> rowStride >> hasAlpha >> bitsPerSample >> channels >> data;
    argument.endStructure();
    if (bitsPerSample != 8 || channels != 4 || !hasAlpha || data.size() < rowStride * height) {
        return QImage();
    }
    // This QImage constructor wraps the bytes without owning them, and data dies on return, so the
    // deep copy is needed.
    return QImage(reinterpret_cast<const uchar*>(data.constData()), width, height, rowStride, QImage::Format_RGBA8888)
        .copy();
}

} // namespace

FakeNotificationServer::FakeNotificationServer(const QDBusConnection& connection) : m_connection(connection) {
    // The object goes first, so a client that sees the name appear finds the path served. If that
    // fails, the name is not claimed.
    m_registered = m_connection.registerObject(kPath, this, QDBusConnection::ExportAllSlots) &&
                   m_connection.registerService(kService);
}

FakeNotificationServer::~FakeNotificationServer() {
    m_connection.unregisterService(kService);
    m_connection.unregisterObject(kPath);
}

uint FakeNotificationServer::Notify(const QString& appName, uint replacesId, const QString& appIcon,
                                    const QString& summary, const QString& body, const QStringList& actions,
                                    const QVariantMap& hints, int expireTimeout) {
    Q_UNUSED(replacesId)
    Q_UNUSED(appIcon)
    if (m_silent) {
        // With a delayed reply QtDBus sends no answer itself, so the 0 below does not reach the
        // caller. Nothing is recorded either.
        setDelayedReply(true);
        return 0;
    }
    Notification notification;
    notification.id = m_nextId++;
    notification.appName = appName;
    notification.summary = summary;
    notification.body = body;
    notification.actions = actions;
    notification.image = imageFromHint(hints.value(QStringLiteral("image-data")));
    notification.desktopEntry = hints.value(QStringLiteral("desktop-entry")).toString();
    notification.expireTimeout = expireTimeout;
    m_notifications.append(notification);
    return notification.id;
}

QStringList FakeNotificationServer::GetCapabilities() {
    return {QStringLiteral("actions"), QStringLiteral("body")};
}

void FakeNotificationServer::CloseNotification(uint id) {
    close(id);
}

void FakeNotificationServer::invokeAction(uint id, const QString& actionKey) {
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kService, QStringLiteral("ActionInvoked"));
    signal << id << actionKey;
    m_connection.send(signal);
}

void FakeNotificationServer::sendActivationToken(uint id, const QString& token) {
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kService, QStringLiteral("ActivationToken"));
    signal << id << token;
    m_connection.send(signal);
}

void FakeNotificationServer::close(uint id) {
    // The interface has the same name as the service, hence kService in the second place. The
    // record stays in the list.
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kService, QStringLiteral("NotificationClosed"));
    signal << id << 2u; // dismissed by the user
    m_connection.send(signal);
}

} // namespace TestSupport

namespace TestSupport {

void FakeNotificationServer::sendMarker() {
    m_connection.send(QDBusMessage::createSignal(kPath, kService, QStringLiteral("TestMarker")));
}

} // namespace TestSupport
