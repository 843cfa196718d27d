/*
 * Hooks into Qt's global message handler for the lifetime of one object. The handler is a plain
 * function, so it reaches the object through g_active, stores the text under the mutex and then
 * calls the handler that was there before.
 */
#include "logcapture.h"

#include <QMutexLocker>

namespace TestSupport {

namespace {
LogCapture* g_active = nullptr;
}

LogCapture::LogCapture() {
    g_active = this;
    m_previous = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(m_previous);
    g_active = nullptr;
}

QStringList LogCapture::messages() const {
    QMutexLocker lock(&m_mutex);
    return m_messages;
}

bool LogCapture::contains(const QString& fragment) const {
    return count(fragment) > 0;
}

// Counts messages, not occurrences: a message holding the fragment twice adds one.
int LogCapture::count(const QString& fragment) const {
    QMutexLocker lock(&m_mutex);
    int n = 0;
    for (const QString& m : m_messages) {
        if (m.contains(fragment)) {
            ++n;
        }
    }
    return n;
}

void LogCapture::clear() {
    QMutexLocker lock(&m_mutex);
    m_messages.clear();
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    LogCapture* self = g_active;
    if (self != nullptr) {
        {
            // The inner scope releases the mutex before the message is passed on.
            QMutexLocker lock(&self->m_mutex);
            self->m_messages.append(message);
        }
        if (self->m_previous != nullptr) {
            self->m_previous(type, context, message);
        }
    }
}

} // namespace TestSupport
