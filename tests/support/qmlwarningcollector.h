#pragma once

#include <QMutex>
#include <QStringList>
#include <QtGlobal>
#include <atomic>

namespace TestSupport {

// Collects the warnings that come from QML files while it exists; every message is passed on to the
// handler that was installed before.
class QmlWarningCollector {
public:
    QmlWarningCollector();
    ~QmlWarningCollector();

    void add(const QString& message);
    QStringList warnings() const;

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message);

    static std::atomic<QmlWarningCollector*> s_instance;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_warnings;
};

} // namespace TestSupport
