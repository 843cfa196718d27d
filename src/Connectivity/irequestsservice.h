/*
 * Lets callers ask for a configuration download without knowing which service performs it.
 */
#pragma once

namespace Connectivity {

class RemoteConfig;

class IRequestsService {
public:
    virtual ~IRequestsService() = default;
    virtual void receiveConfig(RemoteConfig& config) = 0;
};

} // namespace Connectivity
