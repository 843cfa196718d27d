#pragma once

#include <QString>

namespace Services {

// Holds the base URL of the program's web API (ends in "/v1/"); endpoints are appended to it.
class ApiManager {
public:
    static ApiManager& getInstance();

    const QString& getApiBaseUrl() const { return m_apiBaseUrl; }
    // Tests point the program at a local server.
    void setApiBaseUrl(const QString& url) { m_apiBaseUrl = url; }

private:
    ApiManager();
    ApiManager(const ApiManager&) = delete;
    ApiManager& operator=(const ApiManager&) = delete;

    QString m_apiBaseUrl;
};

} // namespace Services
