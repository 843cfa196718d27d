/*
 * Answers D-Bus calls by checking the signature, unpacking the arguments and then either emitting
 * activationRequested or running an operation on the service's TimerControl. The results of toggle
 * and stop, like refusals, go back through ControlService::reply; a call that shows the window
 * ends with the signal and sends no reply from here.
 */
#include "Control/applicationadaptor.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDebug>

#include "Control/controlservice.h"

namespace Control {

ApplicationAdaptor::ApplicationAdaptor(ControlService* service) : QDBusAbstractAdaptor(service), m_service(service) {}

// Both keys are type-checked even when the first already gave a token, and an empty
// activation-token lets desktop-startup-id supply it: "" and "abc" give "abc". When this returns
// false, token may already hold a value, so callers must drop it.
bool ApplicationAdaptor::tokenFrom(const QVariantMap& platformData, QString& token) {
    token.clear();
    for (const char* key : {"activation-token", "desktop-startup-id"}) {
        const auto entry = platformData.constFind(QString::fromLatin1(key));
        if (entry == platformData.constEnd()) {
            continue;
        }
        if (entry->userType() != QMetaType::QString) {
            return false;
        }
        if (token.isEmpty()) {
            token = entry->toString();
        }
    }
    return true;
}

// An exact match fixes the number and types of the arguments, which is what lets the callers index
// arguments() without looking at its size.
bool ApplicationAdaptor::accepts(const QDBusMessage& message, const QString& expected) {
    if (message.signature() == expected) {
        return true;
    }
    refuse(message,
           tr("%1 takes the arguments \"%2\", not \"%3\".").arg(message.member(), expected, message.signature()));
    return false;
}

void ApplicationAdaptor::Activate(const QDBusMessage& message) {
    if (!accepts(message, QStringLiteral("a{sv}"))) {
        return;
    }
    // D-Bus containers arrive still marshalled in a QDBusArgument, so they need qdbus_cast to
    // become Qt containers.
    const QVariantMap platformData = qdbus_cast<QVariantMap>(message.arguments().at(0));
    QString token;
    if (!tokenFrom(platformData, token)) {
        refuse(message, tr("activation-token and desktop-startup-id must be strings."));
        return;
    }
    show(token);
}

void ApplicationAdaptor::ActivateAction(const QDBusMessage& message) {
    if (!accepts(message, QStringLiteral("sava{sv}"))) {
        return;
    }
    const QVariantList arguments = message.arguments();
    const QString action = arguments.at(0).toString();
    const QVariantList parameter = qdbus_cast<QVariantList>(arguments.at(1));
    const QVariantMap platformData = qdbus_cast<QVariantMap>(arguments.at(2));
    QString token;
    // Platform data is checked before the action is looked at, so a token of the wrong type
    // refuses toggle and stop too, though they use no token.
    if (!tokenFrom(platformData, token)) {
        refuse(message, tr("activation-token and desktop-startup-id must be strings."));
        return;
    }
    // The desktop entry's actions take no parameter.
    if (!parameter.isEmpty()) {
        refuse(message, tr("The action %1 takes no parameter.").arg(action));
        return;
    }
    TimerControl& control = m_service->control();
    if (action == QLatin1String("show")) {
        show(token);
    } else if (action == QLatin1String("toggle")) {
        m_service->reply(control.togglePause(), message);
    } else if (action == QLatin1String("stop")) {
        m_service->reply(control.stop(), message);
    } else {
        refuse(message, tr("There is no action %1.").arg(action));
    }
}

void ApplicationAdaptor::show(const QString& token) {
    qInfo() << "Showing the window on request" << (token.isEmpty() ? "without a token" : "with a token");
    emit activationRequested(token);
}

void ApplicationAdaptor::refuse(const QDBusMessage& message, const QString& reason) {
    TimerControl::Result result;
    result.error = TimerControl::Result::InvalidArgument;
    result.message = reason;
    m_service->reply(result, message);
}

} // namespace Control
