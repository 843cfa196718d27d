/*
 * Keeps the applied theme and the published choice in step with the settings and the desktop's
 * preference. setChoice() only writes settings; their change signals, like the portal's, lead to
 * update(), which works out the index afresh, applies it if it differs and announces a changed
 * choice.
 */
#include "Theme/themeswitcher.h"

#include <QDebug>

#include "Models/colorsmodel.h"
#include "Models/settingsmodel.h"
#include "Theme/colorschemeportal.h"

namespace Theme {

ThemeSwitcher::ThemeSwitcher(Models::SettingsModel& settings, Models::ColorsModel& colors, ColorSchemePortal& portal,
                             QObject* parent)
    : QObject(parent), m_settings(settings), m_colors(colors), m_portal(portal) {
    connect(&m_settings, &Models::SettingsModel::followSystemThemeChanged, this, &ThemeSwitcher::update);
    connect(&m_settings, &Models::SettingsModel::selectedThemeIndexChanged, this, &ThemeSwitcher::update);
    connect(&m_portal, &ColorSchemePortal::prefersDarkChanged, this, &ThemeSwitcher::update);
    update();
}

int ThemeSwitcher::getChoice() const {
    return m_choice;
}

void ThemeSwitcher::setChoice(int choice) {
    qInfo() << choice;
    switch (choice) {
    case System:
        m_settings.setFollowSystemTheme(true);
        break;
    case Light:
        // The index is stored before following ends, so the update() that sees following switched
        // off already finds the new theme. The other order could briefly apply the old stored one.
        m_settings.setSelectedThemeIndex(LIGHT_THEME_INDEX);
        m_settings.setFollowSystemTheme(false);
        break;
    case Dark:
        m_settings.setSelectedThemeIndex(DARK_THEME_INDEX);
        m_settings.setFollowSystemTheme(false);
        break;
    default:
        qWarning() << "Invalid theme choice:" << choice;
        break;
    }
}

int ThemeSwitcher::themeIndexFor(bool followSystem, bool systemPrefersDark, int storedIndex, int themeCount) {
    if (followSystem) {
        return systemPrefersDark ? DARK_THEME_INDEX : LIGHT_THEME_INDEX;
    }
    // With two themes, a stored 2 or -1 falls back to 0.
    return (storedIndex >= 0 && storedIndex < themeCount) ? storedIndex : LIGHT_THEME_INDEX;
}

void ThemeSwitcher::update() {
    const bool follow = m_settings.getFollowSystemTheme();
    const int index =
        themeIndexFor(follow, m_portal.prefersDark(), m_settings.getSelectedThemeIndex(), m_colors.getThemeCount());
    if (index != m_colors.getThemeIndex()) {
        m_colors.applyTheme(static_cast<std::size_t>(index));
    }

    int choice = System;
    if (!follow) {
        // Any index other than the dark one is reported as Light, even if more themes exist.
        choice = (index == DARK_THEME_INDEX) ? Dark : Light;
    }
    if (choice != m_choice) {
        m_choice = choice;
        emit choiceChanged(choice);
    }
}

} // namespace Theme
