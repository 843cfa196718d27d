#pragma once

#include <QColor>
#include <QQuickItem>

class QSGGeometry;

namespace QMLExtensions {

// One filled triangle drawn by the scene graph; the combo box's drop-down arrow.
class TriangleElement : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QColor color READ getColor WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool isFlipped READ getIsFlipped WRITE setIsFlipped NOTIFY isFlippedChanged)
    Q_PROPERTY(bool isVertical READ getIsVertical WRITE setIsVertical NOTIFY isVerticalChanged)

public:
    explicit TriangleElement(QQuickItem* parent = nullptr);

    QColor getColor() const { return m_color; }
    bool getIsFlipped() const { return m_isFlipped; }
    bool getIsVertical() const { return m_isVertical; }

    // Writes the three vertices for the current size and flags.
    void updateTriangle(QSGGeometry* geometry) const;

public slots:
    void setColor(const QColor& color);
    void setIsFlipped(bool value);
    void setIsVertical(bool value);

signals:
    void colorChanged(const QColor& color);
    void isFlippedChanged(bool value);
    void isVerticalChanged(bool value);

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    QColor m_color;
    bool m_isFlipped = false;
    bool m_isVertical = false;
};

} // namespace QMLExtensions
