/*
 * Parses a downloaded body into the document and emits configArrived() only when the parse
 * succeeds.
 */
#include "Connectivity/remoteconfig.h"

#include <QDebug>
#include <QJsonParseError>

namespace Connectivity {

RemoteConfig::RemoteConfig(const QString& configURL, QObject* parent) : QObject(parent), m_configURL(configURL) {}

void RemoteConfig::setRemoteResponse(const QByteArray& data) {
    QJsonParseError error;
    // Assigned before the error is checked: after a failed parse the document is null, not the
    // earlier one.
    m_document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError) {
        qDebug() << m_configURL;
        qWarning() << "Failed to parse remote json" << error.errorString();
        return;
    }
    emit configArrived();
}

} // namespace Connectivity
