/*
 * Follows the desktop's light or dark preference over D-Bus without blocking. start() subscribes
 * to the portal's change signal, then sends one asynchronous Read. Values from both routes pass
 * through schemeFromVariant() and end in setScheme(), the one place that changes m_prefersDark. A
 * failed read leaves the flag as it was.
 */
#include "Theme/colorschemeportal.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>

namespace Theme {

namespace {
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");
constexpr int kPreferDark = 1;
} // namespace

ColorSchemePortal::ColorSchemePortal(const QDBusConnection& bus, QObject* parent) : QObject(parent), m_bus(bus) {}

void ColorSchemePortal::start() {
    if (!m_bus.isConnected()) {
        qInfo() << "No session bus for the colour scheme portal, using the light theme";
        return;
    }
    // Naming the service makes Qt deliver the signal only from the portal's current owner.
    // QDBusConnection offers no pointer-to-member overload for bus signals.
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                  SLOT(onSettingChanged(QString, QString, QDBusVariant)));

    // Read goes out after the subscription, so a change made in between still arrives through the
    // signal.
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    call << kNamespace << kKey;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &ColorSchemePortal::onReadFinished);
}

int ColorSchemePortal::schemeFromVariant(const QVariant& value) {
    QVariant inner = value;
    // Each round takes off one D-Bus wrapper: a signal's value needs one round, Read's doubly
    // wrapped value two. Nesting deeper than three is left wrapped and fails the type check below.
    for (int depth = 0; depth < 3 && inner.userType() == qMetaTypeId<QDBusVariant>(); ++depth) {
        inner = inner.value<QDBusVariant>().variant();
    }
    // The check is strict: a signed integer or a string gives -1 too, which setScheme() reads as
    // light.
    if (inner.userType() != QMetaType::UInt) {
        return -1;
    }
    return static_cast<int>(inner.toUInt());
}

void ColorSchemePortal::onReadFinished(QDBusPendingCallWatcher* watcher) {
    // Deferred because the watcher is still emitting finished(); without this it would live as
    // long as its parent.
    watcher->deleteLater();
    QDBusPendingReply<QDBusVariant> reply = *watcher;
    if (reply.isError()) {
        qInfo() << "No colour scheme from the desktop portal, using the light theme:" << reply.error().name();
        return;
    }
    const int scheme = schemeFromVariant(QVariant::fromValue(reply.value()));
    qInfo() << "Desktop colour scheme:" << scheme;
    setScheme(scheme);
}

void ColorSchemePortal::onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value) {
    // The subscription has no argument filter, so changes to unrelated settings arrive here too.
    if (nameSpace != kNamespace || key != kKey) {
        return;
    }
    const int scheme = schemeFromVariant(QVariant::fromValue(value));
    qInfo() << "Desktop colour scheme changed:" << scheme;
    setScheme(scheme);
}

void ColorSchemePortal::setScheme(int scheme) {
    // "No preference" and unknown values read as light.
    const bool dark = (scheme == kPreferDark);
    // Only a flip of the flag is announced: going from 0 to 2 is silent, as both mean light. The
    // flag is stored first because listeners read prefersDark() back.
    if (dark != m_prefersDark) {
        m_prefersDark = dark;
        emit prefersDarkChanged(dark);
    }
}

} // namespace Theme
