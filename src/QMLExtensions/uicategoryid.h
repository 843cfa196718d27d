#pragma once

#include <QObject>
#include <cstdint>

namespace QMLExtensions {

// Carries the task category enumeration to QML as "UICategory".
class UICategoryID {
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

} // namespace QMLExtensions
