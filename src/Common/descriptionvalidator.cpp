#include "Common/descriptionvalidator.h"

#include "Common/descriptiontext.h"

namespace Common {

QValidator::State DescriptionValidator::validate(QString& input, int& position) const {
    Q_UNUSED(position)
    return DescriptionText::check(input).isEmpty() ? Acceptable : Invalid;
}

} // namespace Common
