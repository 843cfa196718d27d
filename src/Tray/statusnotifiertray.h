#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class KStatusNotifierItem;
class QIcon;
class QMenu;

namespace Tray {

// The tray icon on a StatusNotifierItem host, through KDE's implementation: unlike Qt's it can be
// made whenever a panel appears, opens the menu itself for hosts that only call ContextMenu, and keeps
// the activation token a host hands over before a click.
class StatusNotifierTray : public QObject {
    Q_OBJECT
public:
    explicit StatusNotifierTray(QObject* parent = nullptr);
    ~StatusNotifierTray() override;

    void setIcon(const QIcon& icon);
    // The first line is the title, the rest the text below it.
    void setToolTip(const QString& toolTip);
    // Shows the entries of `source`, which stays the caller's; the item owns the menu it shows.
    void setMenu(QMenu* source);

signals:
    // A click on the icon, with the host's activation token for it (empty when it gave none).
    void activated(const QString& token);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mirrorMenu();
    QString takeToken();

    KStatusNotifierItem* m_item = nullptr;
    QMenu* m_menu = nullptr; // owned by m_item
    QPointer<QMenu> m_source;
    QString m_usedToken;
};

} // namespace Tray
