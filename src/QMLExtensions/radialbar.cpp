/*
 * Paints a round gauge: a track, an inner disc, centred text and a progress arc, in that order, so
 * the progress lies over the track. The setters store what paint() reads, and setValue() is the
 * one that schedules a repaint. Text that is too large for the disc is shrunk by fittedFont(), and
 * a non-square item is made square through makeSquare().
 */
#include "QMLExtensions/radialbar.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QThread>
#include <QtMath>
#include <algorithm>

namespace {

// QPainter arc angles are integer sixteenths of a degree.
int toArcAngle(qreal degrees) {
    // The fraction is cut off towards zero: 90 degrees give 1440, while 0.05 degrees give 0.
    return static_cast<int>(degrees * 16);
}

// Share of the inner disc's diameter the text's box may span corner to corner, so the text keeps a
// little air to the ring.
constexpr qreal kTextDiagonalShare = 0.9;

// A box centred in a circle fits when its diagonal is no longer than the diameter: 120 by 50
// measures 130. Taking the larger of advance and inked size covers glyphs that reach beyond their
// advance.
qreal textDiagonal(const QFont& font, const QString& text, QPaintDevice* device) {
    const QFontMetricsF metrics(font, device);
    const QRectF inked = metrics.boundingRect(text);
    const qreal width = std::max(metrics.horizontalAdvance(text), inked.width());
    const qreal height = std::max(metrics.height(), inked.height());
    return qSqrt(width * width + height * height);
}

QFont scaledFont(const QFont& font, qreal factor) {
    QFont scaled = font;
    // A font carries either a pixel or a point size, and pixelSize() is -1 when points are used.
    // The floor of 1 keeps the size valid however small the factor is.
    if (font.pixelSize() > 0) {
        scaled.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * factor)));
    } else {
        scaled.setPointSizeF(std::max(1.0, font.pointSizeF() * factor));
    }
    return scaled;
}

} // namespace

QFont RadialBar::fittedFont(const QFont& font, const QString& text, qreal discDiameter, QPaintDevice* device) {
    const qreal limit = discDiameter * kTextDiagonalShare;
    QFont fitted = font;
    qreal diagonal = textDiagonal(fitted, text, device);
    // Glyph metrics do not scale exactly with the size (hinting), so approach the limit in steps.
    for (int step = 0; diagonal > limit && step < 20; ++step) {
        // With a limit of 144, a diagonal of 200 scales by 0.72. A diagonal of 145 would scale by
        // 0.993, which may change nothing, so each step shrinks by at least 3 percent. The step
        // limit ends the loop when the size floor is reached and the text still does not fit.
        fitted = scaledFont(fitted, std::min(0.97, limit / diagonal));
        diagonal = textDiagonal(fitted, text, device);
    }
    return fitted;
}

RadialBar::RadialBar(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setWidth(200);
    setHeight(200);
    setSmooth(true);
    setAntialiasing(true);
}

void RadialBar::paint(QPainter* painter) {
    const qreal side = std::min(width(), height());
    // This frame already draws with the square side, so it does not depend on when the resize
    // takes effect.
    makeSquare(side);
    const QRectF rect(0, 0, side, side);

    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen = painter->pen();
    pen.setCapStyle(m_penStyle);

    // Qt counts angles anticlockwise from three o'clock. A start angle of 0 thus means six
    // o'clock, 40 lies 40 degrees clockwise from there, and the negative spans run clockwise.
    const qreal startAngle = -90 - m_startAngle;
    const qreal spanAngle = m_dialType == FullDial ? -360 : -m_spanAngle;

    // A pen is centred on its path, so the arc moves inwards by half its width to stay inside the
    // item. With side 200 and dial width 20 the arc's box is 180 wide and the disc inside the ring
    // 160.
    const qreal offset = m_dialWidth / 2;
    const QRectF dialRect = rect.adjusted(offset, offset, -offset, -offset);

    painter->save();
    pen.setWidth(m_dialWidth);
    pen.setColor(m_foregroundColor);
    painter->setPen(pen);
    // Any other dial type draws no track, just the disc, text and progress.
    if (m_dialType == MinToMax) {
        painter->drawArc(dialRect, toArcAngle(startAngle), toArcAngle(spanAngle));
    } else if (m_dialType == FullDial) {
        painter->drawArc(dialRect, -90 * 16, -360 * 16);
    }
    painter->restore();

    painter->save();
    painter->setBrush(QBrush(m_backgroundColor, Qt::SolidPattern));
    painter->setPen(m_backgroundColor);
    painter->drawEllipse(rect.adjusted(2 * offset, 2 * offset, -2 * offset, -2 * offset));
    painter->restore();

    painter->save();
    const QString text = m_showText ? QString::number(m_value, 'g', 6) + m_suffixText : m_suffixText;
    // Four offsets make two ring widths, which leaves the disc's diameter: 200 - 40 = 160, so the
    // text's diagonal may reach 144.
    painter->setFont(fittedFont(m_textFont, text, side - 4 * offset, painter->device()));
    pen.setColor(m_textColor);
    painter->setPen(pen);
    painter->drawText(dialRect, Qt::AlignCenter, text);
    painter->restore();

    painter->save();
    // The local pen is not reset by restore(), so it still has the text colour here and needs its
    // own colour again.
    pen.setWidth(m_dialWidth);
    pen.setColor(m_progressColor);
    painter->setPen(pen);
    // For a range of 0 to 100 on a full dial, the value 25 gives 0.25 * -360 = -90 degrees, a
    // quarter turn clockwise.
    const qreal progressSpan = (m_value - m_minValue) / (m_maxValue - m_minValue) * spanAngle;
    painter->drawArc(dialRect, toArcAngle(startAngle), toArcAngle(progressSpan));
    painter->restore();
}

void RadialBar::makeSquare(qreal side) {
    // The resize leads to another paint, and this check ends that cycle.
    if (width() == side && height() == side) {
        return;
    }
    if (QThread::currentThread() == thread()) {
        // Qualified because RadialBar::setSize() hides the base method and changes only m_size,
        // not the geometry.
        QQuickItem::setSize(QSizeF(side, side));
        return;
    }
    // A threaded scene graph paints on its render thread; the item's geometry belongs to the GUI thread.
    QMetaObject::invokeMethod(
        this, [this, side]() { QQuickItem::setSize(QSizeF(side, side)); }, Qt::QueuedConnection);
}

void RadialBar::setSize(qreal size) {
    if (m_size == size) {
        return;
    }
    m_size = size;
    emit sizeChanged();
}

void RadialBar::setStartAngle(qreal angle) {
    if (m_startAngle == angle) {
        return;
    }
    m_startAngle = angle;
    emit startAngleChanged();
}

void RadialBar::setSpanAngle(qreal angle) {
    if (m_spanAngle == angle) {
        return;
    }
    m_spanAngle = angle;
    emit spanAngleChanged();
}

void RadialBar::setMinValue(qreal value) {
    if (m_minValue == value) {
        return;
    }
    m_minValue = value;
    emit minValueChanged();
}

void RadialBar::setMaxValue(qreal value) {
    if (m_maxValue == value) {
        return;
    }
    m_maxValue = value;
    emit maxValueChanged();
}

void RadialBar::setValue(qreal value) {
    if (m_value == value) {
        return;
    }
    m_value = value;
    // The other setters here do not call update(), so what they change shows with the next
    // repaint; set colours and text before the value.
    update();
    emit valueChanged();
}

void RadialBar::setDialWidth(qreal width) {
    if (m_dialWidth == width) {
        return;
    }
    m_dialWidth = static_cast<int>(width);
    emit dialWidthChanged();
}

void RadialBar::setBackgroundColor(const QColor& color) {
    if (m_backgroundColor == color) {
        return;
    }
    m_backgroundColor = color;
    emit backgroundColorChanged();
}

void RadialBar::setForegroundColor(const QColor& color) {
    if (m_foregroundColor == color) {
        return;
    }
    m_foregroundColor = color;
    emit foregroundColorChanged();
}

void RadialBar::setProgressColor(const QColor& color) {
    if (m_progressColor == color) {
        return;
    }
    m_progressColor = color;
    emit progressColorChanged();
}

void RadialBar::setTextColor(const QColor& color) {
    if (m_textColor == color) {
        return;
    }
    m_textColor = color;
    emit textColorChanged();
}

void RadialBar::setSuffixText(const QString& text) {
    if (m_suffixText == text) {
        return;
    }
    m_suffixText = text;
    emit suffixTextChanged();
}

void RadialBar::setShowText(bool show) {
    if (m_showText == show) {
        return;
    }
    m_showText = show;
}

void RadialBar::setPenStyle(Qt::PenCapStyle style) {
    if (m_penStyle == style) {
        return;
    }
    m_penStyle = style;
    emit penStyleChanged();
}

void RadialBar::setDialType(DialType type) {
    if (m_dialType == type) {
        return;
    }
    m_dialType = type;
    emit dialTypeChanged();
}

void RadialBar::setTextFont(const QFont& font) {
    if (m_textFont == font) {
        return;
    }
    m_textFont = font;
    emit textFontChanged();
}
