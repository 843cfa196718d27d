/*
 * Wraps a QJsonObject so that callers can look up and change its keys in place and then take the
 * whole object out for writing.
 */
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace Common {

// The in-memory form of a JSON file's top-level object.
class JsonObjectMap {
public:
    JsonObjectMap() = default;
    explicit JsonObjectMap(const QJsonObject& object) : m_object(object) {}

    // A missing key gives an Undefined value, not Null.
    QJsonValue value(const QString& key) const { return m_object.value(key); }
    void insert(const QString& key, const QJsonValue& value) { m_object.insert(key, value); }
    void remove(const QString& key) { m_object.remove(key); }
    bool contains(const QString& key) const { return m_object.contains(key); }
    QStringList keys() const { return m_object.keys(); }
    bool isEmpty() const { return m_object.isEmpty(); }
    int size() const { return m_object.size(); }

    // A copy: later changes to the map do not reach it.
    QJsonObject toJsonObject() const { return m_object; }
    operator QJsonObject() const { return m_object; }

private:
    QJsonObject m_object;
};

} // namespace Common
