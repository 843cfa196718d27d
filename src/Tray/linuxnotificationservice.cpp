#include "Tray/linuxnotificationservice.h"

#include <QDebug>
#include <QQuickWindow>

namespace Tray {

void LinuxNotificationService::blinkInTaskbar() {
    qInfo() << "#";
    if (QQuickWindow* window = getWindow()) {
        window->alert(0);
    }
    emit attentionRequested();
}

void LinuxNotificationService::raiseWindow() {
    QQuickWindow* window = getWindow();
    if (window == nullptr) {
        return;
    }
    // Qt::WindowActive is not a state a window can be set to; un-minimise it and keep it maximised or
    // full screen if it was, then ask for activation.
    window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->setVisible(true);
    window->raise();
    window->requestActivate();
    emit windowRaised();
}

} // namespace Tray
