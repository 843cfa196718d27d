#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>

class QDBusPendingCallWatcher;

namespace Theme {

// The desktop's light or dark preference, read from the XDG desktop portal
// (org.freedesktop.portal.Settings, "color-scheme" in "org.freedesktop.appearance") and followed
// through its SettingChanged signal. Without a portal the preference stays light.
class ColorSchemePortal : public QObject {
    Q_OBJECT
public:
    explicit ColorSchemePortal(const QDBusConnection& bus, QObject* parent = nullptr);

    // Subscribes to changes and asks for the current value; the answer arrives later.
    void start();
    bool prefersDark() const { return m_prefersDark; }

    // The portal's value: 0 no preference, 1 prefer dark, 2 prefer light; -1 when the variant holds
    // no unsigned number. The portal's Read wraps the value in a second variant; both forms are read.
    static int schemeFromVariant(const QVariant& value);

signals:
    void prefersDarkChanged(bool prefersDark);

private slots:
    void onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    void onReadFinished(QDBusPendingCallWatcher* watcher);
    void setScheme(int scheme);

    QDBusConnection m_bus;
    bool m_prefersDark = false;
};

} // namespace Theme
