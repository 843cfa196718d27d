#pragma once

#include <QString>
#include <QTemporaryDir>

namespace TestSupport {

// A fresh per-user data home for one test: XDG_DATA_HOME points into a temporary directory and the
// application identity matches the program's, so SystemEnvironment resolves its root below it.
class TemporaryDataRoot {
public:
    TemporaryDataRoot();
    ~TemporaryDataRoot();

    bool isValid() const { return m_dir.isValid(); }
    // The XDG data home.
    QString dataHome() const { return m_dir.path(); }
    // The program's data root below the data home.
    QString root() const;
    // Path of a file or directory below the program's data root.
    QString filePath(const QString& relative) const;

    static void setApplicationIdentity();

private:
    QTemporaryDir m_dir;
    QByteArray m_previousDataHome;
};

// Reads a whole file, empty when it cannot be opened.
QByteArray readFile(const QString& path);
// Writes a whole file, creating missing directories.
bool writeFile(const QString& path, const QByteArray& content);

} // namespace TestSupport
