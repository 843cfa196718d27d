#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QImage>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace TestSupport {

// Stands in for the desktop's notification daemon (org.freedesktop.Notifications) on a test bus:
// records what it is asked to show and lets the test click a message.
class FakeNotificationServer : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Notification {
        uint id = 0;
        QString appName;
        QString summary;
        QString body;
        QStringList actions;
        QImage image; // from the "image-data" hint, null when there was none
        QString desktopEntry;
        int expireTimeout = 0;
    };

    explicit FakeNotificationServer(const QDBusConnection& connection);
    ~FakeNotificationServer() override;

    bool isRegistered() const { return m_registered; }
    // A hung server: takes Notify calls and never answers them.
    void setSilent(bool silent) { m_silent = silent; }
    const QList<Notification>& notifications() const { return m_notifications; }

    void invokeAction(uint id, const QString& actionKey);
    // The token a server hands out for the click that follows (Desktop Notifications 1.2).
    void sendActivationToken(uint id, const QString& token);
    void close(uint id);
    // A signal of no meaning, sent after others: a listener that sees it has seen those before it.
    void sendMarker();

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout);
    QStringList GetCapabilities();
    void CloseNotification(uint id);

private:
    QDBusConnection m_connection;
    bool m_registered = false;
    bool m_silent = false;
    uint m_nextId = 1;
    QList<Notification> m_notifications;
};

} // namespace TestSupport
