#pragma once

#include <QMetaType>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include "virtualdisplay.h"
#include "waylandsession.h"

namespace TestSupport {

// A desktop of the test's own for the program under test: headless sway, or Xvfb with openbox. Both
// answer the same questions about a window, so one table of cases runs on both.
class TestDesktop {
public:
    enum class Kind { Wayland, X11 };
    // What sway does with an activation request; openbox follows its own rules.
    using Activation = WaylandSession::Activation;

    struct Window {
        bool found = false;
        bool focused = false;
        bool urgent = false; // sway's urgency, or on X11 the urgency hint or "demands attention"
    };

    explicit TestDesktop(Kind kind);
    ~TestDesktop();

    // Empty when the desktop's programs are installed, else why the test cannot run.
    static QString missingReason(Kind kind);

    bool start(Activation activation = Activation::Focus);
    // Puts a child on this desktop, with the platform plugin for it.
    void addTo(QProcessEnvironment& environment) const;
    Kind kind() const { return m_kind; }
    // The compositor itself, for what only sway answers (sizes, its commands).
    const WaylandSession& wayland() const { return m_wayland; }

    // The program's main window.
    Window window(qint64 pid) const;
    // The program's windows on screen: the main window, and a menu shown as a window of its own.
    int windowCount(qint64 pid) const;
    bool focus(qint64 pid) const;
    // Asks the window manager to close the program's main window, as its close button does.
    bool close(qint64 pid) const;

    // A tray panel: swaybar (StatusNotifierItem, on the bus at `busAddress`) on sway, trayer
    // (XEmbed) on X11. The panel may take a moment to take over the tray.
    bool startPanel(const QString& busAddress);
    void stopPanel();

    // What the desktop's programs said, for failure messages.
    QString log() const;

private:
    QString x11(const QString& program, const QStringList& arguments, bool* ok = nullptr) const;
    QStringList x11Windows(qint64 pid) const;

    Kind m_kind;
    WaylandSession m_wayland;
    VirtualDisplay m_display;
    QTemporaryDir m_home;
    QProcess m_windowManager;
    QProcess m_panel;
};

} // namespace TestSupport

Q_DECLARE_METATYPE(TestSupport::TestDesktop::Kind)

// Skips the test function where the desktop's programs are missing.
#define SKIP_WITHOUT(kind)                                                                                             \
    do {                                                                                                               \
        const QString missing = TestSupport::TestDesktop::missingReason(kind);                                         \
        if (!missing.isEmpty()) {                                                                                      \
            QSKIP(qPrintable(missing));                                                                                \
        }                                                                                                              \
    } while (false)
