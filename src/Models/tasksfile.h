#pragma once

#include <QString>
#include <vector>

#include "Common/localconfig.h"
#include "Models/taskitem.h"

namespace Models {

// "tasks.json": its records and to-do items read with whatever of a damaged file still parses, and
// written back whole.
class TasksFile {
public:
    TasksFile(const QString& path, bool memoryOnly);

    struct Contents {
        std::vector<TaskItemPtr> items; // in file order; category and run id left to the list
        // The file differs from what a save would write: salvaged, or records given their ids.
        bool worthWriting = false;
    };
    Contents read();
    bool write(const std::vector<TaskItemPtr>& items);

private:
    Common::LocalConfig m_file;
};

} // namespace Models
