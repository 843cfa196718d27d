/*
 * Paints the dial into an image without a window and judges it by its pixels. Most tests set up
 * the timer page's dial, call paint directly and sample colours at clock angles on the ring; text
 * is compared with a reference drawing or measured by how far its ink lies from the centre. The
 * rest cover the default values, change signals and the resize to a square, which must also work
 * when painting happens on another thread. Slots ending in _data supply the rows for the slot of
 * the same name.
 */
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QThread>
#include <QtMath>
#include <QtTest>

#include <memory>

#include "QMLExtensions/radialbar.h"

namespace {

// Four opaque colours that differ by far more than near() tolerates, so a sampled pixel tells
// which layer painted it.
const QColor kPaper(Qt::white);
const QColor kRing(200, 200, 200);
const QColor kProgress(0, 139, 255);
const QColor kDisc(250, 0, 0);

// The pixel at a clock angle (degrees clockwise from 12 o'clock) and a radius around (100, 100).
QColor pixelAt(const QImage& image, qreal degrees, qreal radius) {
    // Image y grows downwards, hence the minus before the cosine: at radius 98, 0 degrees gives
    // (100, 2) and 180 degrees gives (100, 198).
    const qreal radians = qDegreesToRadians(degrees);
    return image.pixelColor(qFloor(100 + radius * qSin(radians)), qFloor(100 - radius * qCos(radians)));
}

// Full pixel coverage; antialiasing may move a channel by a step or two.
bool near(const QColor& actual, const QColor& expected) {
    return qAbs(actual.red() - expected.red()) <= 3 && qAbs(actual.green() - expected.green()) <= 3 &&
           qAbs(actual.blue() - expected.blue()) <= 3 && qAbs(actual.alpha() - expected.alpha()) <= 3;
}

// A macro and not a function, so that a failed QVERIFY2 returns from the test itself and #actual
// prints the sampled expression.
#define COMPARE_COLOR(actual, expected)                                                                                \
    QVERIFY2(near(actual, expected),                                                                                   \
             qPrintable(QStringLiteral("%1 is %2, expected %3")                                                        \
                            .arg(#actual, (actual).name(QColor::HexArgb), (expected).name(QColor::HexArgb))))

// Calls paint without a scene graph. The image starts as opaque kPaper, so whatever the bar leaves
// transparent or unpainted shows up as that colour.
QImage paint(RadialBar& bar, const QSize& size = QSize(200, 200)) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(kPaper);
    QPainter painter(&image);
    bar.paint(&painter);
    return image;
}

// The timer page's dial, without text.
void setUpTimerDial(RadialBar& bar) {
    // The start angle counts from 6 o'clock, so 180 starts the arc at 12 o'clock. The value 25 is
    // a quarter turn and ends it at 3 o'clock. The span angle stays at its default of 280, yet a
    // full dial measures on the whole circle: 90 degrees, not 70.
    bar.setDialType(RadialBar::FullDial);
    bar.setStartAngle(180);
    bar.setDialWidth(4);
    bar.setValue(25);
    bar.setForegroundColor(kRing);
    bar.setProgressColor(kProgress);
    bar.setShowText(false);
}

} // namespace

class TestRadialBar : public QObject {
    Q_OBJECT
private slots:
    void defaults();
    void paintingMakesItemSquare();
    void paintingOnRenderThreadResizesOnGuiThread();
    void timerDialArcEndsAtThreeOClock_data();
    void timerDialArcEndsAtThreeOClock();
    void minToMaxRingCoversSpanOnly();
    void noDialDrawsNoRing();
    void halfPenIsIntegerHalf();
    void centreText_data();
    void centreText();
    void settersEmitOnlyOnChange();
    void longTimesStayInsideTheRing_data();
    void longTimesStayInsideTheRing();
};

void TestRadialBar::defaults() {
    RadialBar bar;
    QCOMPARE(bar.width(), 200.0);
    QCOMPARE(bar.height(), 200.0);
    QCOMPARE(bar.getDialType(), RadialBar::MinToMax);
    QCOMPARE(bar.getDialWidth(), 15);
    QCOMPARE(bar.getStartAngle(), 40.0);
    QCOMPARE(bar.getSpanAngle(), 280.0);
    QCOMPARE(bar.getValue(), 50.0);
    QCOMPARE(bar.getBackgroundColor(), QColor(Qt::transparent));
    QCOMPARE(bar.getProgressColor(), QColor(135, 26, 5));
    QVERIFY(bar.antialiasing());
    QVERIFY(bar.smooth());
}

void TestRadialBar::paintingMakesItemSquare() {
    RadialBar bar;
    setUpTimerDial(bar);
    bar.setWidth(300);
    bar.setHeight(200);
    const QImage image = paint(bar, QSize(300, 200));
    // Painted on the item's own thread, so the item already has its new size when paint returns.
    // The smaller side, 200, sets the square.
    QCOMPARE(bar.width(), 200.0);
    QCOMPARE(bar.height(), 200.0);
    // Drawn in the square at the left: nothing right of it.
    COMPARE_COLOR(image.pixelColor(250, 100), kPaper);
    COMPARE_COLOR(pixelAt(image, 180, 98), kRing);
}

void TestRadialBar::paintingOnRenderThreadResizesOnGuiThread() {
    RadialBar bar;
    setUpTimerDial(bar);
    bar.setWidth(300);
    bar.setHeight(200);
    QThread* guiThread = QThread::currentThread();
    QThread* resizedOn = nullptr;
    connect(&bar, &QQuickItem::widthChanged, this, [&]() { resizedOn = QThread::currentThread(); });

    QImage image;
    std::unique_ptr<QThread> renderThread(QThread::create([&]() { image = paint(bar, QSize(300, 200)); }));
    renderThread->start();
    // wait() blocks this thread without running its event loop, so a resize handed over to it
    // cannot happen before QTRY_COMPARE below processes events. It also makes the image complete
    // before it is read here.
    QVERIFY(renderThread->wait(5000));
    // The picture is square at once; the item follows on its own thread.
    COMPARE_COLOR(image.pixelColor(250, 100), kPaper);
    COMPARE_COLOR(pixelAt(image, 45, 98), kProgress);
    QTRY_COMPARE(bar.width(), 200.0);
    QCOMPARE(bar.height(), 200.0);
    QCOMPARE(resizedOn, guiThread);
}

void TestRadialBar::timerDialArcEndsAtThreeOClock_data() {
    QTest::addColumn<qreal>("degrees");
    QTest::addColumn<QColor>("expected");
    // The arc runs from 0 to 90 degrees. Samples keep at least 5 degrees away from both ends, over
    // 8 pixels at radius 98, so the softened edges of the arc cannot affect them.
    QTest::newRow("just before 12 o'clock") << qreal(350) << kRing;
    QTest::newRow("just after 12 o'clock") << qreal(10) << kProgress;
    QTest::newRow("half way to 3 o'clock") << qreal(45) << kProgress;
    QTest::newRow("just before 3 o'clock") << qreal(85) << kProgress;
    QTest::newRow("just after 3 o'clock") << qreal(95) << kRing;
    QTest::newRow("6 o'clock") << qreal(180) << kRing;
    QTest::newRow("9 o'clock") << qreal(270) << kRing;
}

void TestRadialBar::timerDialArcEndsAtThreeOClock() {
    QFETCH(qreal, degrees);
    QFETCH(QColor, expected);
    RadialBar bar;
    setUpTimerDial(bar);
    const QImage image = paint(bar);
    // The pen is 4 wide around the ring of radius 98.
    COMPARE_COLOR(pixelAt(image, degrees, 98), expected);
    // The background is transparent unless set, so the inside of the ring stays paper.
    COMPARE_COLOR(image.pixelColor(100, 100), kPaper);
}

void TestRadialBar::minToMaxRingCoversSpanOnly() {
    RadialBar bar; // MinToMax from 40 degrees past 6 o'clock over 280 degrees
    bar.setForegroundColor(kRing);
    bar.setProgressColor(kProgress);
    // With no progress arc on top, the samples see the bare ring.
    bar.setValue(0);
    bar.setShowText(false);
    const QImage image = paint(bar);
    // dialWidth 15: half pen 7, ring radius 93.
    COMPARE_COLOR(pixelAt(image, 180, 93), kPaper); // the gap at the bottom
    // The ring starts at clock angle 180 + 40 = 220 and runs 280 degrees through 12 o'clock to
    // 140. The samples at 230 and 130 each lie 10 degrees inside an end, and the gap between 140
    // and 220 holds the paper sample above.
    COMPARE_COLOR(pixelAt(image, 230, 93), kRing);  // 50 degrees past 6 o'clock
    COMPARE_COLOR(pixelAt(image, 130, 93), kRing);  // 50 degrees before 6 o'clock
    COMPARE_COLOR(pixelAt(image, 0, 93), kRing);
}

void TestRadialBar::noDialDrawsNoRing() {
    RadialBar bar;
    setUpTimerDial(bar);
    bar.setDialType(RadialBar::NoDial);
    bar.setSpanAngle(360);
    bar.setBackgroundColor(kDisc);
    const QImage image = paint(bar);
    // Without a dial the progress arc and the disc are still drawn; only the ring under the rest
    // of the circle is missing, so 6 and 9 o'clock show paper where the full dial shows kRing.
    COMPARE_COLOR(pixelAt(image, 45, 98), kProgress);
    COMPARE_COLOR(pixelAt(image, 180, 98), kPaper);
    COMPARE_COLOR(pixelAt(image, 270, 98), kPaper);
    COMPARE_COLOR(image.pixelColor(100, 100), kDisc);
}

void TestRadialBar::halfPenIsIntegerHalf() {
    RadialBar bar;
    setUpTimerDial(bar);
    // An odd width is needed here: for an even one the integer half and the exact half are the
    // same, and the test would prove nothing.
    bar.setDialWidth(5);
    bar.setValue(0);
    bar.setBackgroundColor(kDisc);
    const QImage image = paint(bar);
    // Half pen 2 (not 2.5): the ring is centred 2 px in, the disc starts 4 px in.
    COMPARE_COLOR(image.pixelColor(1, 100), kRing);
    // A pen 5 wide, centred at 2, reaches to 4.5 and so into this pixel. Pure disc colour here
    // therefore also means that the disc is painted over the ring.
    COMPARE_COLOR(image.pixelColor(4, 100), kDisc);
    COMPARE_COLOR(image.pixelColor(100, 100), kDisc);
}

void TestRadialBar::centreText_data() {
    QTest::addColumn<bool>("showText");
    QTest::addColumn<qreal>("value");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("expected");
    // Turning the text off hides the number only; the suffix is drawn in either case, and the 50
    // must leave no trace.
    QTest::newRow("suffix alone") << false << qreal(50) << "12:00"
                                  << "12:00";
    QTest::newRow("number and suffix") << true << qreal(7.5) << "%"
                                       << "7.5%";
    QTest::newRow("six significant digits") << true << qreal(33.33333) << ""
                                            << "33.3333";
}

void TestRadialBar::centreText() {
    QFETCH(bool, showText);
    QFETCH(qreal, value);
    QFETCH(QString, suffix);
    QFETCH(QString, expected);
    RadialBar bar;
    bar.setDialType(RadialBar::NoDial);
    // With neither ring nor arc, the text is all that is painted, and the whole image can be
    // compared.
    bar.setProgressColor(Qt::transparent);
    bar.setShowText(showText);
    bar.setValue(value);
    bar.setSuffixText(suffix);
    QFont font;
    font.setPixelSize(30);
    bar.setTextFont(font);
    const QImage image = paint(bar);

    QImage reference(200, 200, QImage::Format_ARGB32);
    reference.fill(kPaper);
    QPainter painter(&reference);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The rectangle is the bar's own at its default pen of 15: half pen 7 on each side leaves 200
    // - 2 * 7 = 186. Font, hint, alignment and the default black must match as well, since the
    // images are compared pixel by pixel.
    painter.drawText(QRectF(7, 7, 186, 186), Qt::AlignCenter, expected);
    painter.end();
    QCOMPARE(image, reference);
}

void TestRadialBar::settersEmitOnlyOnChange() {
    RadialBar bar;
    QSignalSpy valueSpy(&bar, &RadialBar::valueChanged);
    // 50 is the default value, so nothing changes and no signal may be sent.
    bar.setValue(50);
    QCOMPARE(valueSpy.count(), 0);
    bar.setValue(51);
    QCOMPARE(valueSpy.count(), 1);

    QSignalSpy widthSpy(&bar, &RadialBar::dialWidthChanged);
    // The width is kept as an integer: 7.9 becomes 7, and setting 7 afterwards is no change.
    bar.setDialWidth(7.9);
    QCOMPARE(bar.getDialWidth(), 7);
    QCOMPARE(widthSpy.count(), 1);
    bar.setDialWidth(7);
    QCOMPARE(widthSpy.count(), 1);

    QSignalSpy colourSpy(&bar, &RadialBar::foregroundColorChanged);
    // This is the default ring colour, so it is no change either.
    bar.setForegroundColor(QColor(80, 80, 80));
    QCOMPARE(colourSpy.count(), 0);
    bar.setForegroundColor(kRing);
    QCOMPARE(colourSpy.count(), 1);
}

void TestRadialBar::longTimesStayInsideTheRing_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<qreal>("pixelRatio");
    // The timer page's font is 36 points on a 200-pixel dial.
    for (const qreal ratio : {1.0, 2.0}) {
        for (const char* text : {"00:59:59", "01:29:58", "12:34:56", "23:59:59"}) {
            QTest::addRow("%s at scale %g", text, ratio) << QString::fromLatin1(text) << 36 << ratio;
        }
        // At 90 points, two and a half times the page's size, the text cannot fit unless the font
        // is made smaller.
        QTest::addRow("huge font at scale %g", ratio) << QStringLiteral("08:08:08") << 90 << ratio;
    }
}

void TestRadialBar::longTimesStayInsideTheRing() {
    QFETCH(QString, text);
    QFETCH(int, pointSize);
    QFETCH(qreal, pixelRatio);
    RadialBar bar;
    setUpTimerDial(bar);
    // Ring and arc are hidden and the image below starts transparent, so a pixel with any alpha
    // belongs to the text.
    bar.setForegroundColor(Qt::transparent);
    bar.setProgressColor(Qt::transparent);
    bar.setTextColor(Qt::black);
    bar.setSuffixText(text);
    QFont font;
    font.setPointSize(pointSize);
    bar.setTextFont(font);

    // With a ratio of 2 the image is 400x400 device pixels while the bar still paints in 200x200
    // units. The scan below counts device pixels, so the radius and the centre are scaled too: 96
    // becomes 192.
    QImage image(QSize(200, 200) * pixelRatio, QImage::Format_ARGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    bar.paint(&painter);
    painter.end();

    // Inner disc of the timer dial: 200 minus twice the pen (4), in device pixels.
    const qreal discRadius = (200 - 2 * 4) / 2.0 * pixelRatio;
    const QPointF centre(100 * pixelRatio, 100 * pixelRatio);
    int inked = 0;
    qreal farthest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() > 0) {
                ++inked;
                // Measured to the middle of the pixel. The farthest ink counts rather than the
                // text's width, because the corners of the first and last characters come closest
                // to the round ring.
                farthest = std::max(farthest, QLineF(centre, QPointF(x + 0.5, y + 0.5)).length());
            }
        }
    }
    // Without this an empty image would pass, since farthest would stay 0.
    QVERIFY2(inked > 0, "no text was drawn");
    QVERIFY2(
        farthest < discRadius,
        qPrintable(QStringLiteral("ink at %1 px from the centre, the disc ends at %2").arg(farthest).arg(discRadius)));
    // Not shrunk to nothing: the text spans most of the disc.
    const QFont fitted = RadialBar::fittedFont(font, text, 192, &image);
    // 192 is the inner disc's diameter, 200 - 2 * 4. Text narrower than about 115 units would mean
    // the font was shrunk too far. Measuring against the image keeps the advance in the resolution
    // the font was fitted for.
    QVERIFY(QFontMetricsF(fitted, &image).horizontalAdvance(text) > 192 * 0.6);
}

QTEST_MAIN(TestRadialBar)
#include "tst_radialbar.moc"
