/*
 * Asks the windowing system to bring one window forward. On X11 the pending token becomes the
 * startup id; on Wayland it is sent with the window's surface, and a timer falls back to a token
 * requested from the compositor when the window stays inactive. An own token comes back
 * asynchronously and goes through the same activateWith().
 */
#include "Platform/windowactivation.h"

#include <KStartupInfo>
#include <QDebug>
#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include "Platform/xdgactivation.h"

namespace Platform {

namespace {

struct ::wl_surface* surfaceOf(QWindow* window) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    // The handle is null until the platform window is created, and there is no surface to name
    // before that.
    if (window == nullptr || native == nullptr || window->handle() == nullptr) {
        return nullptr;
    }
    return static_cast<struct ::wl_surface*>(native->nativeResourceForWindow("surface", window));
}

} // namespace

WindowActivation::WindowActivation(QObject* parent) : QObject(parent) {
    m_tokenAnswer.setSingleShot(true);
    m_tokenAnswer.setInterval(TOKEN_ANSWER_MS);
    // The fallback goes through activateWith() directly and does not restart this timer, so a
    // refused own token causes no endless retries.
    connect(&m_tokenAnswer, &QTimer::timeout, this, [this]() {
        if (m_window != nullptr && !m_window->isActive()) {
            qInfo() << "Activation token not honoured; asking without it";
            requestOwnToken();
        }
    });
    if (isWayland()) {
        m_xdgActivation = std::make_unique<XdgActivation>();
    }
}

WindowActivation::~WindowActivation() = default;

bool WindowActivation::isWayland() const {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void WindowActivation::setWindow(QWindow* window) {
    m_window = window;
}

void WindowActivation::setPendingToken(const QString& token) {
    m_pendingToken = token;
}

void WindowActivation::activate() {
    // Taken and cleared before any early return, so a token serves one attempt at most and is
    // dropped even when no window is set.
    const QString token = m_pendingToken;
    m_pendingToken.clear();
    if (m_window == nullptr) {
        return;
    }
    if (!isWayland()) {
        if (!token.isEmpty() && QGuiApplication::platformName() == QLatin1String("xcb")) {
            // Carries the launcher's time stamp, which focus stealing prevention weighs.
            KStartupInfo::setNewStartupId(m_window, token.toUtf8());
        }
        return;
    }
    if (token.isEmpty()) {
        requestOwnToken();
        return;
    }
    activateWith(token);
    // The compositor does not say when it refuses a token; a window still inactive after a while tells.
    m_tokenAnswer.start();
}

void WindowActivation::requestAttention() {
    if (m_window != nullptr && isWayland()) {
        requestOwnToken();
    }
}

void WindowActivation::activateWith(const QString& token) {
    struct ::wl_surface* surface = surfaceOf(m_window);
    if (surface == nullptr || m_xdgActivation == nullptr || !m_xdgActivation->isActive()) {
        qWarning() << "The compositor offers no window activation";
        return;
    }
    m_xdgActivation->activate(token, surface);
    qInfo() << "Activation requested";
}

void WindowActivation::requestOwnToken() {
    struct ::wl_surface* surface = surfaceOf(m_window);
    // One request at a time: calls made while an answer is pending are covered by that answer.
    if (m_awaitingOwnToken || surface == nullptr || m_xdgActivation == nullptr || !m_xdgActivation->isActive()) {
        return;
    }
    m_awaitingOwnToken = true;
    // Without a seat and serial: no input event speaks for it, so the compositor may mark the window
    // instead of focusing it.
    auto* request = new XdgActivationToken(m_xdgActivation->get_activation_token());
    request->set_surface(surface);
    request->set_app_id(QGuiApplication::desktopFileName());
    // The window may have gone by the time the answer arrives, hence the second check. The request
    // is deleted later because this runs inside its own event handler.
    connect(request, &XdgActivationToken::done, this, [this, request](const QString& token) {
        m_awaitingOwnToken = false;
        request->deleteLater();
        if (m_window != nullptr) {
            activateWith(token);
        }
    });
    // Surface and app id must be set before the commit, which is what makes the compositor answer
    // with done.
    request->commit();
}

} // namespace Platform
