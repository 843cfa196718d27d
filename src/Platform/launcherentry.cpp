/*
 * Turns a task's progress and its call for attention into D-Bus Update signals for docks. The
 * setters change a shared state of fraction, visibility and urgency, and send() puts all three
 * into one map, so a receiver gets the whole state with each signal. followTimer() drives the
 * setters from the timer's signals and the taskbar setting.
 */
#include "Platform/launcherentry.h"

#include <QDBusMessage>
#include <QWindow>
#include <QtMath>

#include "Control/timercontrol.h"
#include "Models/settingsmodel.h"

namespace Platform {

namespace {
// Docks draw a bar a few dozen pixels wide; finer steps would only add traffic.
constexpr double PROGRESS_STEP = 0.005;
} // namespace

LauncherEntry::LauncherEntry(const QDBusConnection& bus, const QString& applicationId, QObject* parent)
    : QObject(parent), m_bus(bus), m_uri(QStringLiteral("application://%1.desktop").arg(applicationId)) {}

void LauncherEntry::setEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    if (!enabled) {
        // Take down what is shown before falling silent.
        m_enabled = true;
        // Read before the flags are cleared, so the closing Update goes out only if something was
        // shown.
        const bool wasVisible = m_progressVisible || m_urgent;
        m_progressVisible = false;
        m_urgent = false;
        if (wasVisible) {
            send();
        }
    }
    // Comes after the closing send(), which would return early on a disabled entry.
    m_enabled = enabled;
}

void LauncherEntry::setProgress(double elapsedFraction) {
    const double progress = qBound(0.0, elapsedFraction, 1.0);
    // Compared with the last accepted value, so small steps add up: after 0.500, 0.503 is dropped
    // and 0.506 is sent. A hidden bar is sent whatever the value.
    if (m_progressVisible && qAbs(progress - m_progress) < PROGRESS_STEP) {
        return;
    }
    m_progressVisible = true;
    m_progress = progress;
    send();
}

void LauncherEntry::hideProgress() {
    if (!m_progressVisible) {
        return;
    }
    m_progressVisible = false;
    send();
}

void LauncherEntry::setUrgent(bool urgent) {
    if (m_urgent == urgent) {
        return;
    }
    m_urgent = urgent;
    send();
}

void LauncherEntry::send() {
    if (!m_enabled) {
        return;
    }
    // Filled before the connection is checked, so lastSent() also holds the state when there is no
    // bus.
    m_lastSent = {
        {QStringLiteral("progress"), m_progress},
        {QStringLiteral("progress-visible"), m_progressVisible},
        {QStringLiteral("urgent"), m_urgent},
    };
    if (!m_bus.isConnected()) {
        return;
    }
    QDBusMessage signal =
        QDBusMessage::createSignal(QString::fromLatin1(OBJECT_PATH),
                                   QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
    signal << m_uri << m_lastSent;
    m_bus.send(signal);
}

void LauncherEntry::followWindow(QWindow* window) {
    if (window == nullptr) {
        return;
    }
    connect(window, &QWindow::activeChanged, this, [this, window]() {
        if (window->isActive()) {
            setUrgent(false);
        }
    });
}

void followTimer(LauncherEntry& entry, Control::TimerControl& control, Models::SettingsModel& settings) {
    entry.setEnabled(settings.getShowTaskBarProgress());
    const auto update = [&entry, &control]() {
        // A duration of 0 must not reach the division below.
        if (control.state() == QLatin1String("idle") || control.durationSeconds() <= 0) {
            entry.hideProgress();
            return;
        }
        // With 1500 s planned and 375 s left, 1 - 0.25 shows 0.75. The cast makes it a
        // floating-point division.
        entry.setProgress(1.0 - static_cast<double>(control.remainingSeconds()) / control.durationSeconds());
    };
    QObject::connect(&control, &Control::TimerControl::changed, &entry, [&entry, &control, update]() {
        update();
        // A new task answers the call of the last one.
        if (control.state() == QLatin1String("running")) {
            entry.setUrgent(false);
        }
    });
    QObject::connect(&control, &Control::TimerControl::ticked, &entry, update);
    QObject::connect(&settings, &Models::SettingsModel::showTaskBarProgressChanged, &entry,
                     [&entry, update](bool enabled) {
                         entry.setEnabled(enabled);
                         // Changes made while disabled were not sent, so the current progress is
                         // worked out afresh.
                         if (enabled) {
                             update();
                         }
                     });
}

} // namespace Platform
