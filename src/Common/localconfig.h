#pragma once

#include <QJsonDocument>
#include <QString>
#include <memory>

#include "Common/jsonobjectmap.h"

namespace Common {

// One JSON file at a fixed path, read and written whole.
class LocalConfig {
public:
    LocalConfig(const QString& filePath, bool memoryOnly);

    QJsonDocument readConfig();
    std::unique_ptr<JsonObjectMap> readMap();
    bool writeConfig(const QJsonDocument& doc);
    void writeMap(JsonObjectMap& map);

    const QString& getFilePath() const { return m_filePath; }
    bool getIsMemoryOnly() const { return m_memoryOnly; }

private:
    QString m_filePath;
    bool m_memoryOnly;
};

} // namespace Common
