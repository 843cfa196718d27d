#pragma once

#include <QObject>
#include <QValidator>

#include "Common/constants.h"
#include "Common/descriptionvalidator.h"

namespace Common {

// The bounds of a task for the pages, so that they take the same numbers as the command line.
class Limits : public QObject {
    Q_OBJECT
    Q_PROPERTY(int maxDescriptionLength READ getMaxDescriptionLength CONSTANT) // characters
    Q_PROPERTY(int maxDurationSeconds READ getMaxDurationSeconds CONSTANT)
    // For the fields that take a description: refuses what DescriptionText::check() refuses.
    Q_PROPERTY(QValidator* descriptionValidator READ getDescriptionValidator CONSTANT)

public:
    using QObject::QObject;

    int getMaxDescriptionLength() const { return Constants::MAX_DESCRIPTION_LENGTH; }
    int getMaxDurationSeconds() const { return Constants::MAX_DURATION_SECONDS; }
    QValidator* getDescriptionValidator() { return &m_descriptionValidator; }

    // Empty when the description is acceptable, else the reason (DescriptionText::check()).
    Q_INVOKABLE QString descriptionError(const QString& description) const;

    // The QML singleton "Limits" of the module "Kestrova" 1.0. Safe to call more than once.
    static void registerQmlSingleton();

private:
    DescriptionValidator m_descriptionValidator{this};
};

} // namespace Common
