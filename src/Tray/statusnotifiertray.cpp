#include "Tray/statusnotifiertray.h"

#include <KStatusNotifierItem>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QMenu>

namespace Tray {

StatusNotifierTray::StatusNotifierTray(QObject* parent)
    : QObject(parent), m_item(new KStatusNotifierItem(QCoreApplication::applicationName(), this)) {
    m_item->setCategory(KStatusNotifierItem::ApplicationStatus);
    m_item->setTitle(QCoreApplication::applicationName());
    // Its own Quit entry would ask for confirmation and bypass the orderly shutdown; ours is in the menu.
    m_item->setStandardActionsEnabled(false);
    m_item->setStatus(KStatusNotifierItem::Active);
    m_menu = new QMenu();
    m_item->setContextMenu(m_menu);
    connect(m_item, &KStatusNotifierItem::activateRequested, this, [this]() { emit activated(takeToken()); });
    connect(m_item, &KStatusNotifierItem::secondaryActivateRequested, this, [this]() { emit activated(takeToken()); });
}

StatusNotifierTray::~StatusNotifierTray() {
    if (m_source != nullptr) {
        m_source->removeEventFilter(this);
    }
}

void StatusNotifierTray::setIcon(const QIcon& icon) {
    // The item sends the icon's own sizes, and a drawing (our frames) has none: panels would show
    // their "missing icon" picture. Rendered at the sizes panels use, it has them.
    QIcon rendered;
    for (const int size : {16, 22, 24, 32, 48, 64}) {
        rendered.addPixmap(icon.pixmap(size, size));
    }
    m_item->setIconByPixmap(rendered);
}

void StatusNotifierTray::setToolTip(const QString& toolTip) {
    const int lineEnd = toolTip.indexOf(QLatin1Char('\n'));
    m_item->setToolTipTitle(lineEnd < 0 ? toolTip : toolTip.left(lineEnd));
    m_item->setToolTipSubTitle(lineEnd < 0 ? QString() : toolTip.mid(lineEnd + 1));
}

void StatusNotifierTray::setMenu(QMenu* source) {
    if (m_source != nullptr) {
        m_source->removeEventFilter(this);
    }
    m_source = source;
    if (m_source != nullptr) {
        m_source->installEventFilter(this);
    }
    mirrorMenu();
}

bool StatusNotifierTray::eventFilter(QObject* watched, QEvent* event) {
    // Removed actions leave the copy by themselves; an added one may go anywhere in the source.
    if (watched == m_source && event->type() == QEvent::ActionAdded) {
        mirrorMenu();
    }
    return QObject::eventFilter(watched, event);
}

void StatusNotifierTray::mirrorMenu() {
    // The same actions in a second menu: their texts, states and triggers stay the source's.
    m_menu->clear();
    if (m_source != nullptr) {
        m_menu->addActions(m_source->actions());
    }
}

QString StatusNotifierTray::takeToken() {
    // A host hands a token over before each click it has one for; an old one was used up.
    const QString token = m_item->providedToken();
    if (token == m_usedToken) {
        return QString();
    }
    m_usedToken = token;
    return token;
}

} // namespace Tray
