#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QTimer>
#include <memory>

#include "Models/presencerules.h"

namespace Common {
class IClock;
}
namespace Models {
class SettingsModel;
class TaskModel;
} // namespace Models
namespace Services {
class INotificationService;
}
namespace Control {
class TimerControl;
}

namespace Platform {

class IdlePresence;
class LogindPresence;
class ScreenSaverPresence;

// Pauses and resumes the timer as the user leaves and comes back: feeds the lock, sleep and idle
// events of the desktop to the presence rules and carries out what they decide.
class PresenceWatch : public QObject {
    Q_OBJECT
public:
    PresenceWatch(Models::TaskModel& taskModel, Control::TimerControl& control, Models::SettingsModel& settings,
                  Services::INotificationService& notifications, Common::IClock& clock, QObject* parent = nullptr);
    ~PresenceWatch() override;

    // Follows logind on `systemBus`, the screensaver on `sessionBus` where logind knows no session, and
    // the user's input where the display server tells it.
    void start(const QDBusConnection& systemBus, const QDBusConnection& sessionBus);
    // The wiring tells whether a break is running rather than a task.
    void setBreakRunning(bool running);

    // The events, as the sources report them.
    void setLocked(bool locked);
    void setSleeping(bool sleeping);
    void setIdle(qint64 sinceSteadyMillis);
    void setBack();

    const Models::PresenceRules& rules() const { return m_rules; }

signals:
    // A short message for the user ("Paused for 47 min while you were away").
    void messageShown(const QString& message);
    // The machine wakes up; sent before anything acts on the wake.
    void waking();

private:
    void apply(const Models::PresenceRules::Decision& decision);
    void answer(bool keep);
    void updateLock();
    void syncPhase();

    Models::TaskModel& m_taskModel;
    Control::TimerControl& m_control;
    Models::SettingsModel& m_settings;
    Services::INotificationService& m_notifications;
    Common::IClock& m_clock;
    Models::PresenceRules m_rules;
    std::unique_ptr<LogindPresence> m_logind;
    std::unique_ptr<ScreenSaverPresence> m_screenSaver;
    std::unique_ptr<IdlePresence> m_idle;
    QTimer m_answerTimeout;
    bool m_applying = false;
    bool m_breakRunning = false;
};

// Tells `watch` whether a break or a task runs, now and whenever the timer's phase changes.
void followPhase(PresenceWatch& watch, const Models::TaskModel& taskModel);

} // namespace Platform
