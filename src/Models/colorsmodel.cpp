/*
 * Copies the colours of a chosen theme into properties that QML binds to. applyTheme() walks one
 * table of names and setters, asks the theme's provider for each name through getColor(), and
 * hands the answer to the setter, which goes through updateColor() to store it and signal only a
 * real change. The themes and their names sit in two lists that addTheme() extends together, so
 * one index serves both the colours and the icon paths. The constructor adds two themes and
 * applies the first, so a new model already has its colours.
 */
#include "Models/colorsmodel.h"

#include <QDebug>

#include "Models/hashmapcolorsprovider.h"

namespace Models {

namespace {

using ColorSetter = void (ColorsModel::*)(const QColor&);

// Pairs the key a theme is asked for with the setter that takes the answer. The key is matched at
// run time only: a misspelt one compiles, then logs a warning and turns that colour black. The
// setter is checked by the compiler.
struct ThemedColor {
    const char* name;
    ColorSetter setter;
};

// The order in which a theme is applied. Light blue comes last: no view reads it yet, but a published
// property should not stay invalid when the theme defines it.
const ThemedColor kThemedColors[] = {
    {"redColor", &ColorsModel::setRedColor},
    {"panelColor", &ColorsModel::setPanelColor},
    {"panelDarkerColor", &ColorsModel::setPanelDarkerColor},
    {"panelDarkColor", &ColorsModel::setPanelDarkColor},
    {"whiteColor", &ColorsModel::setWhiteColor},
    {"blueColor", &ColorsModel::setBlueColor},
    {"linkClickedColor", &ColorsModel::setLinkClickedColor},
    {"inputBackgroundColor", &ColorsModel::setInputBackgroundColor},
    {"inputInactiveBackground", &ColorsModel::setInputInactiveBackground},
    {"inputForegroundColor", &ColorsModel::setInputForegroundColor},
    {"inputInactiveForeground", &ColorsModel::setInputInactiveForeground},
    {"labelActiveForeground", &ColorsModel::setLabelActiveForeground},
    {"labelInactiveForeground", &ColorsModel::setLabelInactiveForeground},
    {"inputHintForeground", &ColorsModel::setInputHintForeground},
    {"buttonDefaultBackground", &ColorsModel::setButtonDefaultBackground},
    {"buttonDefaultForeground", &ColorsModel::setButtonDefaultForeground},
    {"buttonHoverBackground", &ColorsModel::setButtonHoverBackground},
    {"buttonHoverForeground", &ColorsModel::setButtonHoverForeground},
    {"buttonPressedBackground", &ColorsModel::setButtonPressedBackground},
    {"buttonPressedForeground", &ColorsModel::setButtonPressedForeground},
    {"buttonDisabledForeground", &ColorsModel::setButtonDisabledForeground},
    {"buttonDisabledBackground", &ColorsModel::setButtonDisabledBackground},
    {"comboboxItemForeground", &ColorsModel::setComboboxItemForeground},
    {"comboboxSelectedItemForeground", &ColorsModel::setComboboxSelectedItemForeground},
    {"comboboxSelectedItemBackground", &ColorsModel::setComboboxSelectedItemBackground},
    {"timerLabelForeground", &ColorsModel::setTimerLabelForeground},
    {"tabHoverColor", &ColorsModel::setTabHoverColor},
    {"comboboxSeparatorColor", &ColorsModel::setComboboxSeparatorColor},
    {"checkboxNormalBorder", &ColorsModel::setCheckboxNormalBorder},
    {"checkboxCheckedBackground", &ColorsModel::setCheckboxCheckedBackground},
    {"checkboxCheckedBorder", &ColorsModel::setCheckboxCheckedBorder},
    {"checkboxHoverBackground", &ColorsModel::setCheckboxHoverBackground},
    {"checkboxHoverBorder", &ColorsModel::setCheckboxHoverBorder},
    {"checkboxCheckmarkColor", &ColorsModel::setCheckboxCheckmarkColor},
    {"checkboxCheckedHoverBorder", &ColorsModel::setCheckboxCheckedHoverBorder},
    {"checkboxCheckedHoverBackground", &ColorsModel::setCheckboxCheckedHoverBackground},
    {"popupBackgroundColor", &ColorsModel::setPopupBackgroundColor},
    {"popupGlowColor", &ColorsModel::setPopupGlowColor},
    {"textSelectionColor", &ColorsModel::setTextSelectionColor},
    {"lightBlueColor", &ColorsModel::setLightBlueColor},
};

} // namespace

// The order fixes the indexes: createWhiteTheme() becomes 0 and createDarkTheme() becomes 1, and
// themes added later follow from 2. Swapping the two lines would change what a stored index means
// and which theme getAssetForTheme() falls back to. No listener can be connected yet, so the
// signals of applyTheme(0) reach nobody.
ColorsModel::ColorsModel() {
    addTheme(std::make_shared<HashMapColorsProvider>(createWhiteTheme()));
    addTheme(std::make_shared<HashMapColorsProvider>(createDarkTheme()));
    applyTheme(0);
}

// The provider is dereferenced, so it must not be null. Both lists grow in the same call and
// nothing removes from them, so an index stays valid for the life of the model. The size after the
// push is one more than the new index: the third theme makes it 3 and returns 2.
std::size_t ColorsModel::addTheme(const std::shared_ptr<ColorsProvider>& provider) {
    m_themes.push_back(provider);
    m_themeNames.append(provider->getThemeName());
    return m_themes.size() - 1;
}

// An index outside the list leaves colours and index as they were and sends no signal. A valid one
// is applied in full even when it is the current theme, which restores colours changed through the
// setters.
void ColorsModel::applyTheme(std::size_t index) {
    qInfo() << index << "out of" << m_themes.size();
    if (index >= m_themes.size()) {
        return;
    }

    const auto& provider = m_themes[index];
    // Each setter signals on its own, so a slot that runs during the loop can see a mix of old and
    // new colours. The parentheses around this->*themed.setter are needed, because a call binds
    // tighter than ->*.
    for (const auto& themed : kThemedColors) {
        (this->*themed.setter)(getColor(QByteArray(themed.name), provider));
    }
    // Updated after the loop, so whoever hears themeIndexChanged finds the colours of the new
    // theme in place.
    if (m_themeIndex != static_cast<int>(index)) {
        m_themeIndex = static_cast<int>(index);
        emit themeIndexChanged(m_themeIndex);
    }
    emit themeChanged();
}

// A colour the theme lacks becomes black, so the setter still gets a valid colour and the gap
// shows up in the log.
QColor ColorsModel::getColor(const QByteArray& name, const std::shared_ptr<ColorsProvider>& provider) const {
    QColor color;
    if (provider->tryGetColor(name, color)) {
        return color;
    }
    qWarning() << "Color not found:" << name;
    return QColor(QStringLiteral("#000000"));
}

// Turns a theme's name into a folder: spaces go, the rest becomes lower case. For a theme named
// "My Theme", "close.svg" gives "qrc:/assets/mytheme/close.svg". A new theme therefore needs an
// icon folder named to this rule.
QString ColorsModel::getAssetForTheme(const QString& assetName, int themeIndex) const {
    // A stale index from the settings file still gets the icons of the default theme.
    if (themeIndex < 0 || themeIndex >= m_themeNames.size()) {
        qWarning() << "Invalid theme index:" << themeIndex;
        themeIndex = 0;
    }
    QString themeName = m_themeNames.value(themeIndex);
    themeName.remove(QLatin1Char(' '));
    qDebug() << assetName << themeName;
    // The two-argument arg() fills both places in one pass, so a %1 inside a theme name is left as
    // it is; two chained arg() calls would replace it.
    return QStringLiteral("qrc:/assets/%1/%2").arg(themeName.toLower(), assetName);
}

// The member and the signal passed in must belong to the same colour. Equality is QColor's own,
// which also compares the colour spec, so the same shade given as HSV instead of RGB counts as a
// change.
void ColorsModel::updateColor(QColor& member, const QColor& value, void (ColorsModel::*changed)(const QColor&)) {
    // Setting the same value again ends here, which stops a slot that writes the colour back from
    // looping.
    if (member == value) {
        return;
    }
    // Stored before the signal, so a slot that calls the getter already reads the new value.
    member = value;
    emit(this->*changed)(value);
}

// This setter and those below differ only in the member and the signal they pass. The members
// share one type and so do the signals, so a mixed-up pair compiles and shows only as a binding
// that misses its update.
void ColorsModel::setRedColor(const QColor& value) {
    updateColor(m_redColor, value, &ColorsModel::redColorChanged);
}
void ColorsModel::setBlueColor(const QColor& value) {
    updateColor(m_blueColor, value, &ColorsModel::blueColorChanged);
}
void ColorsModel::setLightBlueColor(const QColor& value) {
    updateColor(m_lightBlueColor, value, &ColorsModel::lightBlueColorChanged);
}
void ColorsModel::setWhiteColor(const QColor& value) {
    updateColor(m_whiteColor, value, &ColorsModel::whiteColorChanged);
}
void ColorsModel::setPanelColor(const QColor& value) {
    updateColor(m_panelColor, value, &ColorsModel::panelColorChanged);
}
void ColorsModel::setPanelDarkerColor(const QColor& value) {
    updateColor(m_panelDarkerColor, value, &ColorsModel::panelDarkerColorChanged);
}
void ColorsModel::setPanelDarkColor(const QColor& value) {
    updateColor(m_panelDarkColor, value, &ColorsModel::panelDarkColorChanged);
}
void ColorsModel::setLinkClickedColor(const QColor& value) {
    updateColor(m_linkClickedColor, value, &ColorsModel::linkClickedColorChanged);
}
void ColorsModel::setInputBackgroundColor(const QColor& value) {
    updateColor(m_inputBackgroundColor, value, &ColorsModel::inputBackgroundColorChanged);
}
void ColorsModel::setInputInactiveBackground(const QColor& value) {
    updateColor(m_inputInactiveBackground, value, &ColorsModel::inputInactiveBackgroundChanged);
}
void ColorsModel::setInputForegroundColor(const QColor& value) {
    updateColor(m_inputForegroundColor, value, &ColorsModel::inputForegroundColorChanged);
}
void ColorsModel::setInputInactiveForeground(const QColor& value) {
    updateColor(m_inputInactiveForeground, value, &ColorsModel::inputInactiveForegroundChanged);
}
void ColorsModel::setLabelActiveForeground(const QColor& value) {
    updateColor(m_labelActiveForeground, value, &ColorsModel::labelActiveForegroundChanged);
}
void ColorsModel::setLabelInactiveForeground(const QColor& value) {
    updateColor(m_labelInactiveForeground, value, &ColorsModel::labelInactiveForegroundChanged);
}
void ColorsModel::setInputHintForeground(const QColor& value) {
    updateColor(m_inputHintForeground, value, &ColorsModel::inputHintForegroundChanged);
}
void ColorsModel::setButtonHoverBackground(const QColor& value) {
    updateColor(m_buttonHoverBackground, value, &ColorsModel::buttonHoverBackgroundChanged);
}
void ColorsModel::setButtonHoverForeground(const QColor& value) {
    updateColor(m_buttonHoverForeground, value, &ColorsModel::buttonHoverForegroundChanged);
}
void ColorsModel::setButtonPressedBackground(const QColor& value) {
    updateColor(m_buttonPressedBackground, value, &ColorsModel::buttonPressedBackgroundChanged);
}
void ColorsModel::setButtonPressedForeground(const QColor& value) {
    updateColor(m_buttonPressedForeground, value, &ColorsModel::buttonPressedForegroundChanged);
}
void ColorsModel::setButtonDisabledForeground(const QColor& value) {
    updateColor(m_buttonDisabledForeground, value, &ColorsModel::buttonDisabledForegroundChanged);
}
void ColorsModel::setButtonDisabledBackground(const QColor& value) {
    updateColor(m_buttonDisabledBackground, value, &ColorsModel::buttonDisabledBackgroundChanged);
}
void ColorsModel::setButtonDefaultBackground(const QColor& value) {
    updateColor(m_buttonDefaultBackground, value, &ColorsModel::buttonDefaultBackgroundChanged);
}
void ColorsModel::setButtonDefaultForeground(const QColor& value) {
    updateColor(m_buttonDefaultForeground, value, &ColorsModel::buttonDefaultForegroundChanged);
}
// The setters do not follow the table's order, and need not: applyTheme() goes by the table alone.
void ColorsModel::setCheckboxNormalBorder(const QColor& value) {
    updateColor(m_checkboxNormalBorder, value, &ColorsModel::checkboxNormalBorderChanged);
}
void ColorsModel::setCheckboxCheckedHoverBackground(const QColor& value) {
    updateColor(m_checkboxCheckedHoverBackground, value, &ColorsModel::checkboxCheckedHoverBackgroundChanged);
}
void ColorsModel::setCheckboxCheckedHoverBorder(const QColor& value) {
    updateColor(m_checkboxCheckedHoverBorder, value, &ColorsModel::checkboxCheckedHoverBorderChanged);
}
void ColorsModel::setCheckboxCheckedBackground(const QColor& value) {
    updateColor(m_checkboxCheckedBackground, value, &ColorsModel::checkboxCheckedBackgroundChanged);
}
void ColorsModel::setCheckboxCheckedBorder(const QColor& value) {
    updateColor(m_checkboxCheckedBorder, value, &ColorsModel::checkboxCheckedBorderChanged);
}
void ColorsModel::setCheckboxHoverBackground(const QColor& value) {
    updateColor(m_checkboxHoverBackground, value, &ColorsModel::checkboxHoverBackgroundChanged);
}
void ColorsModel::setCheckboxHoverBorder(const QColor& value) {
    updateColor(m_checkboxHoverBorder, value, &ColorsModel::checkboxHoverBorderChanged);
}
void ColorsModel::setCheckboxCheckmarkColor(const QColor& value) {
    updateColor(m_checkboxCheckmarkColor, value, &ColorsModel::checkboxCheckmarkColorChanged);
}
void ColorsModel::setTimerLabelForeground(const QColor& value) {
    updateColor(m_timerLabelForeground, value, &ColorsModel::timerLabelForegroundChanged);
}
void ColorsModel::setComboboxItemForeground(const QColor& value) {
    updateColor(m_comboboxItemForeground, value, &ColorsModel::comboboxItemForegroundChanged);
}
void ColorsModel::setComboboxSelectedItemForeground(const QColor& value) {
    updateColor(m_comboboxSelectedItemForeground, value, &ColorsModel::comboboxSelectedItemForegroundChanged);
}
void ColorsModel::setComboboxSelectedItemBackground(const QColor& value) {
    updateColor(m_comboboxSelectedItemBackground, value, &ColorsModel::comboboxSelectedItemBackgroundChanged);
}
void ColorsModel::setTabHoverColor(const QColor& value) {
    updateColor(m_tabHoverColor, value, &ColorsModel::tabHoverColorChanged);
}
void ColorsModel::setComboboxSeparatorColor(const QColor& value) {
    updateColor(m_comboboxSeparatorColor, value, &ColorsModel::comboboxSeparatorColorChanged);
}
void ColorsModel::setPopupBackgroundColor(const QColor& value) {
    updateColor(m_popupBackgroundColor, value, &ColorsModel::popupBackgroundColorChanged);
}
void ColorsModel::setPopupGlowColor(const QColor& value) {
    updateColor(m_popupGlowColor, value, &ColorsModel::popupGlowColorChanged);
}
// Callers outside applyTheme() reach this setter and its siblings as slots or property writes; the
// value is kept as given, even an invalid QColor.
void ColorsModel::setTextSelectionColor(const QColor& value) {
    updateColor(m_textSelectionColor, value, &ColorsModel::textSelectionColorChanged);
}

} // namespace Models
