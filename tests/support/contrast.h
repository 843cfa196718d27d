#pragma once

#include <QColor>
#include <QtMath>

namespace TestSupport {

// Relative luminance and contrast ratio as WCAG 2 defines them (1:1 to 21:1).
inline qreal relativeLuminance(const QColor& color) {
    auto channel = [](qreal c) { return c <= 0.03928 ? c / 12.92 : qPow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

inline qreal contrastRatio(const QColor& a, const QColor& b) {
    const qreal la = relativeLuminance(a);
    const qreal lb = relativeLuminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

} // namespace TestSupport
