#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Platform {

// What the session offers a windowing platform, read before the application object exists.
struct PlatformSession {
    QByteArray requested; // QT_QPA_PLATFORM as the user set it
    bool hasWaylandSocket = false;
    bool hasX11Display = false;
    bool isGnome = false; // XDG_CURRENT_DESKTOP names GNOME

    static PlatformSession current();
};

// The Qt platform plugins to try, decided before QApplication: Qt aborts when none loads, so a session
// without a usable one gets a message and an exit status instead.
struct PlatformChoice {
    enum class Problem { None, RequestedUnavailable, NoDisplay };

    QByteArray platforms; // for QT_QPA_PLATFORM; empty: leave it as it is
    QString note;         // why, for the log
    Problem problem = Problem::None;
};

// Plugin keys ("xcb", "wayland", ...) available to this process, read from the plugins' metadata
// without loading them.
QStringList availablePlatformPlugins();

PlatformChoice choosePlatform(const PlatformSession& session, const QStringList& available);

// The one line a user reads when the choice found nothing; translated where a translator is installed.
QString describeProblem(const PlatformChoice& choice, const PlatformSession& session);

// Chooses for this session before the application object exists and sets QT_QPA_PLATFORM to match.
// Where nothing can serve, tells the user why on stderr, in their language, and returns the choice
// with its problem.
PlatformChoice applyPlatformChoice(int& argc, char** argv);

} // namespace Platform
