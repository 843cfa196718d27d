#include "Platform/windowactivation.h"

#include <KStartupInfo>
#include <KWindowSystem>
#include <QDebug>
#include <QGuiApplication>
#include <QWindow>

namespace Platform {

WindowActivation::WindowActivation(QObject* parent) : QObject(parent) {
    m_tokenAnswer.setSingleShot(true);
    m_tokenAnswer.setInterval(TOKEN_ANSWER_MS);
    connect(&m_tokenAnswer, &QTimer::timeout, this, [this]() {
        if (m_window != nullptr && !m_window->isActive()) {
            qInfo() << "Activation token not honoured; asking without it";
            requestOwnToken();
        }
    });
    if (KWindowSystem::isPlatformWayland()) {
        connect(KWindowSystem::self(), &KWindowSystem::xdgActivationTokenArrived, this,
                &WindowActivation::onTokenArrived);
    }
}

void WindowActivation::setWindow(QWindow* window) {
    m_window = window;
}

void WindowActivation::setPendingToken(const QString& token) {
    m_pendingToken = token;
}

void WindowActivation::activate() {
    const QString token = m_pendingToken;
    m_pendingToken.clear();
    if (m_window == nullptr) {
        return;
    }
    if (!KWindowSystem::isPlatformWayland()) {
        if (!token.isEmpty() && KWindowSystem::isPlatformX11()) {
            // Carries the launcher's time stamp, which focus stealing prevention weighs.
            KStartupInfo::setNewStartupId(m_window, token.toUtf8());
        }
        emit requested(token);
        return;
    }
    if (token.isEmpty()) {
        requestOwnToken();
        return;
    }
    activateWith(token);
    // The compositor does not say when it refuses a token; an inactive window after a while tells.
    m_tokenAnswer.start();
}

void WindowActivation::requestAttention() {
    if (m_window != nullptr && KWindowSystem::isPlatformWayland()) {
        requestOwnToken();
    }
}

void WindowActivation::activateWith(const QString& token) {
    KWindowSystem::setCurrentXdgActivationToken(token);
    KWindowSystem::activateWindow(m_window);
    qInfo() << "Activation requested" << (token.isEmpty() ? "without a token" : "with a token");
    emit requested(token);
}

void WindowActivation::requestOwnToken() {
    if (m_window == nullptr || m_awaitingOwnToken) {
        return;
    }
    m_awaitingOwnToken = true;
    KWindowSystem::requestXdgActivationToken(m_window, KWindowSystem::lastInputSerial(m_window),
                                             QGuiApplication::desktopFileName());
}

void WindowActivation::onTokenArrived(int serial, const QString& token) {
    Q_UNUSED(serial)
    if (!m_awaitingOwnToken) {
        return;
    }
    m_awaitingOwnToken = false;
    if (m_window != nullptr) {
        activateWith(token);
    }
}

} // namespace Platform
