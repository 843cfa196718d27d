#pragma once

#include <QObject>

#include "Connectivity/iconnectivityrequest.h"
#include "Connectivity/iconnectivityresponse.h"

namespace Connectivity {

class RemoteConfig;

// One fetch of the remote configuration document; hands a successful body to the configuration.
class ConfigRequest : public QObject, public IConnectivityRequest, public IConnectivityResponse {
    Q_OBJECT
public:
    // The configuration must outlive the request.
    explicit ConfigRequest(RemoteConfig& config);

    QString getResourceURL() const override { return m_url; }
    QList<QByteArray> getRawHeaders() const override { return {}; }
    int getFlags() const override { return m_flags; }
    IConnectivityResponse* getResponse() override { return this; }
    void setFlag(RequestFlags flag) override { m_flags |= flag; }

    void setResult(bool success, const QByteArray& data) override;

private:
    RemoteConfig& m_remoteConfig;
    QString m_url;
    int m_flags;
};

} // namespace Connectivity
