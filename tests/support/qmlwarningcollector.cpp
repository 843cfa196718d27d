/*
 * Filters Qt's message stream for trouble in QML. The static handler finds the collector through
 * an atomic pointer, adds matching messages under a mutex and forwards the rest along with them to
 * the previous handler.
 */
#include "qmlwarningcollector.h"

#include <QMutexLocker>

namespace TestSupport {

std::atomic<QmlWarningCollector*> QmlWarningCollector::s_instance{nullptr};

// The handler also runs on worker threads: the instance is published only once it is complete.
QmlWarningCollector::QmlWarningCollector() {
    m_previous = qInstallMessageHandler(&QmlWarningCollector::handler);
    s_instance.store(this);
}

QmlWarningCollector::~QmlWarningCollector() {
    // Withdrawn before the old handler is back, so a message arriving in between finds no instance
    // and is dropped.
    s_instance.store(nullptr);
    qInstallMessageHandler(m_previous);
}

void QmlWarningCollector::add(const QString& message) {
    QMutexLocker lock(&m_mutex);
    m_warnings.append(message);
}

QStringList QmlWarningCollector::warnings() const {
    QMutexLocker lock(&m_mutex);
    return m_warnings;
}

void QmlWarningCollector::handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QString file = QString::fromUtf8(context.file);
    // The context's file may be null, which gives an empty string here, so the message text is
    // searched for a location too.
    const bool fromQml = file.startsWith(QLatin1String("qrc:/")) || message.contains(QLatin1String("qrc:/"));
    const bool isWarning = type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg;
    QmlWarningCollector* instance = s_instance.load();
    if (instance != nullptr && isWarning && fromQml) {
        instance->add(message);
    }
    if (instance != nullptr && instance->m_previous != nullptr) {
        instance->m_previous(type, context, message);
    }
}

} // namespace TestSupport
