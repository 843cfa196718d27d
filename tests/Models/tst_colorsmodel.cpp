/*
 * Tests of the colour themes: the colours a model holds after a theme is applied, the signals this
 * sends and the asset URL that belongs to a theme. The model starts on the white theme at index 0,
 * with the dark one at 1; a theme added by a test follows at 2. Helpers build a white theme with
 * one entry altered and put a spy on each colour property found through the meta-object, so no
 * list of names is needed. The last test goes from asset URLs to the embedded SVG files, draws
 * them and checks their pixels.
 */
#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QtTest>
#include <memory>

#include "Models/colorsmodel.h"
#include "Models/hashmapcolorsprovider.h"
#include "logcapture.h"

using Models::ColorsMap;
using Models::ColorsModel;
using Models::HashMapColorsProvider;

namespace {

// The white theme with one entry changed or removed.
ColorsMap whiteThemeWith(const QByteArray& key, const QByteArray& value) {
    ColorsMap colors = Models::createWhiteTheme();
    // Null and empty differ here: QByteArray() removes the entry, while QByteArray("") would store
    // an empty value.
    if (value.isNull()) {
        colors.remove(key);
    } else {
        colors[key] = value;
    }
    return colors;
}

// Adds up all the spies, so a result of 0 means that not one colour signal was sent.
int colorSignalCount(const QList<std::shared_ptr<QSignalSpy>>& spies) {
    int count = 0;
    for (const auto& spy : spies) {
        count += spy->count();
    }
    return count;
}

// Spies count from their creation, so signals sent while the model was being constructed are not
// included.
QList<std::shared_ptr<QSignalSpy>> spyOnColorSignals(ColorsModel& model) {
    // A QSignalSpy is a QObject and cannot be copied, so the list holds shared pointers.
    QList<std::shared_ptr<QSignalSpy>> spies;
    const QMetaObject* meta = model.metaObject();
    // Starting at propertyOffset() skips what is inherited from QObject, such as objectName.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.type() == QVariant::Color) {
            spies.append(std::make_shared<QSignalSpy>(&model, property.notifySignal()));
        }
    }
    return spies;
}

} // namespace

class TestColorsModel : public QObject {
    Q_OBJECT
private slots:
    void whiteThemeAppliedOnConstruction_data();
    void whiteThemeAppliedOnConstruction();
    void everyColorPropertyIsValid_data();
    void everyColorPropertyIsValid();
    void switchingThemesChangesColorsAndIndex();
    void reapplyingThemeEmitsOnlyThemeChanged();
    void indexBeyondThemesChangesNothing();
    void missingColorBecomesBlackWithWarning();
    void unparsableColorBecomesInvalid();
    void setterEmitsOnlyOnChange();
    void assetUrlForTheme_data();
    void assetUrlForTheme();
    void tabIconsExistInResources_data();
    void tabIconsExistInResources();
};

void TestColorsModel::whiteThemeAppliedOnConstruction_data() {
    // The rows have to spell out QByteArray: a bare string literal streamed into a row becomes a
    // QString, which does not fit this column.
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("panel") << QByteArray("panelColor") << QColor("#fafafa");
    QTest::newRow("link clicked copies button pressed") << QByteArray("linkClickedColor") << QColor("#005fcb");
    QTest::newRow("upper-case red") << QByteArray("redColor") << QColor("#ed4c2e");
    QTest::newRow("disabled foreground copies a copy") << QByteArray("buttonDisabledForeground") << QColor("#fafafa");
    // Expects the same shade as the light blue row below, so a new shade in the theme has to be
    // entered in both.
    QTest::newRow("selected item copies light blue")
        << QByteArray("comboboxSelectedItemForeground") << QColor("#a4d3fb");
    QTest::newRow("light blue") << QByteArray("lightBlueColor") << QColor("#a4d3fb");
    QTest::newRow("text selection") << QByteArray("textSelectionColor") << QColor("#69baff");
}

void TestColorsModel::whiteThemeAppliedOnConstruction() {
    QFETCH(QByteArray, property);
    QFETCH(QColor, expected);
    ColorsModel model;
    // Read by name, so a misspelt property yields an invalid colour and fails the row.
    QCOMPARE(model.property(property.constData()).value<QColor>(), expected);
    QCOMPARE(model.property("themeRefresh").toString(), QString(""));
}

void TestColorsModel::everyColorPropertyIsValid_data() {
    QTest::addColumn<int>("theme");
    QTest::newRow("white") << 0;
    QTest::newRow("dark") << 1;
}

// Two kinds of bad entry need two checks. A colour missing from the theme turns black, which is
// valid and shows only in the log, while unreadable text gives an invalid colour and logs nothing.
void TestColorsModel::everyColorPropertyIsValid() {
    QFETCH(int, theme);
    // In place before the model is built, because the constructor already applies a theme.
    TestSupport::LogCapture log;
    ColorsModel model;
    model.applyTheme(theme);
    QCOMPARE(model.getThemeIndex(), theme);
    const QMetaObject* meta = model.metaObject();
    int colors = 0;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.type() != QVariant::Color) {
            continue;
        }
        ++colors;
        QVERIFY2(property.read(&model).value<QColor>().isValid(), property.name());
        QVERIFY2(property.hasNotifySignal() && property.isWritable(), property.name());
    }
    // Keeps the loop from passing on too few properties. The number has to change whenever a
    // colour property is added or removed.
    QCOMPARE(colors, 40);
    QCOMPARE(log.count("Color not found:"), 0);
}

void TestColorsModel::reapplyingThemeEmitsOnlyThemeChanged() {
    ColorsModel model;
    auto spies = spyOnColorSignals(model);
    QSignalSpy themeChanged(&model, &ColorsModel::themeChanged);
    // Theme 0 is already in use, so no colour differs, yet themeChanged is still sent once.
    model.applyTheme(0);
    QCOMPARE(colorSignalCount(spies), 0);
    QCOMPARE(themeChanged.count(), 1);
}

void TestColorsModel::indexBeyondThemesChangesNothing() {
    TestSupport::LogCapture log;
    ColorsModel model;
    auto spies = spyOnColorSignals(model);
    QSignalSpy themeChanged(&model, &ColorsModel::themeChanged);
    QSignalSpy indexChanged(&model, &ColorsModel::themeIndexChanged);
    // The built-in themes are 0 and 1, which makes 2 the first index out of range.
    model.applyTheme(2);
    QVERIFY(log.contains("2 out of 2"));
    QCOMPARE(indexChanged.count(), 0);
    QCOMPARE(model.getThemeIndex(), 0);
    QCOMPARE(colorSignalCount(spies), 0);
    QCOMPARE(themeChanged.count(), 0);
    QCOMPARE(model.getPanelColor(), QColor("#fafafa"));
}

void TestColorsModel::switchingThemesChangesColorsAndIndex() {
    ColorsModel model;
    QSignalSpy indexChanged(&model, &ColorsModel::themeIndexChanged);
    QSignalSpy panelChanged(&model, &ColorsModel::panelColorChanged);
    model.applyTheme(1);
    QCOMPARE(indexChanged.count(), 1);
    // The first argument of the first signal is the new index.
    QCOMPARE(indexChanged.first().first().toInt(), 1);
    QCOMPARE(panelChanged.count(), 1);
    QCOMPARE(model.getPanelColor(), QColor("#1e1f22"));
    QCOMPARE(model.getAssetForTheme("Gear_Blue.svg", model.getThemeIndex()), QString("qrc:/assets/dark/Gear_Blue.svg"));

    model.applyTheme(0);
    // The spy keeps counting: the change to dark and the change back make 2.
    QCOMPARE(indexChanged.count(), 2);
    QCOMPARE(model.getPanelColor(), QColor("#fafafa"));
}

void TestColorsModel::missingColorBecomesBlackWithWarning() {
    TestSupport::LogCapture log;
    ColorsModel model;
    // addTheme returns the index to apply. The null value takes the panel colour out of the theme.
    const auto index =
        model.addTheme(std::make_shared<HashMapColorsProvider>(whiteThemeWith("panelColor", QByteArray())));
    QSignalSpy panelChanged(&model, &ColorsModel::panelColorChanged);
    model.applyTheme(index);
    QVERIFY(log.contains("Color not found: \"panelColor\""));
    QCOMPARE(model.getPanelColor(), QColor("#000000"));
    // Going from #fafafa to black is one change and so one signal, which carries the fallback
    // colour.
    QCOMPARE(panelChanged.count(), 1);
    QCOMPARE(panelChanged.first().first().value<QColor>(), QColor("#000000"));
}

void TestColorsModel::unparsableColorBecomesInvalid() {
    TestSupport::LogCapture log;
    ColorsModel model;
    const auto index =
        model.addTheme(std::make_shared<HashMapColorsProvider>(whiteThemeWith("blueColor", "not a colour")));
    model.applyTheme(index);
    // Unlike a missing entry, text that is no colour gets neither the black fallback nor a
    // warning.
    QVERIFY(!model.getBlueColor().isValid());
    QCOMPARE(log.count("Color not found:"), 0);
}

void TestColorsModel::setterEmitsOnlyOnChange() {
    ColorsModel model;
    QSignalSpy spy(&model, &ColorsModel::redColorChanged);
    // The white theme has already given the property this value, so nothing is sent.
    model.setRedColor(QColor("#ed4c2e"));
    QCOMPARE(spy.count(), 0);
    model.setRedColor(QColor("#ff0000"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().value<QColor>(), QColor("#ff0000"));
}

void TestColorsModel::assetUrlForTheme_data() {
    QTest::addColumn<QByteArray>("themeName"); // empty: the model's own themes only
    QTest::addColumn<QString>("asset");
    QTest::addColumn<int>("themeIndex");
    QTest::addColumn<QString>("expected");
    QTest::newRow("white") << QByteArray() << "Timer_Gray.svg" << 0 << "qrc:/assets/white/Timer_Gray.svg";
    QTest::newRow("asset name kept as is") << QByteArray() << "Gear_Blue.svg" << 0 << "qrc:/assets/white/Gear_Blue.svg";
    QTest::newRow("dark") << QByteArray() << "Timer_Blue.svg" << 1 << "qrc:/assets/dark/Timer_Blue.svg";
    // Index 2 is the theme the test adds after the two built-in ones. Its name becomes the folder,
    // so "Dark Blue" turns into "darkblue".
    QTest::newRow("spaces removed, lower case")
        << QByteArray("Dark Blue") << "List_Blue.svg" << 2 << "qrc:/assets/darkblue/List_Blue.svg";
    QTest::newRow("theme without a name")
        << QByteArray("") << "List_Blue.svg" << 2 << "qrc:/assets/unknown/List_Blue.svg";
    QTest::newRow("stale index falls back to the first theme")
        << QByteArray() << "List_Gray.svg" << 5 << "qrc:/assets/white/List_Gray.svg";
    QTest::newRow("negative index falls back to the first theme")
        << QByteArray() << "List_Gray.svg" << -1 << "qrc:/assets/white/List_Gray.svg";
}

void TestColorsModel::assetUrlForTheme() {
    QFETCH(QByteArray, themeName);
    QFETCH(QString, asset);
    QFETCH(int, themeIndex);
    QFETCH(QString, expected);
    TestSupport::LogCapture log;
    ColorsModel model;
    // A null name adds no theme. An empty but non-null one adds a theme whose "name" entry is
    // removed, which is how the "unknown" folder is reached.
    if (!themeName.isNull()) {
        ColorsMap theme = Models::createWhiteTheme();
        if (themeName.isEmpty()) {
            theme.remove("name");
        } else {
            theme["name"] = themeName;
        }
        model.addTheme(std::make_shared<HashMapColorsProvider>(theme));
    }
    QCOMPARE(model.getAssetForTheme(asset, themeIndex), expected);
}

void TestColorsModel::tabIconsExistInResources_data() {
    QTest::addColumn<int>("theme");
    QTest::addColumn<QString>("asset");
    QTest::addColumn<QColor>("expected");
    const struct {
        int theme;
        const char* name;
        const char* blue;
        const char* gray;
    } themes[] = {{0, "white", "#008bff", "#bdbdbd"}, {1, "dark", "#5aadff", "#8c9098"}};
    // Two themes, three glyphs and two colours make 12 rows, named like "white Timer_Blue.svg".
    for (const auto& theme : themes) {
        for (const char* glyph : {"Timer", "List", "Gear"}) {
            for (const char* colour : {"Blue", "Gray"}) {
                const QString name = QStringLiteral("%1_%2.svg").arg(QLatin1String(glyph), QLatin1String(colour));
                // qstrcmp compares the characters, where == on the pointers would compare
                // addresses.
                QTest::addRow("%s %s", theme.name, qPrintable(name))
                    << theme.theme << name << QColor(qstrcmp(colour, "Blue") == 0 ? theme.blue : theme.gray);
            }
        }
    }
}

void TestColorsModel::tabIconsExistInResources() {
    QFETCH(int, theme);
    QFETCH(QString, asset);
    QFETCH(QColor, expected);
    ColorsModel model;
    const QUrl url(model.getAssetForTheme(asset, theme));
    // File access needs the ":/" form of a resource: qrc:/assets/white/Timer_Blue.svg becomes
    // :/assets/white/Timer_Blue.svg.
    const QString path = QLatin1Char(':') + url.path();
    QVERIFY2(QFile::exists(path), qPrintable(path));

    QSvgRenderer renderer(path);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), QSize(50, 50));
    QImage image(50, 50, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before anything is drawn on it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();

    // A single-colour glyph in the colour of its set.
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Partly transparent pixels, as on smoothed edges, are left out because their colour
            // can be off by rounding.
            if (pixel.alpha() == 255) {
                ++opaque;
                QCOMPARE(pixel.rgb(), expected.rgb());
            }
        }
    }
    // More than 100 of the 2500 pixels must be solid. Otherwise an empty drawing would pass, as
    // the loop would find nothing to compare.
    QVERIFY(opaque > 100);
}

QTEST_MAIN(TestColorsModel)
#include "tst_colorsmodel.moc"
