/*
 * Sends desktop notifications over D-Bus without blocking and turns the server's answers into Qt
 * signals. notify() sends the call, and onReplyFinished() either reports an error or remembers the
 * id the server gave. Clicks and activation tokens are passed on only for remembered ids, until
 * the server says that the message was closed. askCapabilities() is a separate question, whose
 * answer only sets what serverShowsActions() returns.
 */
#include "Services/desktopnotifier.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>
#include <QGuiApplication>

#include "Common/constants.h"

namespace Services {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// The key that stands for a click on the message itself; onActionInvoked() tells it apart from the
// buttons by this value.
const QString kDefaultAction = QStringLiteral("default");
constexpr int kExpireTimeout = 7000; // milliseconds, as long as a tray balloon

// The "image-data" hint: (width, height, rowstride, has alpha, bits per sample, channels, data).
QVariant imageHint(const QImage& image) {
    // This format fixes the byte order as R, G, B, A on every machine, which is what 8 bits and 4
    // channels below describe. A 32 by 32 image has a row stride of 128 and 4096 bytes of data.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    QDBusArgument argument;
    argument.beginStructure();
    argument << rgba.width() << rgba.height() << rgba.bytesPerLine() << true << 8 << 4
             << QByteArray(reinterpret_cast<const char*>(rgba.constBits()), static_cast<int>(rgba.sizeInBytes()));
    argument.endStructure();
    return QVariant::fromValue(argument);
}

} // namespace

DesktopNotifier::DesktopNotifier(const QDBusConnection& bus, int replyTimeoutMs, QObject* parent)
    : QObject(parent), m_bus(bus), m_replyTimeoutMs(replyTimeoutMs) {}

void DesktopNotifier::notify(const QString& title, const QString& text, const QImage& image) {
    notify(title, text, image, QStringList());
}

void DesktopNotifier::askCapabilities() {
    // While the bus is not connected the state stays at -1, so a later call can still ask.
    if (m_serverShowsActions >= 0 || !m_bus.isConnected()) {
        return;
    }
    // Set before the answer comes, so that a second call in the meantime sends no second question.
    m_serverShowsActions = 0;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, m_replyTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        QDBusPendingReply<QStringList> reply = *finished;
        finished->deleteLater();
        // An error counts as "no" and is final, since the state is no longer -1.
        m_serverShowsActions = !reply.isError() && reply.value().contains(QStringLiteral("actions")) ? 1 : 0;
        qInfo() << "Notification buttons:" << (m_serverShowsActions == 1);
    });
}

void DesktopNotifier::notify(const QString& title, const QString& text, const QImage& image,
                             const QStringList& actions) {
    // Here failed() is emitted before notify() returns; a refusal by the server arrives later,
    // through onReplyFinished().
    if (!m_bus.isConnected()) {
        emit failed(QStringLiteral("No session bus: ") + m_bus.lastError().message());
        return;
    }

    // The handlers are in place before the first message goes out, so that an early click on it is
    // not missed. If a connection fails, the flag stays false and the next message tries again.
    if (!m_signalsConnected) {
        // Only the notification server itself may raise the window. QtDBus takes its handlers by name.
        m_signalsConnected = m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                                           SLOT(onActionInvoked(uint, QString))) &&
                             m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                                           SLOT(onNotificationClosed(uint, uint))) &&
                             m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActivationToken"), this,
                                           SLOT(onActivationToken(uint, QString)));
    }

    QVariantMap hints;
    if (!image.isNull()) {
        hints.insert(QStringLiteral("image-data"), imageHint(image));
    }
    // The server finds the program's name and icon through its desktop entry, named by the application id.
    const QString desktopEntry = QGuiApplication::desktopFileName();
    hints.insert(QStringLiteral("desktop-entry"),
                 desktopEntry.isEmpty() ? QString::fromLatin1(Constants::APPLICATION_NAME).toLower() : desktopEntry);

    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // The order and types are fixed by the Notify call. The 0u asks for a new message instead of
    // replacing an earlier one, and must be unsigned to match the signature. With actions {"stop",
    // "Stop"} the list becomes "default", "Open", "stop", "Stop".
    message << QString::fromLatin1(Constants::APPLICATION_NAME) << 0u << QString() << title << text
            << QStringList{kDefaultAction, tr("Open")} + actions << hints << kExpireTimeout;

    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message, m_replyTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &DesktopNotifier::onReplyFinished);
}

void DesktopNotifier::onReplyFinished(QDBusPendingCallWatcher* watcher) {
    QDBusPendingReply<uint> reply = *watcher;
    watcher->deleteLater();
    if (reply.isError()) {
        emit failed(reply.error().name() + QStringLiteral(": ") + reply.error().message());
        return;
    }
    // The id is known only from this reply; from here on its clicks are accepted.
    m_shownIds.insert(reply.value());
}

void DesktopNotifier::onActionInvoked(uint id, const QString& actionKey) {
    // The server's signals also tell of other programs' messages, whose ids are not in the set.
    if (!m_shownIds.contains(id)) {
        return;
    }
    qDebug() << id << actionKey;
    if (actionKey == kDefaultAction) {
        emit activated();
    } else {
        emit actionInvoked(actionKey);
    }
}

void DesktopNotifier::onActivationToken(uint id, const QString& token) {
    if (m_shownIds.contains(id)) {
        emit activationTokenArrived(token);
    }
}

void DesktopNotifier::onNotificationClosed(uint id, uint reason) {
    // Expired, dismissed or closed by a call, the message is gone either way, so its id is dropped
    // and the set does not keep growing.
    Q_UNUSED(reason)
    m_shownIds.remove(id);
}

} // namespace Services
