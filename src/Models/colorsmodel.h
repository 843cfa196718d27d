/*
 * Declares the palette object that QML reads: one property per colour, each with its getter,
 * setter, change signal and member, plus the theme list behind them. The members hold the colours
 * in force now, while the providers in m_themes are consulted when applyTheme() copies from them.
 * A colour can therefore come from a theme or from a direct write, and the later of the two wins.
 * Views follow single colours through the colour signals, the icons through themeIndex, and a
 * theme switch as a whole through themeChanged().
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

#include "Models/colorsprovider.h"

namespace Models {

// Every colour the QML layer paints with, and the URLs of the theme's icons. Published as "uiColors".
class ColorsModel : public QObject {
    Q_OBJECT
    // Always empty; a binding that reads it is re-evaluated whenever a theme is applied.
    Q_PROPERTY(QString themeRefresh READ getThemeRefresh NOTIFY themeChanged)
    // The theme whose colours are applied; the icons are looked up for it.
    Q_PROPERTY(int themeIndex READ getThemeIndex NOTIFY themeIndexChanged)
    Q_PROPERTY(QColor redColor READ getRedColor WRITE setRedColor NOTIFY redColorChanged)
    Q_PROPERTY(QColor blueColor READ getBlueColor WRITE setBlueColor NOTIFY blueColorChanged)
    Q_PROPERTY(QColor lightBlueColor READ getLightBlueColor WRITE setLightBlueColor NOTIFY lightBlueColorChanged)
    Q_PROPERTY(QColor whiteColor READ getWhiteColor WRITE setWhiteColor NOTIFY whiteColorChanged)
    Q_PROPERTY(QColor panelColor READ getPanelColor WRITE setPanelColor NOTIFY panelColorChanged)
    Q_PROPERTY(
        QColor panelDarkerColor READ getPanelDarkerColor WRITE setPanelDarkerColor NOTIFY panelDarkerColorChanged)
    Q_PROPERTY(QColor panelDarkColor READ getPanelDarkColor WRITE setPanelDarkColor NOTIFY panelDarkColorChanged)
    Q_PROPERTY(
        QColor linkClickedColor READ getLinkClickedColor WRITE setLinkClickedColor NOTIFY linkClickedColorChanged)
    Q_PROPERTY(QColor inputBackgroundColor READ getInputBackgroundColor WRITE setInputBackgroundColor NOTIFY
                   inputBackgroundColorChanged)
    Q_PROPERTY(QColor inputInactiveBackground READ getInputInactiveBackground WRITE setInputInactiveBackground NOTIFY
                   inputInactiveBackgroundChanged)
    Q_PROPERTY(QColor inputForegroundColor READ getInputForegroundColor WRITE setInputForegroundColor NOTIFY
                   inputForegroundColorChanged)
    Q_PROPERTY(QColor inputInactiveForeground READ getInputInactiveForeground WRITE setInputInactiveForeground NOTIFY
                   inputInactiveForegroundChanged)
    Q_PROPERTY(QColor labelActiveForeground READ getLabelActiveForeground WRITE setLabelActiveForeground NOTIFY
                   labelActiveForegroundChanged)
    Q_PROPERTY(QColor labelInactiveForeground READ getLabelInactiveForeground WRITE setLabelInactiveForeground NOTIFY
                   labelInactiveForegroundChanged)
    Q_PROPERTY(QColor inputHintForeground READ getInputHintForeground WRITE setInputHintForeground NOTIFY
                   inputHintForegroundChanged)
    Q_PROPERTY(QColor buttonHoverBackground READ getButtonHoverBackground WRITE setButtonHoverBackground NOTIFY
                   buttonHoverBackgroundChanged)
    Q_PROPERTY(QColor buttonHoverForeground READ getButtonHoverForeground WRITE setButtonHoverForeground NOTIFY
                   buttonHoverForegroundChanged)
    Q_PROPERTY(QColor buttonPressedBackground READ getButtonPressedBackground WRITE setButtonPressedBackground NOTIFY
                   buttonPressedBackgroundChanged)
    Q_PROPERTY(QColor buttonPressedForeground READ getButtonPressedForeground WRITE setButtonPressedForeground NOTIFY
                   buttonPressedForegroundChanged)
    Q_PROPERTY(QColor buttonDisabledForeground READ getButtonDisabledForeground WRITE setButtonDisabledForeground NOTIFY
                   buttonDisabledForegroundChanged)
    Q_PROPERTY(QColor buttonDisabledBackground READ getButtonDisabledBackground WRITE setButtonDisabledBackground NOTIFY
                   buttonDisabledBackgroundChanged)
    Q_PROPERTY(QColor buttonDefaultBackground READ getButtonDefaultBackground WRITE setButtonDefaultBackground NOTIFY
                   buttonDefaultBackgroundChanged)
    Q_PROPERTY(QColor buttonDefaultForeground READ getButtonDefaultForeground WRITE setButtonDefaultForeground NOTIFY
                   buttonDefaultForegroundChanged)
    Q_PROPERTY(QColor checkboxNormalBorder READ getCheckboxNormalBorder WRITE setCheckboxNormalBorder NOTIFY
                   checkboxNormalBorderChanged)
    Q_PROPERTY(QColor checkboxCheckedHoverBackground READ getCheckboxCheckedHoverBackground WRITE
                   setCheckboxCheckedHoverBackground NOTIFY checkboxCheckedHoverBackgroundChanged)
    Q_PROPERTY(QColor checkboxCheckedHoverBorder READ getCheckboxCheckedHoverBorder WRITE setCheckboxCheckedHoverBorder
                   NOTIFY checkboxCheckedHoverBorderChanged)
    Q_PROPERTY(QColor checkboxCheckedBackground READ getCheckboxCheckedBackground WRITE setCheckboxCheckedBackground
                   NOTIFY checkboxCheckedBackgroundChanged)
    Q_PROPERTY(QColor checkboxCheckedBorder READ getCheckboxCheckedBorder WRITE setCheckboxCheckedBorder NOTIFY
                   checkboxCheckedBorderChanged)
    Q_PROPERTY(QColor checkboxHoverBackground READ getCheckboxHoverBackground WRITE setCheckboxHoverBackground NOTIFY
                   checkboxHoverBackgroundChanged)
    Q_PROPERTY(QColor checkboxHoverBorder READ getCheckboxHoverBorder WRITE setCheckboxHoverBorder NOTIFY
                   checkboxHoverBorderChanged)
    Q_PROPERTY(QColor checkboxCheckmarkColor READ getCheckboxCheckmarkColor WRITE setCheckboxCheckmarkColor NOTIFY
                   checkboxCheckmarkColorChanged)
    Q_PROPERTY(QColor timerLabelForeground READ getTimerLabelForeground WRITE setTimerLabelForeground NOTIFY
                   timerLabelForegroundChanged)
    Q_PROPERTY(QColor comboboxItemForeground READ getComboboxItemForeground WRITE setComboboxItemForeground NOTIFY
                   comboboxItemForegroundChanged)
    Q_PROPERTY(QColor comboboxSelectedItemForeground READ getComboboxSelectedItemForeground WRITE
                   setComboboxSelectedItemForeground NOTIFY comboboxSelectedItemForegroundChanged)
    Q_PROPERTY(QColor comboboxSelectedItemBackground READ getComboboxSelectedItemBackground WRITE
                   setComboboxSelectedItemBackground NOTIFY comboboxSelectedItemBackgroundChanged)
    Q_PROPERTY(QColor tabHoverColor READ getTabHoverColor WRITE setTabHoverColor NOTIFY tabHoverColorChanged)
    Q_PROPERTY(QColor comboboxSeparatorColor READ getComboboxSeparatorColor WRITE setComboboxSeparatorColor NOTIFY
                   comboboxSeparatorColorChanged)
    Q_PROPERTY(QColor popupBackgroundColor READ getPopupBackgroundColor WRITE setPopupBackgroundColor NOTIFY
                   popupBackgroundColorChanged)
    Q_PROPERTY(QColor popupGlowColor READ getPopupGlowColor WRITE setPopupGlowColor NOTIFY popupGlowColorChanged)
    Q_PROPERTY(QColor textSelectionColor READ getTextSelectionColor WRITE setTextSelectionColor NOTIFY
                   textSelectionColorChanged)

public:
    // Takes no parent, so the creator has to keep the object alive while QML uses it. After it
    // returns, two themes are known and index 0 is applied.
    ColorsModel();

    // Adds a theme at the next index and returns that index.
    std::size_t addTheme(const std::shared_ptr<ColorsProvider>& provider);
    // Takes an index that addTheme() returned. It is neither a slot nor invokable, so QML can read
    // the result but cannot switch the theme itself; that is left to C++ code.
    void applyTheme(std::size_t index);
    // Asks the provider passed in, which need not be the current theme or one that was added, and
    // changes nothing in the model. The provider must not be null.
    QColor getColor(const QByteArray& name, const std::shared_ptr<ColorsProvider>& provider) const;
    // QML tracks the properties a binding reads, not what a C++ method reads inside, so the index
    // comes in as a parameter: a binding that passes themeIndex is evaluated again when the theme
    // changes. The returned URL is built from names alone, with no check that the file exists.
    Q_INVOKABLE QString getAssetForTheme(const QString& assetName, int themeIndex) const;

    // QML evaluates a binding again because of the NOTIFY signal, not because the value differs,
    // so a constant is enough here.
    QString getThemeRefresh() const { return QString(); }
    // From outside the value is a valid index, as the constructor has already replaced the initial
    // -1 and applyTheme() refuses indexes beyond the list.
    int getThemeIndex() const { return m_themeIndex; }
    // Valid indexes run from 0 to this count minus 1, so 0 and 1 right after construction. It is
    // not a property, so addTheme() tells no one that it grew.
    int getThemeCount() const { return static_cast<int>(m_themes.size()); }
    // The colour getters return copies. Changing a copy leaves the model as it is; only a setter
    // stores a colour and signals it.
    QColor getRedColor() const { return m_redColor; }
    QColor getBlueColor() const { return m_blueColor; }
    QColor getLightBlueColor() const { return m_lightBlueColor; }
    QColor getWhiteColor() const { return m_whiteColor; }
    QColor getPanelColor() const { return m_panelColor; }
    QColor getPanelDarkerColor() const { return m_panelDarkerColor; }
    QColor getPanelDarkColor() const { return m_panelDarkColor; }
    QColor getLinkClickedColor() const { return m_linkClickedColor; }
    QColor getInputBackgroundColor() const { return m_inputBackgroundColor; }
    // Each colour is kept by itself: the inactive input colours are not derived from the active
    // ones, so a theme has to give both.
    QColor getInputInactiveBackground() const { return m_inputInactiveBackground; }
    QColor getInputForegroundColor() const { return m_inputForegroundColor; }
    QColor getInputInactiveForeground() const { return m_inputInactiveForeground; }
    QColor getLabelActiveForeground() const { return m_labelActiveForeground; }
    QColor getLabelInactiveForeground() const { return m_labelInactiveForeground; }
    QColor getInputHintForeground() const { return m_inputHintForeground; }
    // Four button states, default, hover, pressed and disabled, each have a background and a
    // foreground, which makes eight values. The model knows nothing of the state a button is in;
    // the caller picks the pair.
    QColor getButtonHoverBackground() const { return m_buttonHoverBackground; }
    QColor getButtonHoverForeground() const { return m_buttonHoverForeground; }
    QColor getButtonPressedBackground() const { return m_buttonPressedBackground; }
    QColor getButtonPressedForeground() const { return m_buttonPressedForeground; }
    QColor getButtonDisabledForeground() const { return m_buttonDisabledForeground; }
    QColor getButtonDisabledBackground() const { return m_buttonDisabledBackground; }
    QColor getButtonDefaultBackground() const { return m_buttonDefaultBackground; }
    QColor getButtonDefaultForeground() const { return m_buttonDefaultForeground; }
    // The checkbox has a border for its normal state but no normal background, and the checked
    // state has its own hover pair beside the plain hover pair.
    QColor getCheckboxNormalBorder() const { return m_checkboxNormalBorder; }
    QColor getCheckboxCheckedHoverBackground() const { return m_checkboxCheckedHoverBackground; }
    QColor getCheckboxCheckedHoverBorder() const { return m_checkboxCheckedHoverBorder; }
    QColor getCheckboxCheckedBackground() const { return m_checkboxCheckedBackground; }
    QColor getCheckboxCheckedBorder() const { return m_checkboxCheckedBorder; }
    QColor getCheckboxHoverBackground() const { return m_checkboxHoverBackground; }
    QColor getCheckboxHoverBorder() const { return m_checkboxHoverBorder; }
    QColor getCheckboxCheckmarkColor() const { return m_checkboxCheckmarkColor; }
    QColor getTimerLabelForeground() const { return m_timerLabelForeground; }
    // A plain combobox item has a foreground only, while a selected one has a foreground and a
    // background.
    QColor getComboboxItemForeground() const { return m_comboboxItemForeground; }
    QColor getComboboxSelectedItemForeground() const { return m_comboboxSelectedItemForeground; }
    QColor getComboboxSelectedItemBackground() const { return m_comboboxSelectedItemBackground; }
    QColor getTabHoverColor() const { return m_tabHoverColor; }
    QColor getComboboxSeparatorColor() const { return m_comboboxSeparatorColor; }
    QColor getPopupBackgroundColor() const { return m_popupBackgroundColor; }
    QColor getPopupGlowColor() const { return m_popupGlowColor; }
    QColor getTextSelectionColor() const { return m_textSelectionColor; }

public slots:
    // These are the WRITE functions of the properties, so QML can assign a colour too. Such a
    // value touches neither the provider nor themeIndex and lasts until the next applyTheme(),
    // which puts the theme's colour back.
    void setRedColor(const QColor& value);
    void setBlueColor(const QColor& value);
    void setLightBlueColor(const QColor& value);
    void setWhiteColor(const QColor& value);
    void setPanelColor(const QColor& value);
    void setPanelDarkerColor(const QColor& value);
    void setPanelDarkColor(const QColor& value);
    void setLinkClickedColor(const QColor& value);
    void setInputBackgroundColor(const QColor& value);
    void setInputInactiveBackground(const QColor& value);
    void setInputForegroundColor(const QColor& value);
    void setInputInactiveForeground(const QColor& value);
    void setLabelActiveForeground(const QColor& value);
    void setLabelInactiveForeground(const QColor& value);
    void setInputHintForeground(const QColor& value);
    void setButtonHoverBackground(const QColor& value);
    void setButtonHoverForeground(const QColor& value);
    void setButtonPressedBackground(const QColor& value);
    void setButtonPressedForeground(const QColor& value);
    void setButtonDisabledForeground(const QColor& value);
    void setButtonDisabledBackground(const QColor& value);
    void setButtonDefaultBackground(const QColor& value);
    void setButtonDefaultForeground(const QColor& value);
    void setCheckboxNormalBorder(const QColor& value);
    void setCheckboxCheckedHoverBackground(const QColor& value);
    void setCheckboxCheckedHoverBorder(const QColor& value);
    void setCheckboxCheckedBackground(const QColor& value);
    void setCheckboxCheckedBorder(const QColor& value);
    void setCheckboxHoverBackground(const QColor& value);
    void setCheckboxHoverBorder(const QColor& value);
    void setCheckboxCheckmarkColor(const QColor& value);
    void setTimerLabelForeground(const QColor& value);
    void setComboboxItemForeground(const QColor& value);
    void setComboboxSelectedItemForeground(const QColor& value);
    void setComboboxSelectedItemBackground(const QColor& value);
    void setTabHoverColor(const QColor& value);
    void setComboboxSeparatorColor(const QColor& value);
    void setPopupBackgroundColor(const QColor& value);
    void setPopupGlowColor(const QColor& value);
    void setTextSelectionColor(const QColor& value);

signals:
    // Sent last by applyTheme(), and also when the theme already in force is applied again, when
    // themeIndexChanged() stays silent.
    void themeChanged();
    // Sent between the colour signals and themeChanged(), and only when the index differs.
    // Applying theme 1 while 0 is current sends it with 1; applying 1 again does not.
    void themeIndexChanged(int value);
    // The colour signals keep this one parameter list, since updateColor() takes a pointer to a
    // member function of exactly this type.
    void redColorChanged(const QColor& value);
    void blueColorChanged(const QColor& value);
    void lightBlueColorChanged(const QColor& value);
    void whiteColorChanged(const QColor& value);
    void panelColorChanged(const QColor& value);
    void panelDarkerColorChanged(const QColor& value);
    void panelDarkColorChanged(const QColor& value);
    void linkClickedColorChanged(const QColor& value);
    void inputBackgroundColorChanged(const QColor& value);
    void inputInactiveBackgroundChanged(const QColor& value);
    void inputForegroundColorChanged(const QColor& value);
    void inputInactiveForegroundChanged(const QColor& value);
    void labelActiveForegroundChanged(const QColor& value);
    void labelInactiveForegroundChanged(const QColor& value);
    void inputHintForegroundChanged(const QColor& value);
    void buttonHoverBackgroundChanged(const QColor& value);
    void buttonHoverForegroundChanged(const QColor& value);
    void buttonPressedBackgroundChanged(const QColor& value);
    void buttonPressedForegroundChanged(const QColor& value);
    // A theme switch sends only the signals of colours that differ from the value now held; when
    // both themes have the same disabled foreground, for example, this one stays silent.
    void buttonDisabledForegroundChanged(const QColor& value);
    void buttonDisabledBackgroundChanged(const QColor& value);
    void buttonDefaultBackgroundChanged(const QColor& value);
    void buttonDefaultForegroundChanged(const QColor& value);
    void checkboxNormalBorderChanged(const QColor& value);
    void checkboxCheckedHoverBackgroundChanged(const QColor& value);
    void checkboxCheckedHoverBorderChanged(const QColor& value);
    void checkboxCheckedBackgroundChanged(const QColor& value);
    void checkboxCheckedBorderChanged(const QColor& value);
    void checkboxHoverBackgroundChanged(const QColor& value);
    void checkboxHoverBorderChanged(const QColor& value);
    void checkboxCheckmarkColorChanged(const QColor& value);
    void timerLabelForegroundChanged(const QColor& value);
    void comboboxItemForegroundChanged(const QColor& value);
    void comboboxSelectedItemForegroundChanged(const QColor& value);
    void comboboxSelectedItemBackgroundChanged(const QColor& value);
    void tabHoverColorChanged(const QColor& value);
    void comboboxSeparatorColorChanged(const QColor& value);
    void popupBackgroundColorChanged(const QColor& value);
    void popupGlowColorChanged(const QColor& value);
    void textSelectionColorChanged(const QColor& value);

private:
    // Takes the member by reference and the signal as a member pointer, so one body serves the 40
    // colours. Qt signals are ordinary member functions, so their address can be passed like this.
    void updateColor(QColor& member, const QColor& value, void (ColorsModel::*changed)(const QColor&));

    // Shared ownership keeps each provider alive as long as the model, whatever the caller does
    // with its own pointer. A provider altered after its theme was applied shows up only when
    // applyTheme() runs again.
    std::vector<std::shared_ptr<ColorsProvider>> m_themes;
    // Runs parallel to m_themes: entry 1 here names the theme at index 1 there, so code that
    // removes or reorders themes must change both. The name is read once in addTheme(), so a later
    // rename in the provider does not reach the icon paths.
    QStringList m_themeNames;
    // The value -1 means no theme applied. It differs from each valid index, so the first
    // applyTheme(0) counts as a change; starting at 0 would leave it unsignalled.
    int m_themeIndex = -1;
    // A default-constructed QColor is invalid and differs from any valid colour, so the first
    // valid colour a setter stores is taken as a change. The constructor fills the 40 members
    // through the theme table before anyone can read them.
    QColor m_redColor;
    QColor m_blueColor;
    QColor m_lightBlueColor;
    QColor m_whiteColor;
    QColor m_panelColor;
    QColor m_panelDarkerColor;
    QColor m_panelDarkColor;
    QColor m_linkClickedColor;
    QColor m_inputBackgroundColor;
    QColor m_inputInactiveBackground;
    QColor m_inputForegroundColor;
    QColor m_inputInactiveForeground;
    QColor m_labelActiveForeground;
    QColor m_labelInactiveForeground;
    QColor m_inputHintForeground;
    QColor m_buttonHoverBackground;
    QColor m_buttonHoverForeground;
    QColor m_buttonPressedBackground;
    QColor m_buttonPressedForeground;
    QColor m_buttonDisabledForeground;
    QColor m_buttonDisabledBackground;
    QColor m_buttonDefaultBackground;
    QColor m_buttonDefaultForeground;
    QColor m_checkboxNormalBorder;
    QColor m_checkboxCheckedHoverBackground;
    QColor m_checkboxCheckedHoverBorder;
    QColor m_checkboxCheckedBackground;
    QColor m_checkboxCheckedBorder;
    QColor m_checkboxHoverBackground;
    QColor m_checkboxHoverBorder;
    QColor m_checkboxCheckmarkColor;
    QColor m_timerLabelForeground;
    QColor m_comboboxItemForeground;
    QColor m_comboboxSelectedItemForeground;
    QColor m_comboboxSelectedItemBackground;
    QColor m_tabHoverColor;
    QColor m_comboboxSeparatorColor;
    QColor m_popupBackgroundColor;
    QColor m_popupGlowColor;
    // A further colour takes a member here, a property, a getter, a setter and a signal, and a row
    // in the theme table. A member left out of the table would stay invalid until something set
    // it.
    QColor m_textSelectionColor;
};

} // namespace Models
