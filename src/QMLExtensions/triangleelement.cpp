/*
 * Paints one filled triangle on whichever scene graph backend the window uses. The setters store a
 * value and request a repaint, after which the scene graph calls updatePaintNode() to create or
 * refresh the node. Both backends get their corners from updateTriangle(): the software one copies
 * them into a painter node, the others write them straight into a geometry node. An old node is
 * cast by the backend in use now, so an item must keep the same backend for as long as it keeps
 * its node.
 */
#include "QMLExtensions/triangleelement.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGFlatColorMaterial>
#include <QSGGeometry>
#include <QSGGeometryNode>
#include <QSGRenderNode>
#include <QSGRendererInterface>

namespace QMLExtensions {

namespace {

// The software scene graph draws no custom geometry; it hands render nodes its painter instead.
class PaintedTriangleNode : public QSGRenderNode {
public:
    explicit PaintedTriangleNode(QQuickWindow* window) : m_window(window) {}

    void render(const RenderState* state) override {
        auto* painter = static_cast<QPainter*>(
            m_window->rendererInterface()->getResource(m_window, QSGRendererInterface::PainterResource));
        // Without a painter there is nothing to draw on, so this frame goes without the triangle.
        if (painter == nullptr) {
            return;
        }
        const QRegion* clip = state->clipRegion();
        if (clip != nullptr && !clip->isEmpty()) {
            // The clip region must be set before the transform below, because QPainter would
            // otherwise map it through the item's matrix.
            painter->setClipRegion(*clip, Qt::ReplaceClip);
        }
        painter->setTransform(matrix()->toTransform());
        painter->setOpacity(inheritedOpacity());
        painter->setRenderHint(QPainter::Antialiasing);
        // An outline would widen the triangle by half the pen's width, past its corners.
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        painter->drawPolygon(points, 3);
    }

    StateFlags changedStates() const override { return {}; }
    // This promises that render() stays inside rect(), so bounds has to enclose the points;
    // updatePaintNode() derives both from the same boundingRect().
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return bounds; }

    // Copies in item coordinates, so that render() need not reach back into the item.
    QPointF points[3];
    QRectF bounds;
    QColor color;

private:
    QQuickWindow* m_window;
};

bool isSoftwareSceneGraph(const QQuickWindow* window) {
    return window != nullptr && window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
}

} // namespace

TriangleElement::TriangleElement(QQuickItem* parent) : QQuickItem(parent) {
    // Without this flag Qt Quick does not call updatePaintNode() and the item stays invisible.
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
    // An empty item gives up its node. Once it has a size again, oldNode is null and a fresh node
    // is built below.
    if (width() <= 0 || height() <= 0) {
        delete oldNode;
        return nullptr;
    }

    if (isSoftwareSceneGraph(window())) {
        auto* painted = static_cast<PaintedTriangleNode*>(oldNode);
        if (painted == nullptr) {
            painted = new PaintedTriangleNode(window());
        }
        // A temporary used only as a vertex buffer, so that both backends share the corner logic
        // in updateTriangle().
        QSGGeometry geometry(QSGGeometry::defaultAttributes_Point2D(), 3);
        updateTriangle(&geometry);
        const QSGGeometry::Point2D* v = geometry.vertexDataAsPoint2D();
        for (int i = 0; i < 3; ++i) {
            painted->points[i] = QPointF(v[i].x, v[i].y);
        }
        painted->bounds = boundingRect();
        painted->color = m_color;
        painted->markDirty(QSGNode::DirtyMaterial);
        return painted;
    }

    auto* node = static_cast<QSGGeometryNode*>(oldNode);
    if (node == nullptr) {
        // The node owns its geometry and material: a threaded scene graph may still render it after
        // the item is gone.
        node = new QSGGeometryNode();
        // Three vertices and no indices: the default triangle strip mode makes exactly one
        // triangle of them.
        auto* geometry =
            new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 3, 0, QSGGeometry::UnsignedShortType);
        node->setGeometry(geometry);
        node->setMaterial(new QSGFlatColorMaterial());
        node->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
    }

    updateTriangle(node->geometry());
    static_cast<QSGFlatColorMaterial*>(node->material())->setColor(m_color);
    // The vertices and color were changed in place, which the renderer does not notice unless the
    // node is marked.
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

    // The geometry must hold at least three Point2D vertices. For an item 20 wide and 10 high,
    // "up" gives (0,10), (10,0), (20,10) and "right" gives (0,0), (20,5), (0,10).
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
