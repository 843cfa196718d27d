#pragma once

#include <QDBusConnection>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVector>

class QMenu;

#include "Services/inotificationservice.h"

namespace Services {
class DesktopNotifier;
}

namespace Tray {

class StatusNotifierTray;

// True if a StatusNotifierItem host is registered on the bus; Qt then uses it for the tray icon.
bool isStatusNotifierHostRegistered(const QDBusConnection& bus);

// Notifications through the system tray: balloon messages, and while a task runs a tray icon that
// empties like a clock face. Leaves the window-manager operations to the platform subclass.
// Qt picks its tray back end once per process, so while a StatusNotifierItem panel is there (also one
// that appears or comes back later) a StatusNotifierTray shows the icon instead; an XEmbed tray that
// appears later Qt serves itself.
class TrayNotificationService : public QObject, public Services::INotificationService {
    Q_OBJECT
public:
    TrayNotificationService();
    // Messages that the tray cannot show go to the notification server on this bus.
    explicit TrayNotificationService(const QDBusConnection& notificationBus);
    ~TrayNotificationService() override;

    void sendNotification(const QString& title, const QString& text) override;
    // Buttons need the notification server; without one that shows them, the plain message.
    void sendActionNotification(const QString& title, const QString& text, const QStringList& actions) override;
    // The notification server has said that it shows buttons; it is asked when an interval starts.
    bool notificationButtonsShown() const;
    void setWindow(QQuickWindow* window) override;
    void setTrayIconProgress(double progress) override;
    void startInterval(bool enabled) override;
    void endInterval() override;
    void reset() override;
    void setBreakInterval(bool onBreak) override;

    void setTrayIcons(QVector<QIcon>&& icons);
    // The frames shown during a break, as many as the task's.
    void setBreakTrayIcons(QVector<QIcon>&& icons);
    bool showsBreakFrames() const { return m_onBreak && m_breakFrames.size() == m_progressFrames.size(); }
    void showTrayIcon();
    void setDefaultTrayIcon();
    // Draws the frame for a progress value whatever the interval flag says.
    void doSetTrayIconProgress(double progress);

    int getLastFrameIndex() const { return m_lastFrameIndex; }

    void setContextMenu(QMenu* menu);
    void setToolTip(const QString& toolTip);
    // The tray is a StatusNotifierItem host, whose messages Qt sends without a click action.
    bool isStatusNotifierTray() const { return m_statusNotifierTray; }
    // Whether a tray shows the icon now; before showTrayIcon(), whether one could.
    bool isTrayAvailable() const;

    // The frame that shows a remaining share (percent) with frameCount frames: 0 is the full disc,
    // frameCount - 1 the empty outline.
    static int frameForProgress(double progress, int frameCount);

signals:
    // The activation token of the user's click on one of our messages or on the tray icon, given by
    // the notification server or the panel before the click itself.
    void activationTokenArrived(const QString& token);
    // A tray has started or stopped showing the icon.
    void trayAvailableChanged(bool available);

protected:
    QQuickWindow* getWindow() const { return m_window; }
    // Puts a frame on the tray icon.
    virtual void applyTrayFrame(int index);

signals:
    // A button of a message sent with sendActionNotification() was pressed.
    void notificationActionInvoked(const QString& actionKey);

private slots:
    void onMessageClicked();
    void onTrayIconActivated(QSystemTrayIcon::ActivationReason reason);
    void onIntervalEnded();
    void onDesktopNotificationFailed(const QString& error);
    // A StatusNotifierItem panel or an XEmbed tray came or went.
    void onTrayHostChanged();

private:
    bool trayCanShowMessages() const;
    void watchTrayHosts();
    void useStatusNotifierTray();
    void dropStatusNotifierTray();
    void sendDesktopNotification(const QString& title, const QString& text);

    QDBusConnection m_bus;
    QSystemTrayIcon* m_trayIcon = nullptr;
    StatusNotifierTray* m_statusNotifier = nullptr; // while a StatusNotifierItem panel is there
    QPointer<QMenu> m_contextMenu;
    QString m_toolTip;
    bool m_iconWanted = false; // showTrayIcon() was called
    bool m_iconShown = false;  // and a tray shows it
    QQuickWindow* m_window = nullptr;
    QVector<QIcon> m_progressFrames;
    QVector<QIcon> m_breakFrames;
    bool m_onBreak = false;
    QIcon m_messageIcon;
    int m_lastFrameIndex = -1;
    bool m_intervalEnabled = false;
    bool m_statusNotifierTray = false;
    QTimer* m_idleTimer = nullptr;
    Services::DesktopNotifier* m_desktopNotifier = nullptr;
};

// Loads the tray's progress frames from the resources.
void setTrayIcons(TrayNotificationService& service);

} // namespace Tray
