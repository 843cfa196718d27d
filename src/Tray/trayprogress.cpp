/*
 * Passes the timer's progress to the tray on each tick; the tray is captured by reference, so it
 * must outlive the control.
 */
#include "Tray/trayprogress.h"

#include <QObject>

#include "Control/timercontrol.h"
#include "Services/inotificationservice.h"

namespace Tray {

void followTimer(Services::INotificationService& tray, Control::TimerControl& control) {
    QObject::connect(&control, &Control::TimerControl::ticked, &control,
                     [&tray, &control]() { tray.setTrayIconProgress(control.progress()); });
}

} // namespace Tray
