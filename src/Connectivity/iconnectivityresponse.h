#pragma once

#include <QByteArray>

namespace Connectivity {

// Receives the outcome of a request, in the request worker's thread.
class IConnectivityResponse {
public:
    virtual ~IConnectivityResponse() = default;
    virtual void setResult(bool success, const QByteArray& data) = 0;
};

} // namespace Connectivity
