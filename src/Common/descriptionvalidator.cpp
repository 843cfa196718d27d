#include "Common/descriptionvalidator.h"

#include "Common/descriptiontext.h"

namespace Common {

QValidator::State DescriptionValidator::validate(QString& input, int& position) const {
    // Dropped as D-Bus drops it, so that the field shows what is stored.
    const int marks = DescriptionText::leadingByteOrderMarks(input);
    if (marks > 0) {
        input.remove(0, marks);
        position = qMax(0, position - marks);
    }
    return DescriptionText::check(input).isEmpty() ? Acceptable : Invalid;
}

} // namespace Common
