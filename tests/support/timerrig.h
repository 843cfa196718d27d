#pragma once

#include <QString>

#include "Common/systemenvironment.h"
#include "Control/timercontrol.h"
#include "Models/breakcycle.h"
#include "Models/settingsmodel.h"
#include "Models/taskmodel.h"
#include "fakeclock.h"
#include "recordingnotificationservice.h"
#include "temporarydataroot.h"

namespace TestSupport {

// The timer with its control on a fresh data root and a clock the test moves.
struct TimerRig {
    TimerRig()
        : env({"kestrova"}),
          settings(env),
          taskModel(env, notifications, settings, clock),
          control(taskModel, clock),
          breaks(env, taskModel, settings, notifications, clock) {
        env.ensureSystemDirectoryExists();
        settings.load();
        taskModel.initialize();
        breaks.initialize();
        control.setBreakCycle(&breaks);
    }

    // Brings the timer to "idle", "running" (a 600 s task named `description`), "paused" (the same,
    // held) or "stopped" (the same, stopped again); "offered" is "stopped" with the short break
    // offered, "break" that break running. False if a step was refused.
    bool bringTo(const QString& state, const QString& description) {
        if (state == QLatin1String("idle")) {
            return true;
        }
        if (state == QLatin1String("offered") || state == QLatin1String("break")) {
            return bringTo(QStringLiteral("stopped"), description) &&
                   (state == QLatin1String("offered") || control.startBreak().ok());
        }
        if (!control.start(600, description).ok()) {
            return false;
        }
        if (state == QLatin1String("paused")) {
            return control.pause().ok();
        }
        if (state == QLatin1String("stopped")) {
            return control.stop().ok();
        }
        return state == QLatin1String("running");
    }

    TemporaryDataRoot data;
    Common::SystemEnvironment env;
    RecordingNotificationService notifications;
    FakeClock clock;
    Models::SettingsModel settings;
    Models::TaskModel taskModel;
    Control::TimerControl control;
    Models::BreakCycle breaks;
};

} // namespace TestSupport
