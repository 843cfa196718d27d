#pragma once

#include <QObject>
#include <QString>

namespace Common {

// Gives QML the readable duration texts the models use, so every page words times alike.
class Durations : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE QString format(int millis) const; // milliseconds

    // The QML singleton "Durations" of the module "Kestrova" 1.0. Safe to call more than once.
    static void registerQmlSingleton();
};

} // namespace Common
