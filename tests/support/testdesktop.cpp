/*
 * Runs a desktop for a test and lets it look at and handle the program's windows by process id.
 * For Wayland, calls are handed to WaylandSession. For X11, start brings up a display and openbox,
 * and later queries run xdotool or xprop as short-lived processes and read their text output.
 * Windows are looked up afresh for each question, so no window id is kept between calls. Call
 * start first; the panel is started separately when a test needs a tray.
 */
#include "testdesktop.h"

#include <QDebug>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace TestSupport {

namespace {

// Asks politely first and kills after 5 seconds. A process that was not started is left alone, so
// callers need not check.
void stop(QProcess& process) {
    if (process.state() != QProcess::NotRunning) {
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished();
        }
    }
}

} // namespace

TestDesktop::TestDesktop(Kind kind) : m_kind(kind) {}

TestDesktop::~TestDesktop() {
    // The panel is a client on the desktop, so it goes before the window manager. On Wayland
    // m_windowManager was not started and the second call does nothing.
    stopPanel();
    stop(m_windowManager);
}

QString TestDesktop::missingReason(Kind kind) {
    if (kind == Kind::Wayland) {
        return WaylandSession::missingReason();
    }
    // Reports the first program not found; an empty result means the tests can run.
    for (const char* program : {"Xvfb", "openbox", "trayer", "xdotool", "xprop"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty()) {
            return QStringLiteral("%1 is not installed (scripts/setup.sh installs it)").arg(program);
        }
    }
    return QString();
}

bool TestDesktop::start(Activation activation) {
    if (m_kind == Kind::Wayland) {
        return m_wayland.start(activation);
    }
    if (!m_home.isValid() || !m_display.start()) {
        return false;
    }
    // Built from nothing, not from the system environment, so the user's own session settings and
    // openbox configuration under HOME stay out of the test.
    QProcessEnvironment environment;
    environment.insert("PATH", qEnvironmentVariable("PATH"));
    environment.insert("HOME", m_home.path());
    environment.insert("DISPLAY", m_display.name());
    m_windowManager.setProcessEnvironment(environment);
    m_windowManager.setProcessChannelMode(QProcess::MergedChannels);
    // Appending keeps the output of earlier attempts in the log when openbox is started again.
    m_windowManager.setStandardOutputFile(m_home.path() + "/openbox.log", QIODevice::Append);
    // openbox now and then fails to open a display that has just announced itself: try again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_windowManager.start("openbox", {"--sm-disable"});
        if (!m_windowManager.waitForStarted()) {
            return false;
        }
        // openbox has taken over once it names itself on the root window.
        const bool named = QTest::qWaitFor(
            [this]() {
                bool ok = false;
                const QString check = x11("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}, &ok);
                // An openbox that has exited ends the wait as well, so a failed attempt does not
                // cost the full 20 seconds. That is why the state is checked once more below.
                return m_windowManager.state() != QProcess::Running || (ok && check.contains("window id"));
            },
            20000);
        if (named && m_windowManager.state() == QProcess::Running) {
            return true;
        }
        m_windowManager.waitForFinished();
    }
    return false;
}

void TestDesktop::addTo(QProcessEnvironment& environment) const {
    if (m_kind == Kind::Wayland) {
        m_wayland.addTo(environment);
        return;
    }
    environment.insert("DISPLAY", m_display.name());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    // Otherwise the program could still find the Wayland session of the machine running the tests.
    environment.remove("WAYLAND_DISPLAY");
}

// Runs one tool against the test's display and blocks until it ends or 10 seconds pass. Output is
// returned even after a failure, so callers that must tell an empty answer from a failed one pass
// ok.
QString TestDesktop::x11(const QString& program, const QStringList& arguments, bool* ok) const {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", m_display.name());
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(10000);
    if (ok != nullptr) {
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList TestDesktop::x11Windows(qint64 pid) const {
    // The main window by its title (all criteria, not any); the tray icon bears it too, but is icon-sized.
    const QStringList windows =
        x11("xdotool", {"search", "--all", "--onlyvisible", "--pid", QString::number(pid), "--name", "^Kestrova$"})
            .split('\n', Qt::SkipEmptyParts);
    QString largest;
    // The starting value is a lower bound: a 48x48 tray icon has 2304 and stays below 4096, while
    // an 800x600 window has 480000 and is taken.
    int largestArea = 64 * 64;
    const QRegularExpression size(QStringLiteral("Geometry: (\\d+)x(\\d+)"));
    for (const QString& id : windows) {
        const QRegularExpressionMatch match = size.match(x11("xdotool", {"getwindowgeometry", id}));
        // A window that vanished since the search gives no match and counts as area 0.
        const int area = match.hasMatch() ? match.captured(1).toInt() * match.captured(2).toInt() : 0;
        if (area > largestArea) {
            largest = id;
            largestArea = area;
        }
    }
    // Holds one id at most; callers test for a size of 1 to know whether the main window is there.
    return largest.isEmpty() ? QStringList() : QStringList{largest};
}

TestDesktop::Window TestDesktop::window(qint64 pid) const {
    Window window;
    if (m_kind == Kind::Wayland) {
        const WaylandSession::Window view = m_wayland.window(pid);
        window.found = view.found;
        window.focused = view.focused;
        window.urgent = view.urgent;
        return window;
    }
    const QStringList windows = x11Windows(pid);
    if (windows.size() != 1) {
        return window;
    }
    window.found = true;
    bool ok = false;
    const QString active = x11("xdotool", {"getactivewindow"}, &ok).trimmed();
    // Both ids are xdotool output, so they can be compared as text. xprop prints ids in
    // hexadecimal and would not match.
    window.focused = ok && active == windows.first();
    const QString hints = x11("xprop", {"-id", windows.first(), "WM_HINTS", "_NET_WM_STATE"});
    // Urgency can show in two places: the older WM_HINTS flag or the window manager's state list.
    window.urgent = hints.contains("urgency hint") || hints.contains("_NET_WM_STATE_DEMANDS_ATTENTION");
    return window;
}

int TestDesktop::windowCount(qint64 pid) const {
    if (m_kind == Kind::Wayland) {
        return m_wayland.windowCount(pid);
    }
    // Unlike x11Windows this filters by neither title nor size, so a visible tray icon or dialog
    // counts too.
    return x11("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid)})
        .split('\n', Qt::SkipEmptyParts)
        .size();
}

bool TestDesktop::focus(qint64 pid) const {
    if (m_kind == Kind::Wayland) {
        return m_wayland.command(QStringLiteral("[pid=%1] focus").arg(pid));
    }
    const QStringList windows = x11Windows(pid);
    bool ok = false;
    if (windows.size() == 1) {
        // Success means that the request was made; the focus itself may follow later, which is why
        // close waits for it.
        x11("xdotool", {"windowactivate", windows.first()}, &ok);
    }
    return ok;
}

bool TestDesktop::close(qint64 pid) const {
    if (m_kind == Kind::Wayland) {
        return m_wayland.command(QStringLiteral("[pid=%1] kill").arg(pid));
    }
    // openbox closes the active window on Alt+F4, as a user would. Now and then the key went unheard
    // here, so it is pressed again while the window is still there.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The key press goes to whichever window is active, so the focus must have arrived before
        // it is sent.
        if (!focus(pid) || !QTest::qWaitFor([&]() { return window(pid).focused; }, 10000)) {
            qWarning() << "cannot focus" << pid << x11Windows(pid);
            return false;
        }
        bool ok = false;
        x11("xdotool", {"key", "alt+F4"}, &ok);
        // ok says only that the key was sent; the window's disappearance is what proves the close.
        if (ok && QTest::qWaitFor([&]() { return !window(pid).found; }, 5000)) {
            return true;
        }
    }
    return false;
}

bool TestDesktop::startPanel(const QString& busAddress) {
    if (m_kind == Kind::Wayland) {
        return m_wayland.startPanel(busAddress);
    }
    // The bus address matters to the Wayland panel alone; trayer finds its display through
    // DISPLAY.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", m_display.name());
    environment.insert("HOME", m_home.path());
    m_panel.setProcessEnvironment(environment);
    m_panel.setProcessChannelMode(QProcess::MergedChannels);
    m_panel.setStandardOutputFile(m_home.path() + "/trayer.log", QIODevice::Append);
    m_panel.start("trayer", {"--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "120"});
    return m_panel.waitForStarted();
}

void TestDesktop::stopPanel() {
    if (m_kind == Kind::Wayland) {
        m_wayland.stopPanel();
        return;
    }
    stop(m_panel);
}

QString TestDesktop::log() const {
    if (m_kind == Kind::Wayland) {
        return m_wayland.log();
    }
    QString text;
    for (const char* name : {"openbox.log", "trayer.log"}) {
        QFile file(m_home.path() + "/" + name);
        // trayer.log does not exist until a panel was started, so a file that cannot be opened is
        // passed over. The two logs follow each other and are not merged by time.
        if (file.open(QIODevice::ReadOnly)) {
            text += QString::fromUtf8(file.readAll());
        }
    }
    return text;
}

} // namespace TestSupport
