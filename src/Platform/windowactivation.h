#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>

class QWindow;

namespace Platform {

class XdgActivation;

// Brings the window forward with the activation token of the user's action: a launcher's
// XDG_ACTIVATION_TOKEN or DESKTOP_STARTUP_ID, the notification server's. On Wayland the
// compositor decides through xdg_activation_v1; without a usable token the window asks with a token of
// its own, which compositors show as urgency or honour by their focus rules. On X11 a startup id
// carries the user's time stamp.
class WindowActivation : public QObject {
    Q_OBJECT
public:
    // How long a given token may take before it counts as refused (expired, foreign).
    static constexpr int TOKEN_ANSWER_MS = 1000;

    explicit WindowActivation(QObject* parent = nullptr);
    ~WindowActivation() override;

    void setWindow(QWindow* window);
    // The token for the next activate(); a later one replaces it.
    void setPendingToken(const QString& token);
    // Asks for the window to be activated with the pending token, or without one.
    void activate();
    // No user action to speak for it: only a token of our own, for the compositor to mark the window.
    void requestAttention();

private:
    bool isWayland() const;
    void activateWith(const QString& token);
    void requestOwnToken();

    QPointer<QWindow> m_window;
    QString m_pendingToken;
    QTimer m_tokenAnswer;
    std::unique_ptr<XdgActivation> m_xdgActivation;
    bool m_awaitingOwnToken = false;
};

} // namespace Platform
