/*
 * Keeps the session's lock state and the machine's sleep as two flags and reports them through
 * lockedChanged and sleepingChanged. start() subscribes to logind's sleep signal and to the
 * session that findSession() finds, then reads LockedHint for a lock that came earlier. The D-Bus
 * slots check the sender with fromLogind() before they change a flag. When logind gets a new
 * owner, onOwnerChanged() repeats the search and ends a sleep still marked as running.
 */
#include "Platform/logindpresence.h"

#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDebug>

#include <unistd.h>

namespace Platform {

namespace {
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSession = QStringLiteral("org.freedesktop.login1.Session");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// Limits each blocking call. findSession() makes up to three in a row, so it can take about 6
// seconds to give up.
constexpr int CALL_TIMEOUT_MILLIS = 2000;
} // namespace

LogindPresence::LogindPresence(const QDBusConnection& systemBus, QObject* parent)
    : QObject(parent), m_bus(systemBus), m_owner(systemBus, QString::fromLatin1(SERVICE)) {}

bool LogindPresence::start() {
    if (!m_bus.isConnected() || m_owner.owner().isEmpty()) {
        qInfo() << "logind is not on the system bus: no pause for lock or sleep from it";
        return false;
    }
    m_started = true;
    connect(&m_owner, &BusNameOwner::ownerChanged, this, &LogindPresence::onOwnerChanged);
    // Any sender is let through to the slots, which check it against the owner themselves.
    m_bus.connect(QString(), kManagerPath, kManager, QStringLiteral("PrepareForSleep"), this,
                  SLOT(onPrepareForSleep(bool, QDBusMessage)));

    followSession(findSession());
    // Sleep signals come from the manager and need no session, so this still counts as started;
    // hasSession() tells the caller that the lock has to come from elsewhere.
    if (m_sessionPath.isEmpty()) {
        qInfo() << "logind knows no session of this process: following sleep only";
        return true;
    }
    qInfo() << "Following logind session" << m_sessionPath;
    return true;
}

// Moves the three session subscriptions to `path` and reads the lock anew. An empty path, from a
// search that failed, leaves the session followed so far in place.
void LogindPresence::followSession(const QString& path) {
    // The subscriptions name no sender, so they outlast a restart of logind; with the same path
    // only the hint can be out of date.
    if (path.isEmpty() || path == m_sessionPath) {
        readLockedHint();
        return;
    }
    // Without this the slots would go on hearing the old session next to the new one.
    if (!m_sessionPath.isEmpty()) {
        m_bus.disconnect(QString(), m_sessionPath, kSession, QStringLiteral("Lock"), this, SLOT(onLock(QDBusMessage)));
        m_bus.disconnect(QString(), m_sessionPath, kSession, QStringLiteral("Unlock"), this,
                         SLOT(onUnlock(QDBusMessage)));
        m_bus.disconnect(QString(), m_sessionPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                         SLOT(onPropertiesChanged(QString, QVariantMap, QStringList, QDBusMessage)));
    }
    m_sessionPath = path;
    m_bus.connect(QString(), m_sessionPath, kSession, QStringLiteral("Lock"), this, SLOT(onLock(QDBusMessage)));
    m_bus.connect(QString(), m_sessionPath, kSession, QStringLiteral("Unlock"), this, SLOT(onUnlock(QDBusMessage)));
    m_bus.connect(QString(), m_sessionPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                  SLOT(onPropertiesChanged(QString, QVariantMap, QStringList, QDBusMessage)));
    // Read after subscribing: a lock that falls between the two steps still arrives as a signal.
    readLockedHint();
}

void LogindPresence::readLockedHint() {
    if (m_sessionPath.isEmpty()) {
        return;
    }
    QDBusMessage get =
        QDBusMessage::createMethodCall(QString::fromLatin1(SERVICE), m_sessionPath, kProperties, QStringLiteral("Get"));
    get << kSession << QStringLiteral("LockedHint");
    const QDBusReply<QDBusVariant> hint = m_bus.call(get, QDBus::Block, CALL_TIMEOUT_MILLIS);
    // A failed or timed-out call leaves m_locked as it was instead of counting as unlocked.
    if (hint.isValid()) {
        setLocked(hint.value().variant().toBool());
    }
}

void LogindPresence::onOwnerChanged(const QString& owner) {
    // Gone, logind cannot tell us anything; we wait for it to be back.
    if (!m_started || owner.isEmpty()) {
        return;
    }
    qInfo() << "logind restarted as" << owner;
    // The lock is read before the wake is announced below, so a receiver of sleepingChanged(false)
    // finds isLocked() already refreshed.
    followSession(findSession());
    // A logind that runs again runs on an awake machine: whatever wake it owed us is not coming.
    if (m_sleeping) {
        qInfo() << "The wake was lost with logind's restart: woken up";
        m_sleeping = false;
        emit sleepingChanged(false);
    }
    qInfo() << "Following logind again, session" << m_sessionPath;
}

// Tries this process's id, then XDG_SESSION_ID, then the "auto" object, and returns the first path
// that logind confirms, or an empty string.
QString LogindPresence::findSession() const {
    const auto call = [this](const QString& method, const QVariant& argument) {
        QDBusMessage message =
            QDBusMessage::createMethodCall(QString::fromLatin1(SERVICE), kManagerPath, kManager, method);
        message << argument;
        const QDBusReply<QDBusObjectPath> reply = m_bus.call(message, QDBus::Block, CALL_TIMEOUT_MILLIS);
        // An error becomes an empty path, which is what sends the search on to its next attempt.
        return reply.isValid() ? reply.value().path() : QString();
    };
    // The method takes an unsigned 32-bit number; a plain int would go out with another D-Bus type
    // and not match.
    QString path = call(QStringLiteral("GetSessionByPID"), QVariant::fromValue(static_cast<uint>(::getpid())));
    const QString sessionId = qEnvironmentVariable("XDG_SESSION_ID");
    if (path.isEmpty() && !sessionId.isEmpty()) {
        path = call(QStringLiteral("GetSession"), sessionId);
    }
    if (path.isEmpty()) {
        // logind resolves "auto" to the caller's session, or the user's display session.
        const QString automatic = QStringLiteral("/org/freedesktop/login1/session/auto");
        QDBusMessage get =
            QDBusMessage::createMethodCall(QString::fromLatin1(SERVICE), automatic, kProperties, QStringLiteral("Get"));
        get << kSession << QStringLiteral("Id");
        // Only whether a reply comes matters; the Id in it is not used.
        if (m_bus.call(get, QDBus::Block, CALL_TIMEOUT_MILLIS).type() == QDBusMessage::ReplyMessage) {
            path = automatic;
        }
    }
    return path;
}

// Compares the sender's bus name with logind's current owner, as the subscriptions accept signals
// from anyone.
bool LogindPresence::fromLogind(const QDBusMessage& message) const {
    if (m_owner.isOwner(message.service())) {
        return true;
    }
    qWarning() << "Ignoring" << message.member() << "from" << message.service() << "which is not logind";
    return false;
}

void LogindPresence::onPrepareForSleep(bool start, const QDBusMessage& message) {
    if (fromLogind(message)) {
        qInfo() << (start ? "Going to sleep" : "Woken up");
        // Kept so that onOwnerChanged() can tell whether a wake is still due.
        m_sleeping = start;
        emit sleepingChanged(start);
    }
}

void LogindPresence::onLock(const QDBusMessage& message) {
    if (!fromLogind(message)) {
        return;
    }
    // setLocked() would stay silent here because the flag does not change, so the signal is sent
    // directly.
    if (m_locked) {
        qInfo() << "Session locked again";
        emit lockedChanged(true);
        return;
    }
    setLocked(true);
}

void LogindPresence::onUnlock(const QDBusMessage& message) {
    if (fromLogind(message)) {
        setLocked(false);
    }
}

void LogindPresence::onPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&,
                                         const QDBusMessage& message) {
    // The sender is checked last, so changes to other properties are passed over without a warning
    // in the log.
    if (interface != kSession || !changed.contains(QStringLiteral("LockedHint")) || !fromLogind(message)) {
        return;
    }
    setLocked(changed.value(QStringLiteral("LockedHint")).toBool());
}

void LogindPresence::setLocked(bool locked) {
    // Drops repeats: a LockedHint of false that follows an Unlock signals nothing more.
    if (m_locked != locked) {
        qInfo() << "Session locked:" << locked;
        m_locked = locked;
        emit lockedChanged(locked);
    }
}

} // namespace Platform
