/*
 * Collects the compositor's global names in one blocking round trip, with the registry listener
 * appending each name to the returned list.
 */
#include "Platform/waylandglobals.h"

#include <wayland-client.h>

namespace Platform {

namespace {

void addGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
    static_cast<QStringList*>(data)->append(QString::fromLatin1(interface));
}

void removeGlobal(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener{addGlobal, removeGlobal};

} // namespace

QStringList waylandGlobals(struct wl_display* display) {
    QStringList globals;
    if (display == nullptr) {
        return globals;
    }
    wl_event_queue* queue = wl_display_create_queue(display);
    // The registry inherits its queue from the wrapper at creation; moving it afterwards could let
    // another thread dispatch its first events on the default queue.
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    wl_registry* registry = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    // The compositor sends every global before it answers the round trip.
    if (wl_display_roundtrip_queue(display, queue) < 0) {
        // A failed round trip may leave a partial list, so nothing is reported.
        globals.clear();
    }
    // Proxies go before the queue they are attached to.
    wl_registry_destroy(registry);
    wl_event_queue_destroy(queue);
    return globals;
}

} // namespace Platform
