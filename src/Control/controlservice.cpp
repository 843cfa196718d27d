/*
 * Puts a TimerControl on the session bus and keeps listeners informed of it. The adaptor created
 * in the constructor receives the calls; publish() then registers the object and takes the name. A
 * non-empty m_serviceName marks that as done, and both change signals and the destructor's cleanup
 * depend on it. Command results come back through reply(), which sends only errors.
 */
#include "Control/controlservice.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDebug>

#include "Control/controladaptor.h"

namespace Control {

// QDBusConnection has no default constructor, so m_bus starts as a named connection that is not
// open, until publish() replaces it.
ControlService::ControlService(TimerControl& control, QObject* parent)
    : QObject(parent), m_control(control), m_bus(QStringLiteral("unpublished")) {
    // Not stored, because the adaptor becomes a child of this object and is deleted with it.
    new ControlAdaptor(this);
    connect(&m_control, &TimerControl::changed, this, &ControlService::announceProperties);
}

ControlService::~ControlService() {
    if (!m_serviceName.isEmpty() && m_bus.isConnected()) {
        m_bus.unregisterService(m_serviceName);
        m_bus.unregisterObject(QString::fromLatin1(OBJECT_PATH));
    }
}

bool ControlService::publish(const QDBusConnection& bus, const QString& serviceName) {
    m_bus = bus;
    if (!m_bus.isConnected()) {
        qWarning() << "No session bus, scripts cannot reach this instance:" << m_bus.lastError().message();
        return false;
    }
    // The object goes first, so that a client that waits for the name finds the object already
    // there.
    if (!m_bus.registerObject(QString::fromLatin1(OBJECT_PATH), this, QDBusConnection::ExportAdaptors)) {
        qWarning() << "Cannot register the control object:" << m_bus.lastError().message();
        return false;
    }
    // Not queued: a second instance never runs, so a taken name belongs to something else.
    if (!m_bus.registerService(serviceName)) {
        qWarning() << "Cannot take the bus name" << serviceName << ":" << m_bus.lastError().message();
        // Undoes the first step, so a failed publish leaves no object behind on the connection.
        m_bus.unregisterObject(QString::fromLatin1(OBJECT_PATH));
        return false;
    }
    // Set only once both steps have succeeded, which also turns on announceProperties().
    m_serviceName = serviceName;
    qInfo() << "Serving" << serviceName << "on the session bus";
    return true;
}

void ControlService::reply(const TimerControl::Result& result, const QDBusMessage& message) {
    if (result.ok()) {
        return;
    }
    qWarning() << "Refused:" << result.message;
    // Tells QtDBus not to send its automatic reply when the slot returns; the caller would
    // otherwise get a success as well as the error.
    message.setDelayedReply(true);
    const QString name = result.error == TimerControl::Result::InvalidArgument
                             ? QDBusError::errorString(QDBusError::InvalidArgs)
                             : QString::fromLatin1(WRONG_STATE_ERROR);
    m_bus.send(message.createErrorReply(name, result.message));
}

void ControlService::announceProperties() {
    if (m_serviceName.isEmpty()) {
        return;
    }
    const QVariantMap changed{
        {QStringLiteral("State"), m_control.state()},
        {QStringLiteral("Description"), m_control.description()},
        {QStringLiteral("DurationSeconds"), m_control.durationSeconds()},
        {QStringLiteral("RemainingSeconds"), m_control.remainingSeconds()},
        {QStringLiteral("EndsAt"), m_control.endsAt()},
        {QStringLiteral("PauseReason"), m_control.pauseReason()},
        {QStringLiteral("Phase"), m_control.phase()},
    };
    QDBusMessage signal =
        QDBusMessage::createSignal(QString::fromLatin1(OBJECT_PATH), QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    // The arguments are the interface, the changed values and the invalidated names. The last list
    // is empty because every property is sent with its value, whichever one changed.
    signal << QString::fromLatin1(INTERFACE) << changed << QStringList();
    m_bus.send(signal);
}

} // namespace Control
