#pragma once

#include <QMargins>
#include <QRect>
#include <QVector>

class QWindow;

namespace Platform {

// Keeps a restored window on a screen that exists now: saved positions outlive screens, resolutions
// and scale factors, and a window whose title bar is off-screen cannot be moved back by the user.
class WindowPlacement {
public:
    // The window `frame` (title bar and borders included) moved, and shrunk where it is larger, into the
    // available area of the screen it mostly lies on, or of the first screen when it lies on none.
    // Where the window cannot shrink enough (`minimum`), its top left corner stays on the screen.
    static QRect fit(const QRect& frame, const QSize& minimum, const QVector<QRect>& availableAreas);

    // Applies fit() to a shown window with the screens of the running session.
    static void keepOnScreen(QWindow& window);
};

} // namespace Platform
