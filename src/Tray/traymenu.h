#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QAction;
class QMenu;

namespace Control {
class TimerControl;
}

namespace Tray {

// The tray icon's context menu and tooltip. Qt shows the menu itself on an XEmbed tray and exports it
// over DBusMenu on a StatusNotifierItem tray. Entries that do not apply to the timer's state are
// disabled rather than hidden, so the menu keeps its shape; only the break entries go away while
// breaks are switched off.
class TrayMenu : public QObject {
    Q_OBJECT
public:
    explicit TrayMenu(Control::TimerControl& control, QObject* parent = nullptr);
    ~TrayMenu() override;

    QMenu* menu() const { return m_menu.get(); }
    QString toolTip() const { return m_toolTip; }

    // Switches the first entry between showing and hiding the window.
    void setWindowVisible(bool visible);
    // Shows or hides "Start break" and "Skip break" with the setting that offers breaks.
    void setBreaksOffered(bool offered);
    // A line under the timer's state in the tooltip, such as the daily goal's; empty for none.
    void setToolTipExtra(const QString& line);

    // Whole minutes, rounded up, so the text changes at most once a minute.
    static QString toolTipFor(const QString& state, int remainingSeconds, const QString& description);

signals:
    void showWindowRequested();
    void hideWindowRequested();
    void quitRequested();
    void toolTipChanged(const QString& toolTip);

private:
    void updateActions();
    void updateToolTip();

    Control::TimerControl& m_control;
    std::unique_ptr<QMenu> m_menu;
    QAction* m_showAction = nullptr;
    QAction* m_pauseAction = nullptr; // Pause or Resume
    QAction* m_stopAction = nullptr;
    QAction* m_cancelAction = nullptr;
    QAction* m_startAgainAction = nullptr;
    QAction* m_startBreakAction = nullptr;
    QAction* m_skipBreakAction = nullptr;
    QAction* m_extendOneAction = nullptr;
    QAction* m_extendFiveAction = nullptr;
    QAction* m_quitAction = nullptr;
    QString m_toolTip;
    QString m_toolTipExtra;
    bool m_windowVisible = true;
};

} // namespace Tray
