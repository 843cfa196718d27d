#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "Models/taskitem.h"

namespace Models {

// Where finished records go once they are too old for the task list, so that no finished work is
// ever deleted; the list also keeps the archived copy in step when a record is corrected or removed.
class IRecordArchive {
public:
    // A line taken out of the archive, as it was and where it was, so that it can be put back.
    struct RemovedLine {
        QString path;
        int index = -1;
        QByteArray text;
    };

    virtual ~IRecordArchive() = default;

    // True once every record is stored for good; only then may the caller forget them.
    virtual bool append(const std::vector<TaskItemPtr>& records) = 0;
    // Changes the archived copy of `record` to `replacement`, or drops it when `replacement` is null.
    // True when the archive no longer holds the old record (also when it never did). `removed`, when
    // given, receives the lines taken out.
    virtual bool replace(const TaskItem& record, const TaskItem* replacement,
                         std::vector<RemovedLine>* removed = nullptr) = 0;
    // Puts lines taken out by replace() back at their places. True once the archive holds them.
    virtual bool restore(const std::vector<RemovedLine>& removed) = 0;
};

} // namespace Models
