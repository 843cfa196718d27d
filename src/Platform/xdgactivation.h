#pragma once

#include <QObject>
#include <QString>
#include <QtWaylandClient/QWaylandClientExtensionTemplate>

#include <qwayland-xdg-activation-v1.h>

namespace Platform {

// The compositor's xdg_activation_v1 global, which Qt 5's Wayland client does not use itself.
class XdgActivation : public QWaylandClientExtensionTemplate<XdgActivation>, public QtWayland::xdg_activation_v1 {
    Q_OBJECT
public:
    XdgActivation();
    ~XdgActivation() override;
};

// One token request; done() carries the token the compositor made.
class XdgActivationToken : public QObject, public QtWayland::xdg_activation_token_v1 {
    Q_OBJECT
public:
    explicit XdgActivationToken(struct ::xdg_activation_token_v1* token);
    ~XdgActivationToken() override;

signals:
    void done(const QString& token);

protected:
    void xdg_activation_token_v1_done(const QString& token) override;
};

} // namespace Platform
