#include "QMLExtensions/radialbar.h"

#include <QPainter>
#include <QThread>
#include <algorithm>

namespace {

// QPainter arc angles are integer sixteenths of a degree.
int toArcAngle(qreal degrees) {
    return static_cast<int>(degrees * 16);
}

} // namespace

RadialBar::RadialBar(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setWidth(200);
    setHeight(200);
    setSmooth(true);
    setAntialiasing(true);
}

void RadialBar::paint(QPainter* painter) {
    const qreal side = std::min(width(), height());
    makeSquare(side);
    const QRectF rect(0, 0, side, side);

    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen = painter->pen();
    pen.setCapStyle(m_penStyle);

    const qreal startAngle = -90 - m_startAngle;
    const qreal spanAngle = m_dialType == FullDial ? -360 : -m_spanAngle;

    const qreal offset = m_dialWidth / 2;
    const QRectF dialRect = rect.adjusted(offset, offset, -offset, -offset);

    painter->save();
    pen.setWidth(m_dialWidth);
    pen.setColor(m_foregroundColor);
    painter->setPen(pen);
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
    painter->setFont(m_textFont);
    pen.setColor(m_textColor);
    painter->setPen(pen);
    const QString text = m_showText ? QString::number(m_value, 'g', 6) + m_suffixText : m_suffixText;
    painter->drawText(dialRect, Qt::AlignCenter, text);
    painter->restore();

    painter->save();
    pen.setWidth(m_dialWidth);
    pen.setColor(m_progressColor);
    painter->setPen(pen);
    const qreal progressSpan = (m_value - m_minValue) / (m_maxValue - m_minValue) * spanAngle;
    painter->drawArc(dialRect, toArcAngle(startAngle), toArcAngle(progressSpan));
    painter->restore();
}

void RadialBar::makeSquare(qreal side) {
    if (width() == side && height() == side) {
        return;
    }
    if (QThread::currentThread() == thread()) {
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
