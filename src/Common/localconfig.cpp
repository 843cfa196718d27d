#include "Common/localconfig.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>
#include <cstring>

namespace Common {

LocalConfig::LocalConfig(const QString& filePath, bool memoryOnly) : m_filePath(filePath), m_memoryOnly(memoryOnly) {}

QJsonDocument LocalConfig::readConfig() {
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "Opening file" << m_filePath << "failed";
        return QJsonDocument();
    }

    const QByteArray bytes = file.readAll();
    file.close();

    // A NUL byte ends the content. Invalid UTF-8 becomes replacement characters through a round
    // trip over QString; valid content, which the parser accepts as it is, needs no such copy.
    // memchr(), not QByteArray::indexOf(), which looks at one byte at a time: a long history is
    // megabytes.
    const auto* nul = static_cast<const char*>(std::memchr(bytes.constData(), '\0', static_cast<size_t>(bytes.size())));
    const QByteArray content = nul != nullptr ? bytes.left(static_cast<int>(nul - bytes.constData())) : bytes;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(content, &error);
    if (error.error == QJsonParseError::NoError) {
        return document;
    }
    return QJsonDocument::fromJson(QString::fromUtf8(content).toUtf8());
}

std::unique_ptr<JsonObjectMap> LocalConfig::readMap() {
    const QJsonDocument doc = readConfig();
    if (doc.isObject()) {
        return std::make_unique<JsonObjectMap>(doc.object());
    }
    return std::make_unique<JsonObjectMap>();
}

bool LocalConfig::writeConfig(const QJsonDocument& doc) {
    if (m_memoryOnly) {
        return true;
    }
    if (m_filePath.isEmpty()) {
        return false;
    }

    // Written beside the old file and renamed over it, so a crash or a full disk never leaves
    // a truncated file behind.
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning() << "Opening file" << m_filePath << "failed";
        return false;
    }

    const QByteArray data = doc.toJson(QJsonDocument::Indented);
    if (file.write(data) != data.size()) {
        qWarning() << "Writing file" << m_filePath << "failed:" << file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        qWarning() << "Writing file" << m_filePath << "failed:" << file.errorString();
        return false;
    }
    return true;
}

void LocalConfig::writeMap(JsonObjectMap& map) {
    if (m_memoryOnly || m_filePath.isEmpty()) {
        return;
    }
    writeConfig(QJsonDocument(map.toJsonObject()));
}

} // namespace Common
