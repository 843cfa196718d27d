/*
 * Binds version 1 of the activation protocol and passes a token's done event on as a Qt signal.
 */
#include "Platform/xdgactivation.h"

namespace Platform {

XdgActivation::XdgActivation() : QWaylandClientExtensionTemplate<XdgActivation>(1) {}

XdgActivation::~XdgActivation() {
    // The destroy request needs a bound global.
    if (isActive()) {
        destroy();
    }
}

XdgActivationToken::XdgActivationToken(struct ::xdg_activation_token_v1* token)
    : QtWayland::xdg_activation_token_v1(token) {}

XdgActivationToken::~XdgActivationToken() {
    destroy();
}

void XdgActivationToken::xdg_activation_token_v1_done(const QString& token) {
    emit done(token);
}

} // namespace Platform
