/*
 * Creates the one shared instance on first use, with the build's base URL.
 */
#include "Services/apimanager.h"

#include "Common/buildconfig.h"

namespace Services {

ApiManager::ApiManager() : m_apiBaseUrl(QStringLiteral(KESTROVA_API_BASE_URL)) {}

ApiManager& ApiManager::getInstance() {
    static ApiManager instance;
    return instance;
}

} // namespace Services
