#pragma once

#include <QObject>
#include <QPointer>

class RadialBar;

namespace Models {
class ColorsModel;
class TaskModel;
} // namespace Models

namespace QMLExtensions {

// Writes the countdown into the timer page's dial straight from C++. A QML binding would build a
// new JavaScript string and colour every second, garbage that only a collection frees.
class DialFeed : public QObject {
    Q_OBJECT

public:
    DialFeed(Models::TaskModel& taskModel, Models::ColorsModel& colors, QObject* parent = nullptr);

    // Starts feeding this dial (null: none), showing the model's current values at once.
    void attach(RadialBar* dial);

private:
    void updateColor();
    void updateValues();

    Models::TaskModel& m_taskModel;
    Models::ColorsModel& m_colors;
    QPointer<RadialBar> m_dial;
};

} // namespace QMLExtensions
