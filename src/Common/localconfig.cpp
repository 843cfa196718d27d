#include "Common/localconfig.h"

#include <QDebug>
#include <cstring>

namespace Common {

LocalConfig::LocalConfig(const QString& filePath, bool memoryOnly, qint64 maxBytes)
    : m_filePath(filePath), m_memoryOnly(memoryOnly), m_maxBytes(maxBytes) {}

LocalConfig::Loaded LocalConfig::load() {
    Loaded loaded;
    const DataFile::Content content = DataFile::read(m_filePath, m_maxBytes);
    switch (content.status) {
    case DataFile::Content::Status::Missing:
        qWarning() << "Opening file" << m_filePath << "failed";
        return loaded;
    case DataFile::Content::Status::NotRegular:
        qWarning().noquote() << "Not reading" << m_filePath << "as it is" << content.reason << "- using defaults";
        loaded.status = Loaded::Status::Refused;
        loaded.reason = content.reason;
        return loaded;
    case DataFile::Content::Status::TooLarge:
    case DataFile::Content::Status::Unreadable:
        loaded.status = Loaded::Status::Damaged;
        loaded.reason = content.reason;
        keepAside(content.reason);
        return loaded;
    case DataFile::Content::Status::Read:
        break;
    }

    // A NUL byte ends the content. Invalid UTF-8 becomes replacement characters through a round
    // trip over QString; valid content, which the parser accepts as it is, needs no such copy.
    // memchr(), not QByteArray::indexOf(), which looks at one byte at a time: a long history is
    // megabytes.
    const QByteArray& bytes = content.bytes;
    const auto* nul = static_cast<const char*>(std::memchr(bytes.constData(), '\0', static_cast<size_t>(bytes.size())));
    const QByteArray text = nul != nullptr ? bytes.left(static_cast<int>(nul - bytes.constData())) : bytes;
    QJsonParseError error{};
    QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        document = QJsonDocument::fromJson(QString::fromUtf8(text).toUtf8(), &error);
    }
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        loaded.status = Loaded::Status::Damaged;
        loaded.reason = error.error != QJsonParseError::NoError
                            ? QStringLiteral("%1 at byte %2").arg(error.errorString()).arg(error.offset)
                            : QStringLiteral("not a JSON object");
        loaded.bytes = content.bytes;
        keepAside(loaded.reason);
        return loaded;
    }
    loaded.status = Loaded::Status::Read;
    loaded.object = document.object();
    return loaded;
}

void LocalConfig::keepAside(const QString& reason) {
    if (m_memoryOnly) {
        // Nothing will be written over it in this mode.
        qWarning().noquote() << "Could not read" << m_filePath << "(" + reason + ")";
        return;
    }
    DataFile::keepDamaged(m_filePath, reason);
}

QJsonDocument LocalConfig::readConfig() {
    const Loaded loaded = load();
    return loaded.status == Loaded::Status::Read ? QJsonDocument(loaded.object) : QJsonDocument();
}

std::unique_ptr<JsonObjectMap> LocalConfig::readMap() {
    return std::make_unique<JsonObjectMap>(load().object);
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
    QString error;
    switch (DataFile::write(m_filePath, doc.toJson(QJsonDocument::Indented), &error)) {
    case DataFile::WriteResult::Written:
        return true;
    case DataFile::WriteResult::NotOpened:
        qWarning().noquote() << "Opening file" << m_filePath << "failed:" << error;
        return false;
    default:
        qWarning().noquote() << "Writing file" << m_filePath << "failed:" << error;
        return false;
    }
}

void LocalConfig::writeMap(JsonObjectMap& map) {
    if (m_memoryOnly || m_filePath.isEmpty()) {
        return;
    }
    writeConfig(QJsonDocument(map.toJsonObject()));
}

} // namespace Common
