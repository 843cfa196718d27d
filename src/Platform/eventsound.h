#pragma once

#include <QString>

struct ca_context;

namespace Models {
class SettingsModel;
}

namespace Platform {

// Plays event sounds of the freedesktop sound theme through libcanberra, the way desktops do.
// Without a sound server the first failure is logged once and later calls stay quiet.
class EventSound {
public:
    EventSound();
    ~EventSound();

    EventSound(const EventSound&) = delete;
    EventSound& operator=(const EventSound&) = delete;

    // `eventId` is a name of the sound theme, such as "alarm-clock-elapsed". False if it cannot play.
    bool play(const char* eventId, const QString& description);
    // The sound of "Time is up!", when the user wants sounds.
    void playAlarm(const Models::SettingsModel& settings);

private:
    ca_context* m_context = nullptr;
    bool m_failed = false;
    int m_lastError = 0; // the failure last logged, so that a repeated one is not
};

} // namespace Platform
