#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QString>

namespace Platform {

// Follows which connection owns a well-known bus name, so that signals claiming to come from a
// service can be checked against its owner: any client can emit a signal with the same path and
// interface.
class BusNameOwner : public QObject {
    Q_OBJECT
public:
    BusNameOwner(const QDBusConnection& bus, const QString& name, QObject* parent = nullptr);

    // The owner's unique name (":1.42"); empty while nobody owns the name.
    const QString& owner() const { return m_owner; }
    bool isOwner(const QString& sender) const { return !m_owner.isEmpty() && sender == m_owner; }

signals:
    void ownerChanged(const QString& owner);

private:
    QDBusServiceWatcher m_watcher;
    QString m_owner;
};

} // namespace Platform
