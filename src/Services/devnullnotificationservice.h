#pragma once

#include "Services/inotificationservice.h"

namespace Services {

// For places that need a notification service but want no notification.
class DevNullNotificationService : public INotificationService {
public:
    void sendNotification(const QString&, const QString&) override {}
    void blinkInTaskbar() override {}
    void setWindow(QQuickWindow*) override {}
    void raiseWindow() override {}
    void setTrayIconProgress(double) override {}
    void startInterval(bool) override {}
    void endInterval() override {}
    void reset() override {}
};

} // namespace Services
