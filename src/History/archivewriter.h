#pragma once

#include <vector>

#include "Common/isystemenvironment.h"
#include "Models/taskitem.h"

namespace History {

// Appends records that leave the task list to the yearly archive, so that no finished work is ever
// deleted. A record already in the archive (identified by start, description and time spent) is not
// added again: after a crash between an append and the save of the task list the same records
// arrive a second time.
class ArchiveWriter {
public:
    explicit ArchiveWriter(Common::ISystemEnvironment& environment);

    // True once every record is on disk (flushed and synced); only then may the caller forget them.
    // In memory-only mode nothing is written and the result is true.
    bool append(const std::vector<Models::TaskItemPtr>& records);

    // Changes the archived copy of `record` to `replacement`, or drops it when `replacement` is null.
    // Lines that do not parse are kept as they are. True when the archive no longer holds the old
    // record (also when it never did).
    bool replace(const Models::TaskItem& record, const Models::TaskItem* replacement);

private:
    bool appendToFile(const QString& path, const std::vector<Models::TaskItemPtr>& records);

    Common::ISystemEnvironment& m_environment;
};

} // namespace History
