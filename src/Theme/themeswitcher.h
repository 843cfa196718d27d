#pragma once

#include <QObject>

namespace Models {
class ColorsModel;
class SettingsModel;
} // namespace Models

namespace Theme {

class ColorSchemePortal;

// Applies the theme the settings ask for: the stored one, or the desktop's preference while the
// settings follow the system. Published as "themeSwitcher" for the settings page.
class ThemeSwitcher : public QObject {
    Q_OBJECT
    // The settings page's choice: 0 System, 1 Light, 2 Dark.
    Q_PROPERTY(int choice READ getChoice WRITE setChoice NOTIFY choiceChanged)

public:
    enum Choice { System = 0, Light = 1, Dark = 2 };
    Q_ENUM(Choice)

    static constexpr int LIGHT_THEME_INDEX = 0;
    static constexpr int DARK_THEME_INDEX = 1;

    ThemeSwitcher(Models::SettingsModel& settings, Models::ColorsModel& colors, ColorSchemePortal& portal,
                  QObject* parent = nullptr);

    int getChoice() const;
    void setChoice(int choice);

    // The theme to apply; a stored index outside the known themes gives the light one.
    static int themeIndexFor(bool followSystem, bool systemPrefersDark, int storedIndex, int themeCount);

signals:
    void choiceChanged(int choice);

private:
    void update();

    Models::SettingsModel& m_settings;
    Models::ColorsModel& m_colors;
    ColorSchemePortal& m_portal;
    int m_choice = System;
};

} // namespace Theme
