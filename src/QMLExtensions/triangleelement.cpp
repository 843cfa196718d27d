#include "QMLExtensions/triangleelement.h"

#include <QSGFlatColorMaterial>
#include <QSGGeometry>
#include <QSGGeometryNode>

namespace QMLExtensions {

TriangleElement::TriangleElement(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents, true);
}

void TriangleElement::setColor(const QColor& color) {
    if (m_color == color) {
        return;
    }
    m_color = color;
    update();
    emit colorChanged(color);
}

void TriangleElement::setIsFlipped(bool value) {
    if (m_isFlipped == value) {
        return;
    }
    m_isFlipped = value;
    emit isFlippedChanged(value);
    update();
}

void TriangleElement::setIsVertical(bool value) {
    if (m_isVertical == value) {
        return;
    }
    m_isVertical = value;
    emit isVerticalChanged(value);
    update();
}

QSGNode* TriangleElement::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) {
    if (width() <= 0 || height() <= 0) {
        delete oldNode;
        return nullptr;
    }

    auto* node = static_cast<QSGGeometryNode*>(oldNode);
    if (node == nullptr) {
        // The node owns its geometry and material: a threaded scene graph may still render it after
        // the item is gone.
        node = new QSGGeometryNode();
        auto* geometry =
            new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 3, 0, QSGGeometry::UnsignedShortType);
        node->setGeometry(geometry);
        node->setMaterial(new QSGFlatColorMaterial());
        node->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
    }

    updateTriangle(node->geometry());
    static_cast<QSGFlatColorMaterial*>(node->material())->setColor(m_color);
    node->markDirty(QSGNode::DirtyGeometry | QSGNode::DirtyMaterial);
    return node;
}

void TriangleElement::updateTriangle(QSGGeometry* geometry) const {
    const QRectF rect = boundingRect();
    const auto left = static_cast<float>(rect.left());
    const auto right = static_cast<float>(rect.right());
    const auto top = static_cast<float>(rect.top());
    const auto bottom = static_cast<float>(rect.bottom());
    const auto middleX = static_cast<float>(rect.left() + rect.width() / 2);
    const auto middleY = static_cast<float>(rect.top() + rect.height() / 2);

    QSGGeometry::Point2D* v = geometry->vertexDataAsPoint2D();
    if (!m_isVertical && !m_isFlipped) { // up
        v[0].set(left, bottom);
        v[1].set(middleX, top);
        v[2].set(right, bottom);
    } else if (!m_isVertical) { // down
        v[0].set(left, top);
        v[1].set(right, top);
        v[2].set(middleX, bottom);
    } else if (!m_isFlipped) { // right
        v[0].set(left, top);
        v[1].set(right, middleY);
        v[2].set(left, bottom);
    } else { // left
        v[0].set(right, top);
        v[1].set(right, bottom);
        v[2].set(left, middleY);
    }
}

} // namespace QMLExtensions
