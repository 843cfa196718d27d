#pragma once

#include <QValidator>

namespace Common {

// Lets a text field take only what DescriptionText::check() accepts, so that a typed or pasted
// description is refused as the command line and D-Bus refuse it. A leading U+FEFF is dropped.
class DescriptionValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override;
};

} // namespace Common
