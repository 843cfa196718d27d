#pragma once

#include <QStringList>

struct wl_display;

namespace Platform {

// The interface names of the globals the compositor behind `display` offers ("wl_seat",
// "org_kde_kwin_idle", ...). Read through a registry on an event queue of its own, so that Qt's
// dispatching never sees these events. Empty without a display.
QStringList waylandGlobals(struct wl_display* display);

} // namespace Platform
