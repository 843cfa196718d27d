#pragma once

#include "Services/traynotificationservice.h"

namespace Services {

// The tray service with the window-manager operations of a Linux desktop.
class LinuxNotificationService : public TrayNotificationService {
    Q_OBJECT
public:
    using TrayNotificationService::TrayNotificationService;

    // The taskbar attention request is a no-op here.
    void blinkInTaskbar() override {}
    void raiseWindow() override;
};

} // namespace Services
