#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

class RadialBar;

namespace QMLExtensions {

// Writes the countdown into the timer page's dial straight from C++. A QML binding would build a
// new JavaScript string and colour every second, garbage that only a collection frees. Whoever owns
// the countdown and the theme pushes their values in.
class DialFeed : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts feeding this dial (null: none), showing the current values at once.
    void attach(RadialBar* dial);

    // Progress in percent of the duration left, the text inside the ring, and whether the end is
    // near (the ending colour) or the countdown paused (the page's own colour, left alone).
    void setCountdown(double progress, const QString& timeLeft, bool almostFinished, bool paused);
    void setColors(const QColor& running, const QColor& ending);

private:
    void updateColor();
    void updateValues();

    QPointer<RadialBar> m_dial;
    double m_progress = 0;
    QString m_timeLeft;
    bool m_almostFinished = false;
    bool m_paused = false;
    QColor m_running;
    QColor m_ending;
};

} // namespace QMLExtensions
