#pragma once

namespace Services {
class INotificationService;
}

namespace Control {
class TimerControl;
}

namespace Tray {

// Empties the tray icon with the countdown: each move of the timer draws the frame for what is left.
// The service starts and ends the interval's frames itself and keeps them to the "show in tray"
// setting.
void followTimer(Services::INotificationService& tray, Control::TimerControl& control);

} // namespace Tray
