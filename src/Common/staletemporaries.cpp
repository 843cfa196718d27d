#include "Common/staletemporaries.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Common/constants.h"
#include "Common/datafile.h"

namespace Common {

int removeStaleSaveTemporaries(ISystemEnvironment& environment) {
    if (environment.getIsInMemoryOnly()) {
        return 0;
    }
    // Only the names our own saves give their temporaries: a person's "tasks.json.backup" stays.
    const QStringList places[] = {{}, {Constants::STATES_DIR}, {Constants::HISTORY_DIR}};
    int removed = 0;
    for (const QStringList& place : places) {
        const QDir directory(environment.path(place));
        // Symbolic links are left alone: what they point to is not this program's.
        const QFileInfoList entries = directory.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
        for (const QFileInfo& entry : entries) {
            if (!entry.isFile() || !DataFile::isOwnTemporary(entry.fileName())) {
                continue;
            }
            if (QFile::remove(entry.filePath())) {
                qInfo() << "Removed the temporary of an interrupted save" << entry.filePath();
                ++removed;
            } else {
                qWarning() << "Failed to remove the temporary of an interrupted save" << entry.filePath();
            }
        }
    }
    return removed;
}

} // namespace Common
