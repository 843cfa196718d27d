#pragma once

#include <QJsonValue>
#include <QString>
#include <atomic>
#include <memory>

#include "Common/isystemenvironment.h"
#include "Common/jsonobjectmap.h"
#include "Common/localconfig.h"

namespace Common {

// A named state file "states/<name>.json" that its owner loads once and writes back on demand.
class StatefulEntity {
public:
    StatefulEntity(const QString& name, ISystemEnvironment& environment);
    virtual ~StatefulEntity() = default;

    void init();
    void sync();

    QJsonValue value(const QString& key) const { return m_state->value(key); }
    void setValue(const QString& key, const QJsonValue& value) { m_state->insert(key, value); }

private:
    QString m_stateName;
    LocalConfig m_config;
    std::unique_ptr<JsonObjectMap> m_state;
    std::atomic_int m_initCounter;
};

} // namespace Common
