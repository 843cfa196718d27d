#pragma once

#include <QObject>
#include <QString>

namespace QMLExtensions {

// Gives QML the readable duration texts the models use, so every page words times alike.
class Durations : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE QString format(int millis) const; // milliseconds
};

} // namespace QMLExtensions
