/*
 * Looks up theme colours in a hash of text and builds the two themes, white and dark. Each builder
 * sets its base colours first, lets copyCommonColors derive the shared entries from them, then
 * fills in what differs between the themes. Colour text is parsed only when tryGetColor asks for
 * it. Both builders fill the same set of keys, and a key added to just one of them would not be
 * found under the other theme.
 */
#include "Models/hashmapcolorsprovider.h"

namespace Models {

HashMapColorsProvider::HashMapColorsProvider(const ColorsMap& colors) : m_colors(colors) {}

bool HashMapColorsProvider::tryGetColor(const QByteArray& name, QColor& color) const {
    // A find tells a missing name from an entry with empty text. When the name is missing, `color`
    // is left as it was.
    auto it = m_colors.constFind(name);
    if (it == m_colors.constEnd()) {
        return false;
    }
    color.setNamedColor(QString::fromUtf8(it.value()));
    return true;
}

QString HashMapColorsProvider::getThemeName() const {
    // The theme's name shares the table with the colours, so "name" cannot be used as a colour
    // key.
    auto it = m_colors.constFind(QByteArrayLiteral("name"));
    if (it == m_colors.constEnd()) {
        return QStringLiteral("unknown");
    }
    return QString::fromUtf8(it.value());
}

namespace {

// The entries both themes take from their base colours: inputs from the panel and the labels,
// links and check boxes from the blues.
void copyCommonColors(ColorsMap& c) {
    // The base colours read here must be set before the call: operator[] on a missing key inserts
    // an empty value, and that would be copied without any error.
    c["linkClickedColor"] = c["buttonPressedBackground"];
    c["inputBackgroundColor"] = c["panelColor"];
    c["inputInactiveBackground"] = c["panelColor"];
    c["inputForegroundColor"] = c["labelActiveForeground"];
    c["inputInactiveForeground"] = c["labelInactiveForeground"];
    c["inputHintForeground"] = c["labelInactiveForeground"];
    // The default button and the check box follow the theme's blue: #008bff in the white theme,
    // #5aadff in the dark one.
    c["buttonDefaultBackground"] = c["blueColor"];
    c["checkboxCheckedBackground"] = c["blueColor"];
    c["checkboxCheckedBorder"] = c["blueColor"];
    c["checkboxHoverBackground"] = c["blueColor"];
    c["checkboxHoverBorder"] = c["blueColor"];
}

} // namespace

ColorsMap createWhiteTheme() {
    ColorsMap c;
    c["name"] = "white";
    c["redColor"] = "#ED4C2E";
    c["panelColor"] = "#fafafa";
    c["panelDarkerColor"] = "#f5f5f5";
    c["panelDarkColor"] = "#eeeeee";
    c["whiteColor"] = "#ffffff";
    c["blueColor"] = "#008bff";
    c["lightBlueColor"] = "#a4d3fb";
    c["labelActiveForeground"] = "#616161";
    c["labelInactiveForeground"] = "#9e9e9e";
    c["buttonHoverBackground"] = "#0078dc";
    c["buttonPressedBackground"] = "#005fcb";
    c["buttonDisabledBackground"] = "#a4d3fb";
    c["timerLabelForeground"] = "#212121";
    c["checkboxNormalBorder"] = "#bdbdbd";
    c["textSelectionColor"] = "#69baff";

    // Has to stand between the base colours it reads and the entries below, one of which reads a
    // colour it sets.
    copyCommonColors(c);
    c["buttonDefaultForeground"] = c["whiteColor"];
    c["buttonHoverForeground"] = c["whiteColor"];
    c["buttonPressedForeground"] = c["whiteColor"];
    // inputBackgroundColor comes from copyCommonColors, which took it from panelColor, so this is
    // #fafafa.
    c["buttonDisabledForeground"] = c["inputBackgroundColor"];
    c["comboboxItemForeground"] = c["panelDarkColor"];
    c["comboboxSelectedItemForeground"] = c["lightBlueColor"];
    c["comboboxSelectedItemBackground"] = c["buttonHoverBackground"];
    c["tabHoverColor"] = c["panelDarkColor"];
    c["comboboxSeparatorColor"] = c["buttonHoverBackground"];
    c["checkboxCheckmarkColor"] = c["whiteColor"];
    // A checked box darkens under the mouse here, from #008bff to #005fcb; the dark theme lightens
    // it instead.
    c["checkboxCheckedHoverBorder"] = c["buttonPressedBackground"];
    c["checkboxCheckedHoverBackground"] = c["buttonPressedBackground"];
    c["popupBackgroundColor"] = c["panelColor"];
    c["popupGlowColor"] = c["labelInactiveForeground"];
    return c;
}

ColorsMap createDarkTheme() {
    ColorsMap c;
    c["name"] = "dark";
    c["redColor"] = "#ff7a66";
    c["panelColor"] = "#1e1f22";
    // Raised surfaces are lighter on a dark desktop, so the "darker" panels step up in lightness.
    c["panelDarkerColor"] = "#26282c";
    c["panelDarkColor"] = "#3a3d42";
    c["whiteColor"] = "#ffffff";
    // Light enough to read as text on the panels; surfaces in this blue carry dark text.
    c["blueColor"] = "#5aadff";
    c["lightBlueColor"] = "#0a3a6e";
    c["labelActiveForeground"] = "#d5d7db";
    c["labelInactiveForeground"] = "#9a9ea6";
    c["buttonHoverBackground"] = "#84c2ff";
    c["buttonPressedBackground"] = "#3d93ea";
    c["buttonDisabledBackground"] = "#2c3e52";
    c["timerLabelForeground"] = "#f1f2f4";
    c["checkboxNormalBorder"] = "#80848c";
    c["textSelectionColor"] = "#1f5f99";

    copyCommonColors(c);
    // The button blues of this theme are light, so their text is nearly black where the white
    // theme uses white. The hover, pressed, combo box item and check mark entries below copy this
    // value and must come after it.
    c["buttonDefaultForeground"] = "#0c1826";
    c["buttonHoverForeground"] = c["buttonDefaultForeground"];
    c["buttonPressedForeground"] = c["buttonDefaultForeground"];
    c["buttonDisabledForeground"] = "#7f8b99";
    c["comboboxItemForeground"] = c["buttonDefaultForeground"];
    c["comboboxSelectedItemForeground"] = c["lightBlueColor"];
    // The hovered row carries white text.
    c["comboboxSelectedItemBackground"] = "#1565c0";
    c["tabHoverColor"] = "#33363b";
    c["comboboxSeparatorColor"] = c["buttonPressedBackground"];
    c["checkboxCheckmarkColor"] = c["buttonDefaultForeground"];
    // Takes the hover blue, #84c2ff, which is lighter than the checked #5aadff.
    c["checkboxCheckedHoverBorder"] = c["buttonHoverBackground"];
    c["checkboxCheckedHoverBackground"] = c["buttonHoverBackground"];
    c["popupBackgroundColor"] = "#2a2c30";
    c["popupGlowColor"] = "#000000";
    return c;
}

} // namespace Models
