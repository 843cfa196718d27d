#pragma once

#include <QDBusConnection>
#include <QImage>
#include <QObject>
#include <QSet>

class QDBusPendingCallWatcher;

namespace Services {

// Sends messages to the desktop's notification server (org.freedesktop.Notifications). Used where the
// system tray cannot show a balloon, for example on a desktop without any tray.
class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    // A server that has not answered within this time counts as failed. Long enough for the bus to
    // start a notification daemon on demand, short against D-Bus's own 25 s.
    static constexpr int DEFAULT_REPLY_TIMEOUT_MS = 10000;

    explicit DesktopNotifier(const QDBusConnection& bus, int replyTimeoutMs = DEFAULT_REPLY_TIMEOUT_MS,
                             QObject* parent = nullptr);

    // A message that cannot be sent, or that the server refuses, is reported through failed().
    void notify(const QString& title, const QString& text, const QImage& image);
    // The same with buttons beside the click on the message: keys alternate with labels.
    void notify(const QString& title, const QString& text, const QImage& image, const QStringList& actions);
    // Asks the server, once and without waiting, whether it shows buttons.
    void askCapabilities();
    // False until the server has said it does.
    bool serverShowsActions() const { return m_serverShowsActions == 1; }

signals:
    // The user clicked one of our messages.
    void activated();
    // The user pressed one of the buttons given to notify().
    void actionInvoked(const QString& actionKey);
    // The server's token for the click that follows (Desktop Notifications 1.2), for the window to take focus.
    void activationTokenArrived(const QString& token);
    void failed(const QString& error);

private slots:
    void onActionInvoked(uint id, const QString& actionKey);
    void onNotificationClosed(uint id, uint reason);
    void onActivationToken(uint id, const QString& token);

private:
    void onReplyFinished(QDBusPendingCallWatcher* watcher);

    QDBusConnection m_bus;
    int m_replyTimeoutMs;
    bool m_signalsConnected = false;
    QSet<uint> m_shownIds;
    int m_serverShowsActions = -1; // -1 not asked, 0 no or no answer yet, 1 yes
};

} // namespace Services
