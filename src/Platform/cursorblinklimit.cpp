/*
 * Sets the application-wide cursor flash time to zero when a single-shot timer runs out, and puts
 * the saved value back on the next input event or on destruction. It needs a running
 * QGuiApplication.
 */
#include "Platform/cursorblinklimit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

namespace Platform {

CursorBlinkLimit::CursorBlinkLimit(int idleMillis, QObject* parent)
    : QObject(parent), m_flashTime(QGuiApplication::styleHints()->cursorFlashTime()) {
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleMillis);
    connect(&m_idle, &QTimer::timeout, this, [] { QGuiApplication::styleHints()->setCursorFlashTime(0); });
    // Installed on the application object, the filter sees input for every window, not just one
    // widget.
    qApp->installEventFilter(this);
    m_idle.start();
}

CursorBlinkLimit::~CursorBlinkLimit() {
    QGuiApplication::styleHints()->setCursorFlashTime(m_flashTime);
}

bool CursorBlinkLimit::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::FocusIn:
    case QEvent::InputMethod:
        restart();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void CursorBlinkLimit::restart() {
    // Checked first because this runs at every key press, while the style hint needs setting only
    // after a pause.
    if (QGuiApplication::styleHints()->cursorFlashTime() != m_flashTime) {
        QGuiApplication::styleHints()->setCursorFlashTime(m_flashTime);
    }
    m_idle.start();
}

} // namespace Platform
