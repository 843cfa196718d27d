#include "qmlwarningcollector.h"

#include <QMutexLocker>

namespace TestSupport {

QmlWarningCollector* QmlWarningCollector::s_instance = nullptr;

QmlWarningCollector::QmlWarningCollector() {
    s_instance = this;
    m_previous = qInstallMessageHandler(&QmlWarningCollector::handler);
}

QmlWarningCollector::~QmlWarningCollector() {
    qInstallMessageHandler(m_previous);
    s_instance = nullptr;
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
    const bool fromQml = file.startsWith(QLatin1String("qrc:/")) || message.contains(QLatin1String("qrc:/"));
    const bool isWarning = type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg;
    if (s_instance != nullptr && isWarning && fromQml) {
        s_instance->add(message);
    }
    if (s_instance != nullptr && s_instance->m_previous != nullptr) {
        s_instance->m_previous(type, context, message);
    }
}

} // namespace TestSupport
