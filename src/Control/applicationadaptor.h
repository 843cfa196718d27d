#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace Control {

class ControlService;

// The freedesktop application interface, through which launchers that start programs over D-Bus
// (DBusActivatable) pass the activation token of the user's click. Its actions are the desktop entry's.
// As in ControlAdaptor, the methods take only the message and check its signature themselves, so a
// call with wrong arguments gets InvalidArgs rather than UnknownMethod.
class ApplicationAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
    Q_CLASSINFO("D-Bus Introspection", "  <interface name=\"org.freedesktop.Application\">\n"
                                       "    <method name=\"Activate\">\n"
                                       "      <arg name=\"platform_data\" type=\"a{sv}\" direction=\"in\"/>\n"
                                       "    </method>\n"
                                       "    <method name=\"ActivateAction\">\n"
                                       "      <arg name=\"action_name\" type=\"s\" direction=\"in\"/>\n"
                                       "      <arg name=\"parameter\" type=\"av\" direction=\"in\"/>\n"
                                       "      <arg name=\"platform_data\" type=\"a{sv}\" direction=\"in\"/>\n"
                                       "    </method>\n"
                                       "  </interface>\n")

public:
    explicit ApplicationAdaptor(ControlService* service);

    // The token in platform data: "activation-token" (Wayland) before "desktop-startup-id" (X11).
    // False when a present entry is not a string.
    static bool tokenFrom(const QVariantMap& platformData, QString& token);

public slots:
    void Activate(const QDBusMessage& message);
    void ActivateAction(const QDBusMessage& message);

signals:
    // Someone asked to see the window, with the token of their action (may be empty).
    void activationRequested(const QString& token);

private:
    // False, with an InvalidArgs reply sent, when the call's signature is not `expected`.
    bool accepts(const QDBusMessage& message, const QString& expected);
    void show(const QString& token);
    void refuse(const QDBusMessage& message, const QString& reason);

    ControlService* m_service;
};

} // namespace Control
