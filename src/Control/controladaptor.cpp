/*
 * Bus calls and property reads arrive here and go straight through to the owning ControlService
 * and its TimerControl, so each property getter returns the live value. The argument-checking
 * slots share one path: accepts() compares the message's signature with the one parsed from the
 * class's own introspection text, and only then are arguments read and the command run. The
 * command's result goes to ControlService::reply(), which sends an error for a refusal. On success
 * the slot merely returns, and QtDBus sends the empty reply itself.
 */
#include "Control/controladaptor.h"

#include <QDebug>
#include <QMetaClassInfo>
#include <QTimer>
#include <QXmlStreamReader>

#include "Control/controlservice.h"

namespace Control {

// The service is passed on as the QObject parent, which deletes the adaptor with it and lets
// QtDBus find the adaptor when the service is registered with ExportAdaptors.
ControlAdaptor::ControlAdaptor(ControlService* service) : QDBusAbstractAdaptor(service), m_service(service) {}

QString ControlAdaptor::state() const {
    return m_service->control().state();
}

QString ControlAdaptor::description() const {
    return m_service->control().description();
}

int ControlAdaptor::durationSeconds() const {
    return m_service->control().durationSeconds();
}

int ControlAdaptor::remainingSeconds() const {
    return m_service->control().remainingSeconds();
}

qint64 ControlAdaptor::endsAt() const {
    return m_service->control().endsAt();
}

QString ControlAdaptor::phase() const {
    return m_service->control().phase();
}

QString ControlAdaptor::pauseReason() const {
    return m_service->control().pauseReason();
}

const QHash<QString, QString>& ControlAdaptor::declaredSignatures() {
    // Parsed once, on the first call, then shared. With the declared interface, Start maps to
    // "is", Extend to "i" and Stop to an empty string.
    static const QHash<QString, QString> signatures = []() {
        // The interface text declared in the header, which QtDBus serves for introspection.
        const QMetaObject& meta = ControlAdaptor::staticMetaObject;
        QByteArray interface;
        // Starting at the offset looks only at this class's own entries, not those inherited from
        // the base class.
        for (int i = meta.classInfoOffset(); i < meta.classInfoCount(); ++i) {
            if (QByteArray(meta.classInfo(i).name()).endsWith("Introspection")) {
                interface = meta.classInfo(i).value();
            }
        }
        QXmlStreamReader xml(interface);
        QHash<QString, QString> result;
        QString method;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) {
                continue;
            }
            const QXmlStreamAttributes attributes = xml.attributes();
            if (xml.name() == QLatin1String("method")) {
                method = attributes.value(QLatin1String("name")).toString();
                // The entry is made before any argument is seen, so a method without arguments is
                // listed too, with an empty signature.
                result.insert(method, QString());
            } else if (xml.name() == QLatin1String("arg") &&
                       attributes.value(QLatin1String("direction")) != QLatin1String("out")) {
                // Types are appended in document order, so "i" followed by "s" gives "is". An
                // argument without a direction counts as an input.
                result[method] += attributes.value(QLatin1String("type"));
            }
        }
        Q_ASSERT(!xml.hasError());
        return result;
    }();
    return signatures;
}

bool ControlAdaptor::accepts(const QDBusMessage& message) {
    // A call without arguments has an empty signature, which equals the empty one stored for such
    // methods. Start called with "isi" fails against "is".
    const QString expected = declaredSignatures().value(message.member());
    if (message.signature() == expected) {
        return true;
    }
    const QString reason =
        expected.isEmpty()
            ? tr("%1 takes no arguments, not \"%2\".").arg(message.member(), message.signature())
            : tr("%1 takes the arguments \"%2\", not \"%3\".").arg(message.member(), expected, message.signature());
    // This sends the error reply, so a caller that gets false must return without running the
    // command or replying again.
    m_service->reply({TimerControl::Result::InvalidArgument, reason}, message);
    return false;
}

void ControlAdaptor::Show(const QDBusMessage& message) {
    if (!accepts(message)) {
        return;
    }
    qInfo() << "Showing the window on request";
    m_service->show();
}

void ControlAdaptor::Start(const QDBusMessage& message) {
    if (!accepts(message)) {
        return;
    }
    const QVariantList arguments = message.arguments();
    // accepts() has established the signature "is", so both positions exist and hold an integer
    // and a string.
    m_service->reply(m_service->control().start(arguments.at(0).toInt(), arguments.at(1).toString()), message);
}

void ControlAdaptor::StartAgain(const QDBusMessage& message) {
    if (accepts(message)) {
        m_service->reply(m_service->control().startAgain(), message);
    }
}

void ControlAdaptor::Stop(const QDBusMessage& message) {
    if (accepts(message)) {
        m_service->reply(m_service->control().stop(), message);
    }
}

void ControlAdaptor::Cancel(const QDBusMessage& message) {
    if (accepts(message)) {
        m_service->reply(m_service->control().cancel(), message);
    }
}

void ControlAdaptor::Pause(const QDBusMessage& message) {
    if (accepts(message)) {
        m_service->reply(m_service->control().pause(), message);
    }
}

void ControlAdaptor::Resume(const QDBusMessage& message) {
    if (accepts(message)) {
        m_service->reply(m_service->control().resume(), message);
    }
}

void ControlAdaptor::Quit(const QDBusMessage& message) {
    if (!accepts(message)) {
        return;
    }
    // After the reply has gone out: the shutdown may end the process before this call returns.
    ControlService* service = m_service;
    // The service is the timer's context, so the pending call is dropped if the service is
    // destroyed first. The lambda holds the service pointer and does not depend on the adaptor.
    QTimer::singleShot(0, service, [service]() { service->quit(); });
}

void ControlAdaptor::StartBreak(const QDBusMessage& message) {
    if (accepts(message)) {
        m_service->reply(m_service->control().startBreak(), message);
    }
}

void ControlAdaptor::SkipBreak(const QDBusMessage& message) {
    if (accepts(message)) {
        m_service->reply(m_service->control().skipBreak(), message);
    }
}

void ControlAdaptor::Extend(const QDBusMessage& message) {
    if (accepts(message)) {
        m_service->reply(m_service->control().extend(message.arguments().at(0).toInt()), message);
    }
}

} // namespace Control
