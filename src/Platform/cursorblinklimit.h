#pragma once

#include <QObject>
#include <QTimer>

namespace Platform {

// Stops the text cursor blinking once the user has left the keyboard and mouse alone for a while,
// as GTK desktops do: an idle window with a focused input would otherwise redraw twice a second
// all day. The next key press, click or focus change makes it blink again.
class CursorBlinkLimit : public QObject {
    Q_OBJECT

public:
    explicit CursorBlinkLimit(int idleMillis = 10000, QObject* parent = nullptr);
    ~CursorBlinkLimit() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restart();

    int m_flashTime; // milliseconds, the platform's own
    QTimer m_idle;
};

} // namespace Platform
