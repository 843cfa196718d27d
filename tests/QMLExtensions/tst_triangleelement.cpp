/*
 * Tests the arrow at three levels. The geometry is filled directly and its corners compared; then
 * the test takes the renderer's role and asks the item for its node, repaint after repaint; last,
 * a separate program shows the arrow in a real window and its saved picture is sampled. That last
 * step runs once for each scene graph, on a private display, so neither the desktop nor the
 * caller's settings take part.
 */
#include <QSGFlatColorMaterial>
#include <QSGGeometry>
#include <QSGGeometryNode>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "QMLExtensions/triangleelement.h"
#include "virtualdisplay.h"

using QMLExtensions::TriangleElement;

namespace {

// Lets the test play the scene graph's part.
class ExposedTriangle : public TriangleElement {
public:
    // updatePaintNode is protected in QQuickItem. Passing null stands for a first paint, passing
    // the node returned last time for a repaint.
    QSGNode* paintNode(QSGNode* oldNode) { return updatePaintNode(oldNode, nullptr); }
};

// Keeps the stored order, so the comparisons fix the order of the corners as well as the shape.
QList<QPointF> vertices(QSGGeometry* geometry) {
    QList<QPointF> points;
    const QSGGeometry::Point2D* v = geometry->vertexDataAsPoint2D();
    for (int i = 0; i < geometry->vertexCount(); ++i) {
        points.append(QPointF(v[i].x, v[i].y));
    }
    return points;
}

} // namespace

class TestTriangleElement : public QObject {
    Q_OBJECT
private slots:
    void verticesForOrientation_data();
    void verticesForOrientation();
    void nodeFollowsSizeAndColour();
    void settersEmitOnlyOnChange();
    void drawsUnderEachSceneGraph_data();
    void drawsUnderEachSceneGraph();
};

void TestTriangleElement::verticesForOrientation_data() {
    QTest::addColumn<bool>("isVertical");
    QTest::addColumn<bool>("isFlipped");
    QTest::addColumn<QList<QPointF>>("expected");
    // Item coordinates grow downwards, so the tip of the upward arrow is at y = 0. The sides
    // differ, 12 by 6, so that width and height taken the wrong way round would be noticed.
    QTest::newRow("up") << false << false << QList<QPointF>{{0, 6}, {6, 0}, {12, 6}};
    QTest::newRow("down") << false << true << QList<QPointF>{{0, 0}, {12, 0}, {6, 6}};
    QTest::newRow("right") << true << false << QList<QPointF>{{0, 0}, {12, 3}, {0, 6}};
    QTest::newRow("left") << true << true << QList<QPointF>{{12, 0}, {12, 6}, {0, 3}};
}

void TestTriangleElement::verticesForOrientation() {
    QFETCH(bool, isVertical);
    QFETCH(bool, isFlipped);
    QFETCH(QList<QPointF>, expected);
    TriangleElement triangle;
    triangle.setSize(QSizeF(12, 6));
    triangle.setIsVertical(isVertical);
    triangle.setIsFlipped(isFlipped);
    QSGGeometry geometry(QSGGeometry::defaultAttributes_Point2D(), 3);
    triangle.updateTriangle(&geometry);
    QCOMPARE(vertices(&geometry), expected);
}

void TestTriangleElement::nodeFollowsSizeAndColour() {
    ExposedTriangle triangle;
    // Qt Quick does not ask an item for a node unless this flag is set, and the arrow would stay
    // invisible.
    QVERIFY(triangle.flags() & QQuickItem::ItemHasContents);
    triangle.setColor(QColor("#0078dc"));
    triangle.setSize(QSizeF(12, 6));

    auto* node = static_cast<QSGGeometryNode*>(triangle.paintNode(nullptr));
    QVERIFY(node != nullptr);
    QCOMPARE(node->geometry()->vertexCount(), 3);
    QCOMPARE(vertices(node->geometry()), (QList<QPointF>{{0, 6}, {6, 0}, {12, 6}}));
    QCOMPARE(static_cast<QSGFlatColorMaterial*>(node->material())->color(), QColor("#0078dc"));

    triangle.setIsFlipped(true);
    triangle.setColor(QColor("#ffffff"));
    // A repaint has to update the node it is given and return the same one, with both the corners
    // and the colour brought up to date.
    QCOMPARE(triangle.paintNode(node), node);
    QCOMPARE(vertices(node->geometry()), (QList<QPointF>{{0, 0}, {12, 0}, {6, 6}}));
    QCOMPARE(static_cast<QSGFlatColorMaterial*>(node->material())->color(), QColor("#ffffff"));

    // No size, no drawing; the old node is gone.
    triangle.setWidth(0);
    QCOMPARE(triangle.paintNode(node), nullptr);

    triangle.setWidth(20);
    // Null is passed because the former node no longer exists. No scene graph takes over the new
    // one, so the pointer here must delete it.
    std::unique_ptr<QSGNode> grown(triangle.paintNode(nullptr));
    QVERIFY(grown != nullptr);
    // The item is still flipped from before, so the tip points down in the middle of the new
    // width: x = 20 / 2 = 10.
    QCOMPARE(vertices(static_cast<QSGGeometryNode*>(grown.get())->geometry()),
             (QList<QPointF>{{0, 0}, {20, 0}, {10, 6}}));
}

void TestTriangleElement::settersEmitOnlyOnChange() {
    TriangleElement triangle;
    QVERIFY(!triangle.getColor().isValid());
    QSignalSpy colourSpy(&triangle, &TriangleElement::colorChanged);
    QSignalSpy flippedSpy(&triangle, &TriangleElement::isFlippedChanged);
    QSignalSpy verticalSpy(&triangle, &TriangleElement::isVerticalChanged);

    // Of these six calls two are changes, the first red and the first true. The colour starts out
    // invalid, so the first red counts; both flags start as false, so setting false does not.
    triangle.setColor(Qt::red);
    triangle.setColor(Qt::red);
    triangle.setIsFlipped(false);
    triangle.setIsFlipped(true);
    triangle.setIsFlipped(true);
    triangle.setIsVertical(false);

    QCOMPARE(colourSpy.count(), 1);
    QCOMPARE(colourSpy.first().first().value<QColor>(), QColor(Qt::red));
    QCOMPARE(flippedSpy.count(), 1);
    QCOMPARE(flippedSpy.first().first().toBool(), true);
    QCOMPARE(verticalSpy.count(), 0);
}

void TestTriangleElement::drawsUnderEachSceneGraph_data() {
    QTest::addColumn<QString>("backend");
    QTest::newRow("opengl") << QString();
    QTest::newRow("software") << QStringLiteral("software");
}

// A real window on a private X server, so that the OpenGL renderer runs too.
void TestTriangleElement::drawsUnderEachSceneGraph() {
    QFETCH(QString, backend);
    // Declared before the process, so the display is still there for as long as the child may be
    // running.
    TestSupport::VirtualDisplay display;
    QVERIFY2(display.start(), qPrintable(display.errors()));
    QTemporaryDir dir;
    const QString shot = dir.filePath("triangle.png");

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display.name());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    // Removed first, so that a backend inherited from the caller cannot take the place of OpenGL
    // in the row that names none.
    environment.remove("QT_QUICK_BACKEND");
    if (!backend.isEmpty()) {
        environment.insert("QT_QUICK_BACKEND", backend);
    }
#ifdef KESTROVA_MESA_SWRAST
    if (backend.isEmpty()) {
        // Under AddressSanitizer llvmpipe's JIT registers its unwind tables while holding the
        // unwinder's lock and allocates, and ASan's malloc unwinds and waits for that same lock:
        // softpipe has no JIT. Keeping the driver loaded keeps its static data, so what it still
        // holds at exit is not reported as leaked from an unloaded module.
        environment.insert("GALLIUM_DRIVER", "softpipe");
        environment.insert("LD_PRELOAD", QStringLiteral(KESTROVA_MESA_SWRAST));
    }
#endif
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(KESTROVA_TRIANGLEGRAB), {shot});
    QVERIFY(probe.waitForFinished(30000));
    QVERIFY2(probe.exitCode() == 0, probe.readAllStandardError().constData());
    // The child reports which API really drew the window. A fallback from OpenGL to software would
    // give the right pixels and is noticed only here.
    QCOMPARE(QString::fromLatin1(probe.readAllStandardOutput().trimmed()),
             backend.isEmpty() ? QStringLiteral("opengl") : backend);

    // The arrow is 40 by 20 at (10, 10), pointing down.
    const QImage image(shot);
    QCOMPARE(image.size(), QSize(60, 40));
    const QColor arrow("#0078dc");
    // At y = 12 the arrow reaches from about x = 12 to 48, so 16 and 44 are inside; if it pointed
    // up they would be white. At y = 27 it is only some 6 pixels wide around x = 30, which leaves
    // 12 and 48 outside though within the item's box.
    for (const QPoint& inside : {QPoint(30, 12), QPoint(30, 25), QPoint(16, 12), QPoint(44, 12)}) {
        QCOMPARE(image.pixelColor(inside), arrow);
    }
    for (const QPoint& outside : {QPoint(5, 5), QPoint(12, 27), QPoint(48, 27), QPoint(30, 35)}) {
        QCOMPARE(image.pixelColor(outside), QColor(Qt::white));
    }
}

QTEST_MAIN(TestTriangleElement)
#include "tst_triangleelement.moc"
