/*
 * Checks the images and fonts the program ships with. Tray frames are rendered from SVG into 50 x
 * 50 images and probed at points given as a clock angle and a radius, first for their shape and
 * then for their contrast against several panel colours. Frame k shows (12 - k) / 12 of the circle
 * as filled. The icon and the Roboto files are loaded from the resources and checked for a few
 * basic properties.
 */
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtMath>
#include <QtTest>

#include "Common/constants.h"
#include "contrast.h"

namespace {

// Each arg() replaces the lowest numbered marker left in the pattern, so the frame number has to
// come before the set.
QString framePath(int frame, const QString& set = QString::fromLatin1(Constants::TRAY_FRAME_PLATFORM_DIR)) {
    return QString::fromLatin1(Constants::TRAY_FRAME_PATTERN).arg(frame).arg(set);
}

// Gives a null image for an SVG that does not load, which the caller has to check. The transparent
// fill is needed because a new QImage holds uninitialised pixels.
QImage render(const QString& path, int side) {
    QSvgRenderer renderer(path);
    QImage image(side, side, QImage::Format_ARGB32);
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
    const qreal radians = qDegreesToRadians(degrees);
    // The centre is fixed at 25, so this fits only images 50 pixels wide and high. The cosine is
    // subtracted because y grows downwards: 0 degrees at radius 20 gives (25, 5), and 45 degrees
    // at radius 12 gives (33, 16).
    return QPoint(qFloor(25 + radius * qSin(radians)), qFloor(25 - radius * qCos(radians)));
}

} // namespace

class TestAssets : public QObject {
    Q_OBJECT
private slots:
    void progressFrameFillsItsSector_data();
    void progressFrameFillsItsSector();
    void progressFrameReadsOnAnyPanel_data();
    void progressFrameReadsOnAnyPanel();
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
    // Steps of 30 from 15 hit the middle of each twelfth. For frame 3 the filled part ends at 270,
    // so the samples from 15 to 255 must be light and those at 285, 315 and 345 shaded.
    for (int degrees = 15; degrees < 360; degrees += 30) {
        const QColor pixel = image.pixelColor(clockPoint(degrees, 12));
        if (degrees < filledDegrees) {
            QCOMPARE(pixel.rgba(), light.rgba());
        } else {
            // The part that has run out is a translucent dark shade.
            QVERIFY2(pixel.alpha() > 0 && pixel.alpha() < 255, qPrintable(QString::number(degrees)));
            QVERIFY2(pixel.lightness() < 64, qPrintable(QString::number(degrees)));
        }
    }
    // The corner lies outside the circle and must stay transparent, or the icon would show as a
    // square on the panel.
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
}

// Four panels, three frames (full, half and run out) and two sets make 24 rows. The fill colour is
// a column because the break's frames use another one.
void TestAssets::progressFrameReadsOnAnyPanel_data() {
    QTest::addColumn<QColor>("panel");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QString>("set"); // the task's frames or the break's
    QTest::addColumn<QColor>("filled");
    const struct {
        const char* name;
        const char* colour;
    } panels[] = {{"white", "#ffffff"}, {"light grey", "#e0e0e0"}, {"dark grey", "#303030"}, {"black", "#000000"}};
    for (const auto& panel : panels) {
        for (int frame : {0, 6, 12}) {
            QTest::addRow("%s panel, frame %d", panel.name, frame)
                << QColor(panel.colour) << frame << QString::fromLatin1(Constants::TRAY_FRAME_PLATFORM_DIR)
                << QColor(250, 250, 250);
            QTest::addRow("%s panel, break frame %d", panel.name, frame)
                << QColor(panel.colour) << frame << QStringLiteral("break") << QColor(111, 209, 154);
        }
    }
}

// Drawn onto the tray's panel, the outline stands out from the panel and the filled sector from the
// part that has run out, by at least the 3:1 that graphics need.
void TestAssets::progressFrameReadsOnAnyPanel() {
    QFETCH(QColor, panel);
    QFETCH(int, frame);
    QFETCH(QString, set);
    QFETCH(QColor, filled);
    QImage image(50, 50, QImage::Format_ARGB32);
    // Starting from the opaque panel colour blends the translucent shade as the tray would, so its
    // colour depends on the panel.
    image.fill(panel);
    QSvgRenderer renderer(framePath(frame, set));
    QVERIFY(renderer.isValid());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();

    for (int degrees = 0; degrees < 360; degrees += 45) {
        // The outline is thin and antialiased, so one fixed radius might hit a blended edge. Nine
        // radii from 19 to 23 are tried, and the best contrast among them counts.
        qreal best = 0;
        for (qreal radius = 19; radius <= 23; radius += 0.5) {
            best = qMax(best, TestSupport::contrastRatio(image.pixelColor(clockPoint(degrees, radius)), panel));
        }
        QVERIFY2(best >= 3.0, qPrintable(QStringLiteral("outline at %1: %2").arg(degrees).arg(best)));
    }
    const qreal filledDegrees = 360.0 * (12 - frame) / 12;
    for (int degrees = 15; degrees < 360; degrees += 30) {
        // Only shaded samples are compared: all twelve for frame 12, the six from 195 on for frame
        // 6, and none for frame 0, where the outline check alone remains.
        if (degrees >= filledDegrees) {
            const QColor shade = image.pixelColor(clockPoint(degrees, 12));
            QVERIFY2(TestSupport::contrastRatio(shade, filled) >= 3.0,
                     qPrintable(QStringLiteral("shade at %1").arg(degrees)));
        }
    }
}

void TestAssets::programIcon() {
    const QImage icon(QStringLiteral(":/assets/icon.png"));
    QCOMPARE(icon.size(), QSize(256, 256));
    QVERIFY(icon.hasAlphaChannel());
    // The corner must be see-through and the middle solid, which catches an icon saved on an
    // opaque background as well as an empty one.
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
    // A font that cannot be loaded yields -1. This check has to come first, because the family
    // list for such an id is empty and first() must not be called on an empty list.
    QVERIFY(id >= 0);
    QVERIFY(QFontDatabase::applicationFontFamilies(id).first().startsWith(QLatin1String("Roboto")));
}

// The font database needs a QGuiApplication, so the variant of this macro without a GUI would not
// do here.
QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
