#include "QMLExtensions/dialfeed.h"

#include "Models/colorsmodel.h"
#include "Models/taskmodel.h"
#include "QMLExtensions/radialbar.h"

namespace QMLExtensions {

DialFeed::DialFeed(Models::TaskModel& taskModel, Models::ColorsModel& colors, QObject* parent)
    : QObject(parent), m_taskModel(taskModel), m_colors(colors) {
    connect(&m_taskModel, &Models::TaskModel::progressChanged, this, &DialFeed::updateValues);
    connect(&m_taskModel, &Models::TaskModel::timeLeftChanged, this, &DialFeed::updateValues);
    connect(&m_colors, &Models::ColorsModel::redColorChanged, this, &DialFeed::updateColor);
    connect(&m_colors, &Models::ColorsModel::blueColorChanged, this, &DialFeed::updateColor);
}

void DialFeed::attach(RadialBar* dial) {
    m_dial = dial;
    updateValues();
}

void DialFeed::updateColor() {
    // A paused countdown has its own colour, set by the page's paused state.
    if (m_dial != nullptr && !m_taskModel.getPaused()) {
        m_dial->setProgressColor(m_taskModel.getAlmostFinished() ? m_colors.getRedColor() : m_colors.getBlueColor());
    }
}

void DialFeed::updateValues() {
    if (m_dial == nullptr) {
        return;
    }
    // The colour first: only a new value repaints, and that repaint should show it.
    updateColor();
    m_dial->setSuffixText(m_taskModel.getTimeLeft());
    m_dial->setValue(m_taskModel.getProgress());
}

} // namespace QMLExtensions
