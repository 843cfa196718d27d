/*
 * Runs a private headless sway and answers questions about a process's windows by asking it
 * through swaymsg. Starting it writes the config, launches sway and records the paths of its IPC
 * and display sockets; the queries, the panel and the children placed on the compositor depend on
 * those paths, so a successful start comes first. Each window query fetches a new JSON tree and
 * walks it for a pid, so an answer is a snapshot and a test waiting for a change has to ask again.
 */
#include "waylandsession.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

namespace TestSupport {

namespace {

// Adds to `count` instead of setting it, so the caller begins at zero. A node counts when it
// carries both the pid and an app_id key; a node without a pid reads as 0.
void collectViews(const QJsonObject& node, qint64 pid, int& count) {
    if (static_cast<qint64>(node.value("pid").toDouble()) == pid && node.contains("app_id")) {
        ++count;
    }
    // sway lists floating windows apart from tiled ones. The config floats every window, so a walk
    // over "nodes" alone would miss them.
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue& child : node.value(children).toArray()) {
            collectViews(child.toObject(), pid, count);
        }
    }
}

// Depth first, and the first match ends the search: a pid with two windows yields the one sway
// lists first. An empty object means no match, which cannot be confused with a match because that
// has at least two keys.
QJsonObject findView(const QJsonObject& node, qint64 pid) {
    if (static_cast<qint64>(node.value("pid").toDouble()) == pid && node.contains("app_id")) {
        return node;
    }
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue& child : node.value(children).toArray()) {
            const QJsonObject found = findView(child.toObject(), pid);
            if (!found.isEmpty()) {
                return found;
            }
        }
    }
    return {};
}

bool writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

// The processes are ended here, before the members are destroyed, so the temporary directory is
// removed after its users are gone. The panel goes first, as it is a client of sway.
WaylandSession::~WaylandSession() {
    stopPanel();
    if (m_sway.state() != QProcess::NotRunning) {
        m_sway.terminate();
        if (!m_sway.waitForFinished(5000)) {
            m_sway.kill();
            m_sway.waitForFinished();
        }
    }
}

QString WaylandSession::missingReason() {
    for (const char* program : {"sway", "swaymsg"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty()) {
            return QStringLiteral("%1 is not installed (scripts/setup.sh installs it)").arg(program);
        }
    }
    // start() puts setpriv in front of sway when the test runs as root, so it is a requirement in
    // that case alone.
    if (geteuid() == 0 && QStandardPaths::findExecutable("setpriv").isEmpty()) {
        return QStringLiteral("setpriv is needed to run sway as another account than root");
    }
    return QString();
}

bool WaylandSession::start(Activation activation) {
    if (!m_directory.isValid()) {
        return false;
    }
    const QString root = m_directory.path();
    const QString runtime = root + "/runtime";
    const QString home = root + "/home";
    QDir().mkpath(runtime);
    QDir().mkpath(home);
    // sway runs `true` in place of a bar program, which exits at once. The bar with the id "tray"
    // stays configured, and startPanel() later runs a real swaybar for that id.
    const QByteArray config = "output HEADLESS-1 resolution 1280x800\n"
                              "for_window [shell=\".*\"] floating enable\n"
                              "focus_on_window_activation " +
                              QByteArray(activation == Activation::Focus ? "focus" : "urgent") +
                              "\n"
                              // Without borders the content area is the size the program asked for.
                              "default_border none\n"
                              "default_floating_border none\n"
                              "swaynag_command -\n"
                              "xwayland disable\n"
                              // The bar exists from the start; its panel only when a test starts it.
                              "bar {\n"
                              "    id tray\n"
                              "    swaybar_command true\n"
                              "    position top\n"
                              "    tray_output *\n"
                              "}\n";
    if (!writeText(root + "/sway.conf", config)) {
        return false;
    }

    // Built from nothing instead of the test's own environment, so a desktop the test was started
    // from cannot leak in through variables such as WAYLAND_DISPLAY or SWAYSOCK.
    QProcessEnvironment environment;
    environment.insert("PATH", qEnvironmentVariable("PATH"));
    environment.insert("HOME", home);
    environment.insert("XDG_RUNTIME_DIR", runtime);
    environment.insert("WLR_BACKENDS", "headless");
    environment.insert("WLR_HEADLESS_OUTPUTS", "1");
    environment.insert("WLR_LIBINPUT_NO_DEVICES", "1");
    environment.insert("WLR_RENDERER", "pixman");
    m_sway.setProcessEnvironment(environment);
    m_sway.setProcessChannelMode(QProcess::MergedChannels);
    m_sway.setStandardOutputFile(root + "/sway.log");

    QStringList command{"sway", "-c", root + "/sway.conf"};
    if (geteuid() == 0) {
        const passwd* account = getpwnam("nobody");
        if (account == nullptr) {
            return false;
        }
        // sway creates its sockets in the runtime directory, so the account has to own it. The
        // config stays with root and is merely made readable below.
        for (const QString& path : {runtime, home}) {
            if (chown(QFile::encodeName(path).constData(), account->pw_uid, account->pw_gid) != 0) {
                return false;
            }
        }
        // The account passes through to its folders; root reaches them regardless of their modes.
        QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ExeGroup | QFileDevice::ExeOther);
        QFile::setPermissions(root + "/sway.conf", QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                       QFileDevice::ReadGroup | QFileDevice::ReadOther);
        // setpriv replaces itself with sway, so m_sway still refers to the compositor and
        // terminate() reaches it.
        command = QStringList{"setpriv", QStringLiteral("--reuid=%1").arg(account->pw_uid),
                              QStringLiteral("--regid=%1").arg(account->pw_gid), "--clear-groups"} +
                  command;
    }
    m_sway.start(command.first(), command.mid(1));
    if (!m_sway.waitForStarted()) {
        return false;
    }

    const bool ready = QTest::qWaitFor(
        [&]() {
            // Ends the wait early when sway has died; the state check after the loop turns that
            // into a failure.
            if (m_sway.state() != QProcess::Running) {
                return true;
            }
            // QDir lists sockets under System. Regular files are left out without Files, so the
            // lock file next to the display socket does not match "wayland-*".
            const QStringList sockets = QDir(runtime).entryList({"sway-ipc.*.sock"}, QDir::System);
            const QStringList displays = QDir(runtime).entryList({"wayland-*"}, QDir::System);
            if (sockets.isEmpty() || displays.isEmpty()) {
                return false;
            }
            // Set before the probe because swaymsg() reads m_ipcSocket. A socket file can exist
            // before sway answers on it, so an answered request decides.
            m_ipcSocket = runtime + "/" + sockets.first();
            m_display = runtime + "/" + displays.first();
            bool ok = false;
            swaymsg({"-t", "get_outputs"}, &ok);
            return ok;
        },
        20000);
    return ready && m_sway.state() == QProcess::Running;
}

// With DISPLAY and QT_QPA_PLATFORM gone, an inherited platform such as "offscreen" cannot keep a
// Qt program's window off this compositor. Call it after start(), which sets m_display.
void WaylandSession::addTo(QProcessEnvironment& environment) const {
    environment.insert("WAYLAND_DISPLAY", m_display);
    environment.remove("DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
}

// Blocks for up to 10 s. The output is returned even on failure, so callers look at `ok` before
// trusting the JSON that -r asks for.
QString WaylandSession::swaymsg(const QStringList& arguments, bool* ok) const {
    QProcess process;
    process.start("swaymsg", QStringList{"-s", m_ipcSocket, "-r"} + arguments);
    const bool finished = process.waitForFinished(10000);
    if (ok != nullptr) {
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A failed query gives the same default Window as a pid without one: found is false and the sizes
// are 0.
WaylandSession::Window WaylandSession::window(qint64 pid) const {
    bool ok = false;
    const QJsonObject tree = QJsonDocument::fromJson(swaymsg({"-t", "get_tree"}, &ok).toUtf8()).object();
    Window window;
    const QJsonObject view = ok ? findView(tree, pid) : QJsonObject();
    if (view.isEmpty()) {
        return window;
    }
    window.found = true;
    window.focused = view.value("focused").toBool();
    window.urgent = view.value("urgent").toBool();
    const QJsonObject rect = view.value("window_rect").toObject();
    window.width = rect.value("width").toInt();
    window.height = rect.value("height").toInt();
    window.appId = view.value("app_id").toString();
    return window;
}

// Also 0 when the query fails, so a count of 0 alone does not prove that the windows are gone.
int WaylandSession::windowCount(qint64 pid) const {
    bool ok = false;
    const QJsonObject tree = QJsonDocument::fromJson(swaymsg({"-t", "get_tree"}, &ok).toUtf8()).object();
    int count = 0;
    if (ok) {
        collectViews(tree, pid, count);
    }
    return count;
}

// The command goes to swaymsg as one argument, so its spaces and brackets need no quoting. sway
// answers with an array of results, of which the first is read: for "a; b" that is the result of
// "a".
bool WaylandSession::command(const QString& swayCommand) const {
    bool ok = false;
    const QJsonArray results = QJsonDocument::fromJson(swaymsg({swayCommand}, &ok).toUtf8()).array();
    return ok && !results.isEmpty() && results.first().toObject().value("success").toBool();
}

bool WaylandSession::startPanel(const QString& busAddress) {
    QProcessEnvironment environment;
    environment.insert("PATH", qEnvironmentVariable("PATH"));
    environment.insert("HOME", m_directory.path() + "/home");
    environment.insert("XDG_RUNTIME_DIR", m_directory.path() + "/runtime");
    environment.insert("WAYLAND_DISPLAY", m_display);
    environment.insert("DBUS_SESSION_BUS_ADDRESS", busAddress);
    m_panel.setProcessEnvironment(environment);
    m_panel.setProcessChannelMode(QProcess::MergedChannels);
    // Appends, so the output of an earlier panel survives a stop and a new start.
    m_panel.setStandardOutputFile(m_directory.path() + "/swaybar.log", QIODevice::Append);
    m_panel.start("swaybar", {"-b", "tray", "-s", m_ipcSocket});
    return m_panel.waitForStarted();
}

// Does nothing when no panel runs, which lets the destructor call it unconditionally.
void WaylandSession::stopPanel() {
    if (m_panel.state() != QProcess::NotRunning) {
        m_panel.terminate();
        if (!m_panel.waitForFinished(5000)) {
            m_panel.kill();
            m_panel.waitForFinished();
        }
    }
}

// Covers sway alone, since the panel writes to swaybar.log. Empty when the file cannot be opened,
// as before start().
QString WaylandSession::log() const {
    QFile file(m_directory.path() + "/sway.log");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace TestSupport
