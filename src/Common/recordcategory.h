#pragma once

#include <QObject>
#include <cstdint>

namespace Common {

// The section a record is shown in: its date seen from today, or its to-do state. The values are
// stored (the selected category in the settings), so they never change. QML knows it as "UICategory".
class RecordCategory {
    Q_GADGET
public:
    enum CategoryID : int32_t {
        Today = 0,
        Yesterday = 1,
        ThisWeek = 2,
        ThisMonth = 3,
        Todo = 4,
        TodoInProgress = 5,
        VeryOld = 6,
        Removed = 7
    };
    Q_ENUM(CategoryID)
};

} // namespace Common
