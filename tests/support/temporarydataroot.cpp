/*
 * Redirects the per-user data directory through the environment for as long as the object lives,
 * and offers small file helpers for filling and checking it. The variable is process-wide, so
 * construct the object before code that resolves its paths.
 */
#include "temporarydataroot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Common/constants.h"

namespace TestSupport {

TemporaryDataRoot::TemporaryDataRoot() : m_previousDataHome(qgetenv("XDG_DATA_HOME")) {
    setApplicationIdentity();
    qputenv("XDG_DATA_HOME", m_dir.path().toUtf8());
}

TemporaryDataRoot::~TemporaryDataRoot() {
    qputenv("XDG_DATA_HOME", m_previousDataHome);
}

QString TemporaryDataRoot::root() const {
    return m_dir.path() + "/" + Constants::APPLICATION_NAME;
}

QString TemporaryDataRoot::filePath(const QString& relative) const {
    return root() + "/" + relative;
}

void TemporaryDataRoot::setApplicationIdentity() {
    // Qt puts the organization name between data home and application name; leaving it empty makes
    // its path match root().
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(Constants::APPLICATION_NAME);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

bool writeFile(const QString& path, const QByteArray& content) {
    // QFile does not create missing parent directories itself.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    // A short write counts as failure too.
    return file.write(content) == content.size();
}

} // namespace TestSupport
