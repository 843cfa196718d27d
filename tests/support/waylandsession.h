#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace TestSupport {

// A Wayland compositor of the test's own: headless sway (no GPU, no input devices, one output) in a
// temporary directory, every window floating at its own size. sway refuses to run as root, so a root
// test runs it as the account "nobody"; the program under test reaches it through an absolute
// WAYLAND_DISPLAY either way.
class WaylandSession {
public:
    // What the compositor does with an activation request (sway's focus_on_window_activation).
    enum class Activation { Focus, Urgent };

    // A window as sway sees it.
    struct Window {
        bool found = false;
        bool focused = false;
        bool urgent = false;
        int width = 0; // the content area
        int height = 0;
        QString appId;
    };

    ~WaylandSession();

    // Empty when sway is installed, else why the test cannot run.
    static QString missingReason();

    bool start(Activation activation = Activation::Focus);
    // Absolute path of the compositor's socket, for WAYLAND_DISPLAY.
    QString display() const { return m_display; }
    // Puts a child on this compositor: WAYLAND_DISPLAY set, DISPLAY and QT_QPA_PLATFORM removed.
    void addTo(QProcessEnvironment& environment) const;

    Window window(qint64 pid) const;
    // The program's windows; a menu without a seat to grab opens as a window of its own.
    int windowCount(qint64 pid) const;
    // Runs a sway command ("[pid=42] focus"); true when sway reports success.
    bool command(const QString& swayCommand) const;
    // sway's log so far, for failure messages.
    QString log() const;

    // A panel with a StatusNotifierItem tray (swaybar), on the session bus at `busAddress`; it
    // registers the watcher and its host there. True once swaybar runs; stopPanel() ends it.
    bool startPanel(const QString& busAddress);
    void stopPanel();

private:
    QString swaymsg(const QStringList& arguments, bool* ok = nullptr) const;

    QTemporaryDir m_directory;
    QProcess m_sway;
    QProcess m_panel;
    QString m_display;
    QString m_ipcSocket;
};

} // namespace TestSupport
