/*
 * Builds the tray menu once and keeps its entries and the tooltip text matching the timer. Clicks
 * go out as calls on the TimerControl, or as signals for the window and quitting, and do not touch
 * the entries themselves. The control's own signals lead back to updateActions() and
 * updateToolTip(), which read its current state afresh.
 */
#include "Tray/traymenu.h"

#include <QAction>
#include <QMenu>

#include "Control/timercontrol.h"

namespace Tray {

TrayMenu::TrayMenu(Control::TimerControl& control, QObject* parent)
    : QObject(parent), m_control(control), m_menu(std::make_unique<QMenu>()) {
    // Left without text here; updateActions() sets the label before the constructor ends.
    m_showAction = m_menu->addAction(QString());
    m_showAction->setObjectName(QStringLiteral("showAction"));
    m_menu->addSeparator();
    m_pauseAction = m_menu->addAction(tr("Pause"));
    m_pauseAction->setObjectName(QStringLiteral("pauseAction"));
    m_stopAction = m_menu->addAction(tr("Stop"));
    m_stopAction->setObjectName(QStringLiteral("stopAction"));
    m_cancelAction = m_menu->addAction(tr("Cancel"));
    m_cancelAction->setObjectName(QStringLiteral("cancelAction"));
    m_startAgainAction = m_menu->addAction(tr("Start again"));
    m_startAgainAction->setObjectName(QStringLiteral("startAgainAction"));
    m_startBreakAction = m_menu->addAction(tr("Start break"));
    m_startBreakAction->setObjectName(QStringLiteral("startBreakAction"));
    m_skipBreakAction = m_menu->addAction(tr("Skip break"));
    m_skipBreakAction->setObjectName(QStringLiteral("skipBreakAction"));
    m_extendOneAction = m_menu->addAction(tr("+1 min"));
    m_extendOneAction->setObjectName(QStringLiteral("extendOneAction"));
    m_extendFiveAction = m_menu->addAction(tr("+5 min"));
    m_extendFiveAction->setObjectName(QStringLiteral("extendFiveAction"));
    m_menu->addSeparator();
    m_quitAction = m_menu->addAction(tr("Quit"));
    m_quitAction->setObjectName(QStringLiteral("quitAction"));

    // The handler and the label both go by m_windowVisible, so the owner must report each change
    // through setWindowVisible(); a click does not flip the flag.
    connect(m_showAction, &QAction::triggered, this, [this]() {
        if (m_windowVisible) {
            emit hideWindowRequested();
        } else {
            emit showWindowRequested();
        }
    });
    connect(m_pauseAction, &QAction::triggered, this, [this]() { m_control.togglePause(); });
    connect(m_stopAction, &QAction::triggered, this, [this]() { m_control.stop(); });
    connect(m_cancelAction, &QAction::triggered, this, [this]() { m_control.cancel(); });
    connect(m_startAgainAction, &QAction::triggered, this, [this]() { m_control.startAgain(); });
    connect(m_quitAction, &QAction::triggered, this, &TrayMenu::quitRequested);
    connect(m_startBreakAction, &QAction::triggered, this, [this]() { m_control.startBreak(); });
    connect(m_skipBreakAction, &QAction::triggered, this, [this]() { m_control.skipBreak(); });
    // extend() is given seconds: 60 for the "+1 min" entry, 300 for "+5 min".
    connect(m_extendOneAction, &QAction::triggered, this, [this]() { m_control.extend(60); });
    connect(m_extendFiveAction, &QAction::triggered, this, [this]() { m_control.extend(300); });

    connect(&m_control, &Control::TimerControl::changed, this, [this]() {
        updateActions();
        updateToolTip();
    });
    // A tick refreshes the tooltip alone; the entries wait for changed or offerChanged.
    connect(&m_control, &Control::TimerControl::ticked, this, &TrayMenu::updateToolTip);
    connect(&m_control, &Control::TimerControl::offerChanged, this, &TrayMenu::updateActions);

    // Has to come after all the actions are created, because updateActions() dereferences them
    // without null checks.
    updateActions();
    updateToolTip();
}

// Defined here, where QMenu is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete the menu.
TrayMenu::~TrayMenu() = default;

void TrayMenu::setWindowVisible(bool visible) {
    m_windowVisible = visible;
    updateActions();
}

void TrayMenu::setBreaksOffered(bool offered) {
    // Visibility is separate from the enabled state, which updateActions() goes on setting while
    // the entries are hidden.
    m_startBreakAction->setVisible(offered);
    m_skipBreakAction->setVisible(offered);
}

void TrayMenu::setToolTipExtra(const QString& line) {
    m_toolTipExtra = line;
    updateToolTip();
}

QString TrayMenu::toolTipFor(const QString& state, int remainingSeconds, const QString& description) {
    // Adding 59 before the integer division rounds up: 61 seconds give 120 / 60 = 2 minutes, 60
    // give 1 and 0 gives 0. A negative remainder counts as 0.
    const int minutes = (qMax(0, remainingSeconds) + 59) / 60;
    QString text;
    if (state == QLatin1String("running")) {
        // tr() fills in %n before arg() inserts the description, so a "%n" typed into a
        // description stays plain text.
        text = description.isEmpty() ? tr("Running, %n minute(s) left.", nullptr, minutes)
                                     : tr("Running, %n minute(s) left: %1", nullptr, minutes).arg(description);
    } else if (state == QLatin1String("paused")) {
        text = description.isEmpty() ? tr("Paused, %n minute(s) left.", nullptr, minutes)
                                     : tr("Paused, %n minute(s) left: %1", nullptr, minutes).arg(description);
    } else {
        text = tr("No task is running.");
    }
    // The name needs a line of its own: StatusNotifierTray::setToolTip() splits at the first line
    // break into title and text.
    return tr("Kestrova") + QLatin1Char('\n') + text;
}

void TrayMenu::updateActions() {
    m_showAction->setText(m_windowVisible ? tr("Hide Kestrova") : tr("Show Kestrova"));
    // One entry serves both directions, matching togglePause(). When the timer can neither pause
    // nor resume, it reads "Pause" and is disabled.
    m_pauseAction->setText(m_control.canResume() ? tr("Resume") : tr("Pause"));
    m_pauseAction->setEnabled(m_control.canPause() || m_control.canResume());
    m_stopAction->setEnabled(m_control.canStop());
    m_cancelAction->setEnabled(m_control.canCancel());
    m_startAgainAction->setEnabled(m_control.canStartAgain());
    m_startBreakAction->setEnabled(m_control.canStartBreak());
    m_skipBreakAction->setEnabled(m_control.canSkipBreak());
    m_extendOneAction->setEnabled(m_control.canExtend());
    m_extendFiveAction->setEnabled(m_control.canExtend());
}

void TrayMenu::updateToolTip() {
    QString toolTip = toolTipFor(m_control.state(), m_control.remainingSeconds(), m_control.description());
    if (!m_toolTipExtra.isEmpty()) {
        toolTip += QLatin1Char('\n') + m_toolTipExtra;
    }
    // Ticks within the same minute build the same text, for example 119 and 61 seconds both give 2
    // minutes, so the comparison keeps listeners from resetting an unchanged tooltip.
    if (toolTip != m_toolTip) {
        m_toolTip = toolTip;
        emit toolTipChanged(m_toolTip);
    }
}

} // namespace Tray
