#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QObject>
#include <QString>

namespace Connectivity {

// The last configuration document downloaded from the web API.
class RemoteConfig : public QObject {
    Q_OBJECT
public:
    explicit RemoteConfig(const QString& configURL, QObject* parent = nullptr);

    const QString& getConfigURL() const { return m_configURL; }
    // The document is written from the request worker's thread; read it only when no fetch runs.
    const QJsonDocument& getDocument() const { return m_document; }

    void setRemoteResponse(const QByteArray& data);

signals:
    void configArrived();

private:
    QString m_configURL;
    QJsonDocument m_document;
};

} // namespace Connectivity
