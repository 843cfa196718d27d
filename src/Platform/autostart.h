#pragma once

#include <QString>

namespace Models {
class SettingsModel;
}

namespace Platform {

// Start at login through an XDG autostart entry ("<config>/autostart/<application id>.desktop") that
// starts Kestrova minimised to the tray.
class Autostart {
public:
    // `configHome` is the XDG config directory; `program` the absolute path of the executable.
    Autostart(const QString& configHome, const QString& applicationId, const QString& program);

    QString entryPath() const;
    // Writes or removes the entry; false (with a warning) if the file system refuses.
    bool apply(bool enabled) const;
    // Keeps the entry as the "Start at login" setting says: refreshed when on, so that it names this
    // program; removed only when the user turns it off, never because another data directory's
    // settings say off.
    void followSettings(Models::SettingsModel& settings) const;
    // The entry's text.
    QString entry() const;

private:
    QString m_configHome;
    QString m_applicationId;
    QString m_program;
};

} // namespace Platform
