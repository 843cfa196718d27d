#include "Tray/traynotificationservice.h"

#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDebug>
#include <QGuiApplication>
#include <QMenu>
#include <QMetaMethod>
#include <QQuickWindow>
#include <qpa/qplatformnativeinterface.h>

#include "Common/constants.h"
#include "Common/descriptiontext.h"
#include "Services/desktopnotifier.h"
#include "Tray/statusnotifiertray.h"

namespace Tray {

namespace {

constexpr int kMessageDuration = 7000;      // milliseconds
constexpr int kIdleReturnDelay = 15000;     // milliseconds
constexpr double kIdleProgress = 60.0;      // percent; frame 5 of 13
constexpr double kStartProgress = 99.99999; // percent; the full disc

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

} // namespace

TrayNotificationService::TrayNotificationService() : TrayNotificationService(QDBusConnection::sessionBus()) {}

TrayNotificationService::TrayNotificationService(const QDBusConnection& notificationBus)
    : m_bus(notificationBus), m_messageIcon(QStringLiteral(":/assets/icon.png")) {
    // Asked before the icon exists, as Qt does when it picks the tray back end for the icon.
    m_statusNotifierTray = isStatusNotifierHostRegistered(notificationBus);
    m_trayIcon = new QSystemTrayIcon(this);
    connect(m_trayIcon, &QSystemTrayIcon::messageClicked, this, &TrayNotificationService::onMessageClicked);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, &TrayNotificationService::onTrayIconActivated);

    m_idleTimer = new QTimer(this);
    m_idleTimer->setObjectName(QStringLiteral("idleReturnTimer"));
    m_idleTimer->setSingleShot(true);
    m_idleTimer->setTimerType(Qt::VeryCoarseTimer);
    m_idleTimer->setInterval(kIdleReturnDelay);
    connect(m_idleTimer, &QTimer::timeout, this, &TrayNotificationService::onIntervalEnded);

    m_desktopNotifier =
        new Services::DesktopNotifier(notificationBus, Services::DesktopNotifier::DEFAULT_REPLY_TIMEOUT_MS, this);
    connect(m_desktopNotifier, &Services::DesktopNotifier::activated, this, &TrayNotificationService::onMessageClicked);
    connect(m_desktopNotifier, &Services::DesktopNotifier::failed, this,
            &TrayNotificationService::onDesktopNotificationFailed);
    connect(m_desktopNotifier, &Services::DesktopNotifier::actionInvoked, this,
            &TrayNotificationService::notificationActionInvoked);
    connect(m_desktopNotifier, &Services::DesktopNotifier::activationTokenArrived, this,
            &TrayNotificationService::activationTokenArrived);
    watchTrayHosts();
}

void TrayNotificationService::watchTrayHosts() {
    if (m_bus.isConnected()) {
        auto* watcher = new QDBusServiceWatcher(
            kWatcherService, m_bus,
            QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration, this);
        connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, &TrayNotificationService::onTrayHostChanged);
        connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this, &TrayNotificationService::onTrayHostChanged);
        // A panel registers its watcher first and its host a moment later.
        m_bus.connect(kWatcherService, QStringLiteral("/StatusNotifierWatcher"), kWatcherService,
                      QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(onTrayHostChanged()));
    }
    // Qt announces a new XEmbed tray only through its X11 plugin's native interface.
    QObject* native = QGuiApplication::platformNativeInterface();
    if (native != nullptr && QGuiApplication::platformName() == QLatin1String("xcb")) {
        const int signal = native->metaObject()->indexOfSignal("systemTrayWindowChanged(QScreen*)");
        const int slot = metaObject()->indexOfSlot("onTrayHostChanged()");
        if (signal >= 0 && slot >= 0) {
            connect(native, native->metaObject()->method(signal), this, metaObject()->method(slot));
        }
    }
}

TrayNotificationService::~TrayNotificationService() {
    m_trayIcon->hide();
}

void TrayNotificationService::setTrayIcons(QVector<QIcon>&& icons) {
    qInfo() << icons.size();
    m_progressFrames = std::move(icons);
}

int TrayNotificationService::frameForProgress(double progress, int frameCount) {
    const double elapsed = 100.0 - progress;
    int frame = frameCount - 1;
    if (elapsed < 2.0) {
        frame = 0;
    } else if (elapsed < 98.0) {
        // Exactly 2 % elapsed falls here and gives frame 1, continuous with its neighbours above.
        frame = static_cast<int>((elapsed + 0.5) * (frameCount - 2) / 100.0) + 1;
    }
    if (frame < 0 || frame > frameCount - 1) {
        frame = frameCount - 1;
    }
    return frame;
}

void TrayNotificationService::doSetTrayIconProgress(double progress) {
    if (m_progressFrames.isEmpty()) {
        qWarning() << "Tray icons are empty";
        return;
    }
    if (m_trayIcon == nullptr) {
        qWarning() << "Tray icon is NULL";
        return;
    }

    const int frame = frameForProgress(progress, m_progressFrames.size());
    if (frame == m_lastFrameIndex) {
        return;
    }
    applyTrayFrame(frame);
    m_lastFrameIndex = frame;
}

void TrayNotificationService::applyTrayFrame(int index) {
    m_trayIcon->setIcon(showsBreakFrames() ? m_breakFrames.at(index) : m_progressFrames.at(index));
    if (m_statusNotifier != nullptr) {
        m_statusNotifier->setIcon(m_trayIcon->icon());
    }
}

void TrayNotificationService::setBreakTrayIcons(QVector<QIcon>&& icons) {
    m_breakFrames = std::move(icons);
}

void TrayNotificationService::setBreakInterval(bool onBreak) {
    m_onBreak = onBreak;
}

void TrayNotificationService::setDefaultTrayIcon() {
    // Idle looks the same after a break as after a task.
    m_onBreak = false;
    doSetTrayIconProgress(kIdleProgress);
}

void TrayNotificationService::setTrayIconProgress(double progress) {
    if (m_intervalEnabled) {
        doSetTrayIconProgress(progress);
    }
}

void TrayNotificationService::startInterval(bool enabled) {
    qInfo() << "enabled:" << enabled;
    // A return to idle still pending from the previous interval would flash the idle frame.
    m_idleTimer->stop();
    m_lastFrameIndex = -1;
    m_intervalEnabled = enabled;
    // Known before the interval's end, whose message may carry buttons.
    m_desktopNotifier->askCapabilities();
    if (enabled) {
        doSetTrayIconProgress(kStartProgress);
    }
}

void TrayNotificationService::endInterval() {
    qInfo() << "enabled:" << m_intervalEnabled;
    if (!m_intervalEnabled) {
        setDefaultTrayIcon();
        return;
    }
    m_idleTimer->start();
}

void TrayNotificationService::onIntervalEnded() {
    setDefaultTrayIcon();
}

void TrayNotificationService::reset() {
    m_idleTimer->stop();
    m_intervalEnabled = false;
    setDefaultTrayIcon();
}

void TrayNotificationService::showTrayIcon() {
    // Set the idle frame either way: a tray that starts later shows the icon we have, and without one
    // it would show an empty square.
    setDefaultTrayIcon();
    m_iconWanted = true;
    if (m_statusNotifierTray) {
        useStatusNotifierTray();
    } else if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // An XEmbed tray that appears later gets Qt's icon; on Wayland there is none to wait for.
        m_trayIcon->setVisible(true);
    }
    onTrayHostChanged();
    if (!m_iconShown) {
        qWarning() << "System tray is not available";
        qInfo() << "Tray icon visible:" << false << "- waiting for a tray";
    }
}

void TrayNotificationService::onTrayHostChanged() {
    if (!m_iconWanted) {
        return;
    }
    const bool statusNotifierHost = isStatusNotifierHostRegistered(m_bus);
    if (statusNotifierHost && m_statusNotifier == nullptr) {
        useStatusNotifierTray();
    } else if (!statusNotifierHost && m_statusNotifier != nullptr) {
        dropStatusNotifierTray();
    }
    // Only the X11 plugin knows XEmbed trays; elsewhere Qt would answer for its D-Bus tray, ours now.
    const bool xembedTray =
        QGuiApplication::platformName() == QLatin1String("xcb") && QSystemTrayIcon::isSystemTrayAvailable();
    const bool shown = statusNotifierHost || xembedTray;
    if (shown != m_iconShown) {
        m_iconShown = shown;
        qInfo() << "Tray icon visible:" << shown;
        emit trayAvailableChanged(shown);
    }
}

void TrayNotificationService::useStatusNotifierTray() {
    // While the panel is there the item shows the icon; Qt's would be a second one.
    m_trayIcon->setVisible(false);
    m_statusNotifier = new StatusNotifierTray(this);
    m_statusNotifier->setIcon(m_trayIcon->icon());
    m_statusNotifier->setToolTip(m_toolTip);
    m_statusNotifier->setMenu(m_contextMenu);
    connect(m_statusNotifier, &StatusNotifierTray::activated, this, [this](const QString& token) {
        qInfo() << "Tray icon clicked; token:" << !token.isEmpty();
        if (!token.isEmpty()) {
            emit activationTokenArrived(token);
        }
        raiseWindow();
    });
}

void TrayNotificationService::dropStatusNotifierTray() {
    // Left alone, the item falls back to a QSystemTrayIcon of its own, which in a process whose Qt tray
    // is the D-Bus one could register as a second item when the panel returns. A new item follows it.
    m_statusNotifier->deleteLater();
    m_statusNotifier = nullptr;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        m_trayIcon->setVisible(true);
    }
}

bool TrayNotificationService::trayCanShowMessages() const {
    // Without a tray the icon is never shown, and neither are its balloons. On a StatusNotifierItem
    // tray Qt sends them as notifications that cannot be clicked, so ours go out instead.
    return !m_statusNotifierTray && m_statusNotifier == nullptr && m_trayIcon != nullptr &&
           QSystemTrayIcon::supportsMessages() && QSystemTrayIcon::isSystemTrayAvailable() && m_trayIcon->isVisible();
}

void TrayNotificationService::sendNotification(const QString& title, const QString& rawText) {
    // The text may be a description stored before descriptions were checked.
    const QString text = Common::DescriptionText::forDisplay(rawText);
    if (trayCanShowMessages()) {
        m_trayIcon->showMessage(title, text, m_messageIcon, kMessageDuration);
        return;
    }
    sendDesktopNotification(title, text);
}

void TrayNotificationService::sendActionNotification(const QString& title, const QString& text,
                                                     const QStringList& actions) {
    if (actions.isEmpty() || !notificationButtonsShown()) {
        sendNotification(title, text);
        return;
    }
    m_desktopNotifier->notify(title, text, m_messageIcon.pixmap(QSize(128, 128)).toImage(), actions);
}

bool TrayNotificationService::notificationButtonsShown() const {
    return m_desktopNotifier->serverShowsActions();
}

void TrayNotificationService::sendDesktopNotification(const QString& title, const QString& text) {
    m_desktopNotifier->notify(title, text, m_messageIcon.pixmap(QSize(128, 128)).toImage());
}

void TrayNotificationService::onDesktopNotificationFailed(const QString& error) {
    // Only now is the message lost: name why the tray could not show it, then why the desktop did not.
    if (m_trayIcon == nullptr) {
        qWarning() << "Tray icon is null";
    } else if (!QSystemTrayIcon::supportsMessages()) {
        qWarning() << "QSystemTrayIcon does not support messages";
    } else if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        qWarning() << "System tray is not available";
    } else {
        qWarning() << "Tray icon is not visible";
    }
    qWarning() << "Desktop notification failed:" << error;
}

void TrayNotificationService::setWindow(QQuickWindow* window) {
    m_window = window;
}

void TrayNotificationService::onMessageClicked() {
    raiseWindow();
}

void TrayNotificationService::onTrayIconActivated(QSystemTrayIcon::ActivationReason reason) {
    qInfo() << static_cast<int>(reason);
    // A right click opens the menu, where showing the window is one entry among others.
    const bool opensMenu = reason == QSystemTrayIcon::Context && m_trayIcon->contextMenu() != nullptr;
    if (reason != QSystemTrayIcon::Unknown && !opensMenu) {
        raiseWindow();
    }
}

void TrayNotificationService::setContextMenu(QMenu* menu) {
    m_contextMenu = menu;
    m_trayIcon->setContextMenu(menu);
    if (m_statusNotifier != nullptr) {
        m_statusNotifier->setMenu(menu);
    }
}

void TrayNotificationService::setToolTip(const QString& toolTip) {
    m_toolTip = toolTip;
    m_trayIcon->setToolTip(toolTip);
    if (m_statusNotifier != nullptr) {
        m_statusNotifier->setToolTip(toolTip);
    }
}

bool TrayNotificationService::isTrayAvailable() const {
    if (m_iconWanted) {
        return m_iconShown;
    }
    return m_statusNotifierTray || QSystemTrayIcon::isSystemTrayAvailable();
}

bool isStatusNotifierHostRegistered(const QDBusConnection& bus) {
    if (!bus.isConnected()) {
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << QStringLiteral("org.kde.StatusNotifierWatcher") << QStringLiteral("IsStatusNotifierHostRegistered");
    call.setAutoStartService(false);
    const QDBusMessage reply = bus.call(call, QDBus::Block, 2000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return false;
    }
    const bool registered = reply.arguments().first().value<QDBusVariant>().variant().toBool();
    qInfo() << "StatusNotifierItem host registered:" << registered;
    return registered;
}

void setTrayIcons(TrayNotificationService& service) {
    QVector<QIcon> icons;
    icons.reserve(Constants::TRAY_FRAME_COUNT);
    for (int i = 0; i < Constants::TRAY_FRAME_COUNT; ++i) {
        icons.append(QIcon(QString::fromLatin1(Constants::TRAY_FRAME_PATTERN)
                               .arg(i)
                               .arg(QString::fromLatin1(Constants::TRAY_FRAME_PLATFORM_DIR))));
    }
    service.setTrayIcons(std::move(icons));

    QVector<QIcon> breakIcons;
    breakIcons.reserve(Constants::TRAY_FRAME_COUNT);
    for (int i = 0; i < Constants::TRAY_FRAME_COUNT; ++i) {
        breakIcons.append(QIcon(QStringLiteral(":/assets/progress/break/progress%1.svg").arg(i)));
    }
    service.setBreakTrayIcons(std::move(breakIcons));
}

} // namespace Tray
