#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

namespace Models {

// One theme: a table of named colours.
class ColorsProvider {
public:
    virtual ~ColorsProvider() = default;

    // False when the theme has no such name; true otherwise, with an invalid colour if the entry does not parse.
    virtual bool tryGetColor(const QByteArray& name, QColor& color) const = 0;
    virtual QString getThemeName() const = 0;
};

} // namespace Models
