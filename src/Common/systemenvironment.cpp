/*
 * Decides once, at construction, where the program's data lives and whether the run is in-memory
 * only; the other methods answer from these two values. Directories are named by lists of parts,
 * which path() joins below the root.
 */
#include "Common/systemenvironment.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QStandardPaths>

#include "Common/constants.h"

namespace Common {

SystemEnvironment::SystemEnvironment(const QStringList& arguments) {
    m_root = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Without a location from the system, the data goes to a "settings" directory beside the
    // executable.
    if (m_root.isEmpty()) {
        m_root = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/" + "settings");
    }

    const QString inMemorySwitch = QString::fromLatin1(Constants::IN_MEMORY_SWITCH);
    // The switch may stand anywhere in the arguments, in upper or lower case, but must be a whole
    // argument.
    m_inMemoryOnly = std::any_of(arguments.begin(), arguments.end(), [&](const QString& arg) {
        return arg.compare(inMemorySwitch, Qt::CaseInsensitive) == 0;
    });

    qInfo() << "Configs root is" << m_root;
    qInfo() << "Extra files search locations:" << QStandardPaths::standardLocations(QStandardPaths::AppDataLocation);
    qInfo() << "In-memory experiment:" << m_inMemoryOnly;
}

QString SystemEnvironment::root() const {
    return m_root;
}

// Parts {"a", "b"} give "a/b" below the root; an empty list gives the root itself, as cleanPath()
// drops the trailing slash.
QString SystemEnvironment::path(const QStringList& parts) {
    return QDir::cleanPath(m_root + "/" + parts.join('/'));
}

bool SystemEnvironment::ensureDirExists(const QStringList& parts) {
    const QString dirPath = path(parts);
    if (QDir(dirPath).exists()) {
        return true;
    }
    qInfo() << "Creating" << dirPath;
    return QDir().mkpath(dirPath);
}

bool SystemEnvironment::getIsInMemoryOnly() const {
    return m_inMemoryOnly;
}

void SystemEnvironment::ensureSystemDirectoryExists() {
    ensureDirExists({Constants::STATES_DIR});
    ensureDirExists({Constants::LOGS_DIR});
    ensureDirExists({Constants::CRASHES_DIR});
}

} // namespace Common
