#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

class QWindow;

namespace Models {
class SettingsModel;
}

namespace Control {
class TimerControl;
}

namespace Platform {

// Sends the timer's progress and the urgency at the end of a task to docks and task managers that
// follow com.canonical.Unity.LauncherEntry (KDE Plasma, Dash to Dock, Plank).
class LauncherEntry : public QObject {
    Q_OBJECT
public:
    static constexpr const char* OBJECT_PATH = "/org/kestrova/Kestrova/LauncherEntry";

    // `applicationId` names the desktop entry: "application://<id>.desktop".
    LauncherEntry(const QDBusConnection& bus, const QString& applicationId, QObject* parent = nullptr);

    // Whether anything is shown at all (the "Show taskbar progress" setting).
    void setEnabled(bool enabled);
    // A task runs (or is held): its elapsed share from 0 to 1 is shown.
    void setProgress(double elapsedFraction);
    void hideProgress();
    void setUrgent(bool urgent);
    // The user has seen the call once the window is active.
    void followWindow(QWindow* window);

    // The properties of the last Update sent.
    const QVariantMap& lastSent() const { return m_lastSent; }

private:
    void send();

    QDBusConnection m_bus;
    QString m_uri;
    bool m_enabled = true;
    bool m_progressVisible = false;
    bool m_urgent = false;
    double m_progress = 0;
    QVariantMap m_lastSent;
};

// Shows the timer's progress on the entry while a task runs, as far as the taskbar setting allows.
void followTimer(LauncherEntry& entry, Control::TimerControl& control, Models::SettingsModel& settings);

} // namespace Platform
