#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <memory>

#include "Common/datafile.h"
#include "Common/jsonobjectmap.h"

namespace Common {

// One JSON file at a fixed path, read and written whole. Its content is an object; a file that is
// not (damaged, cut short, of another shape, too large, unreadable) is kept aside before the
// program can replace it.
class LocalConfig {
public:
    LocalConfig(const QString& filePath, bool memoryOnly, qint64 maxBytes = DataFile::MAX_SMALL_FILE_BYTES);

    struct Loaded {
        enum class Status { Missing, Read, Damaged, Refused };
        Status status = Status::Missing;
        QJsonObject object; // empty unless Read
        QByteArray bytes;   // for Damaged: what was there, for the caller to salvage from
        QString reason;
    };
    // Reads the file; a damaged or refused one is reported and, where it is a file, kept aside.
    Loaded load();
    // The caller found a readable object of the wrong shape: keeps the file aside all the same.
    void keepAside(const QString& reason);

    QJsonDocument readConfig();
    std::unique_ptr<JsonObjectMap> readMap();
    bool writeConfig(const QJsonDocument& doc);
    void writeMap(JsonObjectMap& map);

    const QString& getFilePath() const { return m_filePath; }

private:
    QString m_filePath;
    bool m_memoryOnly;
    qint64 m_maxBytes;
};

} // namespace Common
