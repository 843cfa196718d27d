/*
 * Checks the images and fonts the program uses: the tray progress frames, its icon and the Roboto
 * files. Each frame is rendered from SVG to 50x50 pixels and probed at clock angles on two rings,
 * the outer for the outline and the inner for the filled sector.
 */
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtMath>
#include <QtTest>

#include "Common/constants.h"

namespace {

QString framePath(int frame) {
    // Each arg() fills the lowest-numbered marker left in the pattern, so the frame has to come
    // before the directory.
    return QString::fromLatin1(Constants::TRAY_FRAME_PATTERN)
        .arg(frame)
        .arg(QString::fromLatin1(Constants::TRAY_FRAME_PLATFORM_DIR));
}

QImage render(const QString& path, int side) {
    QSvgRenderer renderer(path);
    QImage image(side, side, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without the fill the checks for alpha 0 would mean
    // nothing.
    image.fill(Qt::transparent);
    if (!renderer.isValid()) {
        return QImage();
    }
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The point at a clock angle (degrees clockwise from 12 o'clock) and a radius around the centre.
QPoint clockPoint(qreal degrees, qreal radius) {
    // 25 is the centre of the 50-pixel image, and y grows downwards, hence the minus. 15 degrees
    // at radius 12 gives (28.1, 13.4), so pixel (28, 13).
    const qreal radians = qDegreesToRadians(degrees);
    return QPoint(qFloor(25 + radius * qSin(radians)), qFloor(25 - radius * qCos(radians)));
}

} // namespace

class TestAssets : public QObject {
    Q_OBJECT
private slots:
    void progressFrameFillsItsSector_data();
    void progressFrameFillsItsSector();
    void programIcon();
    void robotoFonts_data();
    void robotoFonts();
};

void TestAssets::progressFrameFillsItsSector_data() {
    QTest::addColumn<int>("frame");
    for (int frame = 0; frame < Constants::TRAY_FRAME_COUNT; ++frame) {
        QTest::addRow("frame %d", frame) << frame;
    }
}

void TestAssets::progressFrameFillsItsSector() {
    QFETCH(int, frame);
    const QString path = framePath(frame);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    const QImage image = render(path, 50);
    QVERIFY(!image.isNull());

    const QColor light(250, 250, 250);
    // Outlined all round.
    for (int degrees = 0; degrees < 360; degrees += 30) {
        const QPoint p = clockPoint(degrees, 20);
        QVERIFY2(image.pixelColor(p).alpha() > 0, qPrintable(QStringLiteral("outline at %1").arg(degrees)));
    }
    // Filled from 12 o'clock clockwise over (12 - k) / 12 of the circle, empty elsewhere; the samples
    // keep clear of the sector's edges.
    const qreal filledDegrees = 360.0 * (12 - frame) / 12;
    // Frame 3 fills 270 degrees: the samples from 15 to 255 must be light, those at 285, 315 and
    // 345 empty. Edges fall on multiples of 30, so each sample is 15 degrees away from one.
    for (int degrees = 15; degrees < 360; degrees += 30) {
        const QColor pixel = image.pixelColor(clockPoint(degrees, 12));
        if (degrees < filledDegrees) {
            QCOMPARE(pixel.rgba(), light.rgba());
        } else {
            QCOMPARE(pixel.alpha(), 0);
        }
    }
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
}

void TestAssets::programIcon() {
    const QImage icon(QStringLiteral(":/assets/icon.png"));
    QCOMPARE(icon.size(), QSize(256, 256));
    QVERIFY(icon.hasAlphaChannel());
    QCOMPARE(icon.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(icon.pixelColor(128, 128).alpha(), 255);
}

void TestAssets::robotoFonts_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("regular") << "Roboto-Regular.ttf";
    QTest::newRow("medium") << "Roboto-Medium.ttf";
    QTest::newRow("bold") << "Roboto-Bold.ttf";
}

void TestAssets::robotoFonts() {
    QFETCH(QString, file);
    const QString path = QStringLiteral(":/assets/") + file;
    QVERIFY2(QFile::exists(path), qPrintable(path));
    const int id = QFontDatabase::addApplicationFont(path);
    // A font that fails to load gives -1, which has no families, and first() needs an entry.
    QVERIFY(id >= 0);
    QVERIFY(QFontDatabase::applicationFontFamilies(id).first().startsWith(QLatin1String("Roboto")));
}

// QFontDatabase needs a GUI application, which this macro creates.
QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
