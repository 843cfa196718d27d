#pragma once

#include <QString>
#include <QStringList>

class QQuickWindow;

namespace Services {

// The models' only way to the desktop: messages, tray progress and raising the window.
class INotificationService {
public:
    virtual ~INotificationService() = default;

    virtual void sendNotification(const QString& title, const QString& text) = 0;
    // A message with buttons where the notification server shows them; `actions` alternates keys and
    // labels, as the server takes them. Elsewhere it is the plain message.
    virtual void sendActionNotification(const QString& title, const QString& text, const QStringList& actions) {
        (void)actions;
        sendNotification(title, text);
    }
    virtual void blinkInTaskbar() = 0;
    virtual void setWindow(QQuickWindow* window) = 0;
    virtual void raiseWindow() = 0;
    virtual void setTrayIconProgress(double progress) = 0; // percent, 0 to 100
    virtual void startInterval(bool enabled) = 0;
    virtual void endInterval() = 0;
    virtual void reset() = 0;
    // The interval about to start is a break, which the tray shows with frames of its own.
    virtual void setBreakInterval(bool onBreak) { (void)onBreak; }
};

} // namespace Services
