#include "QMLExtensions/dialfeed.h"

#include "QMLExtensions/radialbar.h"

namespace QMLExtensions {

void DialFeed::attach(RadialBar* dial) {
    m_dial = dial;
    updateValues();
}

void DialFeed::setCountdown(double progress, const QString& timeLeft, bool almostFinished, bool paused) {
    m_progress = progress;
    m_timeLeft = timeLeft;
    m_almostFinished = almostFinished;
    m_paused = paused;
    updateValues();
}

void DialFeed::setColors(const QColor& running, const QColor& ending) {
    m_running = running;
    m_ending = ending;
    updateColor();
}

void DialFeed::updateColor() {
    // A paused countdown has its own colour, set by the page's paused state.
    if (m_dial != nullptr && !m_paused) {
        m_dial->setProgressColor(m_almostFinished ? m_ending : m_running);
    }
}

void DialFeed::updateValues() {
    if (m_dial == nullptr) {
        return;
    }
    // The colour first: only a new value repaints, and that repaint should show it.
    updateColor();
    m_dial->setSuffixText(m_timeLeft);
    m_dial->setValue(m_progress);
}

} // namespace QMLExtensions
