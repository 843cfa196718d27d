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
class ApplicationAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    explicit ApplicationAdaptor(ControlService* service);

    // The token in platform data: "activation-token" (Wayland) before "desktop-startup-id" (X11).
    // False when a present entry is not a string.
    static bool tokenFrom(const QVariantMap& platformData, QString& token);

public slots:
    void Activate(const QVariantMap& platformData, const QDBusMessage& message);
    void ActivateAction(const QString& action, const QVariantList& parameter, const QVariantMap& platformData,
                        const QDBusMessage& message);

signals:
    // Someone asked to see the window, with the token of their action (may be empty).
    void activationRequested(const QString& token);

private:
    void show(const QString& token);
    void refuse(const QDBusMessage& message, const QString& reason);

    ControlService* m_service;
};

} // namespace Control
