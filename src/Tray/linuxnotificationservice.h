#pragma once

#include "Tray/traynotificationservice.h"

namespace Tray {

// The tray service with the window-manager operations of a Linux desktop.
class LinuxNotificationService : public TrayNotificationService {
    Q_OBJECT
public:
    using TrayNotificationService::TrayNotificationService;

    // Marks the window as wanting attention (the urgency hint, until the user activates it) and
    // tells the desktop integration, which adds the sound and the dock's urgency.
    void blinkInTaskbar() override;
    void raiseWindow() override;

signals:
    void attentionRequested();
    // After the window was shown on request: where Qt cannot activate it (Wayland), someone else does.
    void windowRaised();
};

} // namespace Tray
