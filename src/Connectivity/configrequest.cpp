/*
 * Carries the configuration's address to the worker and passes on only a successful body; after a
 * failed fetch the earlier document stays.
 */
#include "Connectivity/configrequest.h"

#include "Connectivity/remoteconfig.h"

namespace Connectivity {

ConfigRequest::ConfigRequest(RemoteConfig& config)
    : m_remoteConfig(config), m_url(config.getConfigURL()), m_flags(NoCache) {}

void ConfigRequest::setResult(bool success, const QByteArray& data) {
    if (success) {
        m_remoteConfig.setRemoteResponse(data);
    }
}

} // namespace Connectivity
