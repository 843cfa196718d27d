#pragma once

#include <QHash>

#include "Models/colorsprovider.h"

namespace Models {

using ColorsMap = QHash<QByteArray, QByteArray>;

// A theme held as a map from colour name to colour text (UTF-8); the key "name" names the theme.
class HashMapColorsProvider : public ColorsProvider {
public:
    explicit HashMapColorsProvider(const ColorsMap& colors);

    bool tryGetColor(const QByteArray& name, QColor& color) const override;
    QString getThemeName() const override;

private:
    ColorsMap m_colors;
};

// The light theme, "white", at index 0.
ColorsMap createWhiteTheme();
// The dark theme, "dark", at index 1: every text at least 4.5:1 against the surface it is drawn on.
ColorsMap createDarkTheme();

} // namespace Models
