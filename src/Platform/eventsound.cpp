/*
 * Opens a libcanberra context at the first sound and reuses it until destruction. A failure to set
 * it up is final for this object, whereas a failed play leaves later calls free to try again.
 */
#include "Platform/eventsound.h"

#include <QDebug>
#include <QObject>
#include <canberra.h>

#include "Common/constants.h"
#include "Models/settingsmodel.h"

namespace Platform {

EventSound::EventSound() = default;

EventSound::~EventSound() {
    if (m_context != nullptr) {
        ca_context_destroy(m_context);
    }
}

bool EventSound::play(const char* eventId, const QString& description) {
    qInfo() << "Playing sound" << eventId;
    if (m_failed) {
        return false;
    }
    if (m_context == nullptr) {
        int result = ca_context_create(&m_context);
        if (result == CA_SUCCESS) {
            ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, Constants::APPLICATION_NAME, nullptr);
            result = ca_context_open(m_context);
        }
        // If opening failed, m_context is already set, so m_failed has to be tested before it
        // above; the destructor still frees the context.
        if (result != CA_SUCCESS) {
            // Most often there is no sound server; say so once rather than at every task.
            qWarning() << "No sound:" << ca_strerror(result);
            m_failed = true;
            return false;
        }
    }
    const int result = ca_context_play(m_context, 0, CA_PROP_EVENT_ID, eventId, CA_PROP_EVENT_DESCRIPTION,
                                       description.toUtf8().constData(), nullptr);
    if (result != CA_SUCCESS) {
        // Only a change of error is logged. A success resets m_lastError, so the same error is
        // reported again if it returns later.
        if (result != m_lastError) {
            qWarning() << "No sound:" << ca_strerror(result);
        }
        m_lastError = result;
        return false;
    }
    m_lastError = CA_SUCCESS;
    return true;
}

void EventSound::playAlarm(const Models::SettingsModel& settings) {
    if (settings.getPlaySound()) {
        play("alarm-clock-elapsed", QObject::tr("Time is up!"));
    }
}

} // namespace Platform
