/*
 * Loads a named state into a map in memory and hands the whole map back for writing when asked.
 * sync() refuses to write until init() has run, so a state not yet loaded cannot replace the
 * stored one.
 */
#include "Common/statefulentity.h"

#include <QDebug>

#include "Common/constants.h"

namespace Common {

StatefulEntity::StatefulEntity(const QString& name, ISystemEnvironment& environment)
    : m_stateName(name),
      m_config(environment.path({Constants::STATES_DIR, QString(Constants::STATE_FILE_PATTERN).arg(name)}),
               environment.getIsInMemoryOnly()),
      m_state(std::make_unique<JsonObjectMap>()),
      m_initCounter(0) {}

void StatefulEntity::init() {
    qDebug() << m_stateName;
    // Only the call that finds the counter at 0 loads; a later one returns, which keeps the values
    // set since.
    if (m_initCounter.fetch_add(1) != 0) {
        qWarning() << "Attempt to initialize state" << m_stateName << "twice";
        return;
    }
    m_state = m_config.readMap();
}

void StatefulEntity::sync() {
    qDebug() << m_stateName;
    if (m_initCounter.load() <= 0) {
        qWarning() << "State" << m_stateName << "is not initialized!";
        return;
    }
    m_config.writeMap(*m_state);
}

} // namespace Common
