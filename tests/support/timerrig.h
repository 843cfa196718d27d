#pragma once

#include <QString>

#include "Common/systemenvironment.h"
#include "Control/timercontrol.h"
#include "Models/settingsmodel.h"
#include "Models/taskmodel.h"
#include "fakeclock.h"
#include "recordingnotificationservice.h"
#include "temporarydataroot.h"

namespace TestSupport {

// The timer with its control on a fresh data root and a clock the test moves.
struct TimerRig {
    TimerRig()
        : env({"kestrova"}), settings(env), taskModel(env, notifications, settings, clock), control(taskModel, clock) {
        env.ensureSystemDirectoryExists();
        settings.load();
        taskModel.initialize();
    }

    // Brings the timer to "idle", "running" (a 600 s task named `description`), "paused" (the same,
    // held) or "stopped" (the same, stopped again); false if a step was refused.
    bool bringTo(const QString& state, const QString& description) {
        if (state == QLatin1String("idle")) {
            return true;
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
};

} // namespace TestSupport
