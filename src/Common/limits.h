#pragma once

#include <QObject>

#include "Common/constants.h"

namespace Common {

// The bounds of a task for the pages, so that they take the same numbers as the command line.
class Limits : public QObject {
    Q_OBJECT
    Q_PROPERTY(int maxDescriptionLength READ getMaxDescriptionLength CONSTANT) // characters
    Q_PROPERTY(int maxDurationSeconds READ getMaxDurationSeconds CONSTANT)

public:
    using QObject::QObject;

    int getMaxDescriptionLength() const { return Constants::MAX_DESCRIPTION_LENGTH; }
    int getMaxDurationSeconds() const { return Constants::MAX_DURATION_SECONDS; }

    // The QML singleton "Limits" of the module "Kestrova" 1.0. Safe to call more than once.
    static void registerQmlSingleton();
};

} // namespace Common
