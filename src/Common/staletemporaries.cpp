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
    static const QRegularExpression settingsTemporary(QStringLiteral("^.+\\.json\\.[A-Za-z]{6}$"));
    static const QRegularExpression archiveTemporary(QStringLiteral("^.+\\.jsonl\\.[A-Za-z]{6}$"));
    struct Place {
        QStringList parts;
        const QRegularExpression& temporaryName;
    };
    const Place places[] = {
        {QStringList{}, settingsTemporary},
        {QStringList{Constants::STATES_DIR}, settingsTemporary},
        // A rewrite of a year's archive (an edit or a removal) that was interrupted.
        {QStringList{Constants::HISTORY_DIR}, archiveTemporary},
    };
    int removed = 0;
    for (const Place& place : places) {
        const QDir directory(environment.path(place.parts));
        // Symbolic links are left alone: what they point to is not this program's.
        const QFileInfoList entries = directory.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
        for (const QFileInfo& entry : entries) {
            if (!place.temporaryName.match(entry.fileName()).hasMatch()) {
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
