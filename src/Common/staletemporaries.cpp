#include "Common/staletemporaries.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "Common/constants.h"

namespace Common {

int removeStaleSaveTemporaries(ISystemEnvironment& environment) {
    if (environment.getIsInMemoryOnly()) {
        return 0;
    }
    // The form QSaveFile gives its temporary: the target's name, a dot and six letters.
    static const QRegularExpression temporaryName(QStringLiteral("^.+\\.json\\.[A-Za-z]{6}$"));
    int removed = 0;
    for (const QStringList& parts : {QStringList{}, QStringList{Constants::STATES_DIR}}) {
        const QDir directory(environment.path(parts));
        // Symbolic links are left alone: what they point to is not this program's.
        const QFileInfoList entries = directory.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
        for (const QFileInfo& entry : entries) {
            if (!temporaryName.match(entry.fileName()).hasMatch()) {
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
