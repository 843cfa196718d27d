#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace Connectivity {

class IConnectivityResponse;

// A GET request that the requests worker performs in the background.
class IConnectivityRequest {
public:
    enum RequestFlags {
        NoCache = 2,
        Retried = 4,
    };

    virtual ~IConnectivityRequest() = default;
    virtual QString getResourceURL() const = 0;
    virtual QList<QByteArray> getRawHeaders() const = 0;
    virtual int getFlags() const = 0;
    // May be null: nobody hears the outcome.
    virtual IConnectivityResponse* getResponse() = 0;
    virtual void setFlag(RequestFlags flag) = 0;
};

} // namespace Connectivity
