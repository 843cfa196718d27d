#pragma once

#include <QMutex>
#include <QStringList>
#include <QtGlobal>

namespace TestSupport {

// Collects the messages logged while it exists (message text only), and passes them on.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    QStringList messages() const;
    bool contains(const QString& fragment) const;
    int count(const QString& fragment) const;
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QtMessageHandler m_previous;
    mutable QMutex m_mutex;
    QStringList m_messages;
};

} // namespace TestSupport
