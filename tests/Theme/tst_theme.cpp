/*
 * Tests the theme code from three sides: whether the colours of both themes contrast enough, how a
 * choice and the desktop's preference turn into a theme index, and whether a choice survives
 * saving and loading. The live tests put a fake portal and the code under test on separate
 * connections of one private bus. A scheme value travels from the fake through ColorSchemePortal
 * and ThemeSwitcher to ColorsModel, where its theme index is compared. Those tests build the
 * switcher before starting the portal object, and wait for results because D-Bus traffic arrives
 * asynchronously.
 */
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "Common/systemenvironment.h"
#include "Models/colorsmodel.h"
#include "Models/settingsmodel.h"
#include "Theme/colorschemeportal.h"
#include "Theme/themeswitcher.h"
#include "contrast.h"
#include "logcapture.h"
#include "privatedbussession.h"
#include "temporarydataroot.h"

using Theme::ColorSchemePortal;
using Theme::ThemeSwitcher;

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");

// Wraps the value in one variant, unlike the reply of Read, which has two. Being a free function,
// it also lets a connection that does not own the portal's name send the very same message.
QDBusMessage settingChanged(const QString& nameSpace, const QString& key, uint value) {
    QDBusMessage signal = QDBusMessage::createSignal(kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"));
    signal << nameSpace << key << QVariant::fromValue(QDBusVariant(value));
    return signal;
}

} // namespace

// Stands in for the desktop portal's settings interface. Read answers the way the real portal does,
// with the value wrapped in a second variant.
class FakeSettingsPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // The object is registered before the name, so a peer that sees the name can already call
    // Read. If registering the object fails, the name is not requested at all, and isRegistered
    // reports either failure.
    explicit FakeSettingsPortal(const QDBusConnection& connection) : m_connection(connection) {
        m_registered = m_connection.registerObject(kPortalPath, this, QDBusConnection::ExportAllSlots) &&
                       m_connection.registerService(kPortalService);
    }
    // Undoes the registration in reverse, giving up the name before the object behind it
    // disappears.
    ~FakeSettingsPortal() override {
        m_connection.unregisterService(kPortalService);
        m_connection.unregisterObject(kPortalPath);
    }

    bool isRegistered() const { return m_registered; }
    // The value Read hands out. Set it directly before the client starts to shape the first
    // answer; use change to announce a new one. The tests expect 1 to mean dark, and 0 and 2 to
    // mean light.
    uint scheme = 0;

    void change(uint value) {
        // Stored before the signal goes out, so a Read made in response to the signal returns the
        // same value.
        scheme = value;
        send(QStringLiteral("org.freedesktop.appearance"), value);
    }
    // Emits the signal without touching scheme, so a test can announce a value under another
    // namespace while Read keeps its answer.
    void send(const QString& nameSpace, uint value) {
        m_connection.send(settingChanged(nameSpace, QStringLiteral("color-scheme"), value));
    }

public slots:
    // Exported to the bus by ExportAllSlots, so its name and argument types form the D-Bus method.
    // An unknown namespace or key gets a string in the same double wrapping, not an error reply.
    QDBusVariant Read(const QString& nameSpace, const QString& key) {
        if (nameSpace != QLatin1String("org.freedesktop.appearance") || key != QLatin1String("color-scheme")) {
            return QDBusVariant(QVariant::fromValue(QDBusVariant(QString())));
        }
        // The fromValue call is what keeps both layers: passing one QDBusVariant straight to
        // another's constructor would merely copy it. With scheme 1 the caller receives a variant
        // holding a variant holding the unsigned number 1.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme)));
    }

private:
    // A QDBusConnection is a handle to a shared connection, so this copy sends and unregisters on
    // the same one the caller passed in.
    QDBusConnection m_connection;
    bool m_registered = false;
};

// Qt Test runs each private slot as a test, and first calls the slot of the same name ending in
// _data to fill its rows. The column names and types there must match the QFETCH lines of the
// test.
class TestTheme : public QObject {
    Q_OBJECT
private slots:
    void textContrast_data();
    void textContrast();
    void tabIconContrast_data();
    void tabIconContrast();
    void themeIndexFor_data();
    void themeIndexFor();
    void portalSwitchesThemeLive();
    void signalsFromOthersAreIgnored();
    void withoutPortalStaysLight();
    void choiceStoredAndRestored_data();
    void choiceStoredAndRestored();

private:
    // As a member it lives as long as the test object, so it spans all test functions.
    // choiceStoredAndRestored adds its own for each row.
    TestSupport::TemporaryDataRoot m_dataRoot;
};

// Each pair is drawn somewhere in the window: a text colour on the surface it sits on, or a graphic
// (3:1). The white theme's values predate this check; where they fall short the row says so.
void TestTheme::textContrast_data() {
    QTest::addColumn<int>("theme");
    QTest::addColumn<QByteArray>("foreground");
    QTest::addColumn<QByteArray>("background");
    QTest::addColumn<qreal>("minimum");
    QTest::addColumn<bool>("knownShortInWhite");
    // The colours are property names of ColorsModel, looked up as strings at run time. The last
    // field matters for the white theme alone; a dark row has to reach its minimum whatever the
    // flag says.
    const struct {
        const char* what;
        const char* foreground;
        const char* background;
        qreal minimum;
        bool knownShortInWhite;
    } pairs[] = {
        {"body text", "labelActiveForeground", "panelColor", 4.5, false},
        {"dialog text", "labelActiveForeground", "popupBackgroundColor", 4.5, false},
        {"time and titles", "timerLabelForeground", "panelColor", 4.5, false},
        {"duration fields", "timerLabelForeground", "panelDarkerColor", 4.5, false},
        {"input", "inputForegroundColor", "inputBackgroundColor", 4.5, false},
        {"inactive text", "labelInactiveForeground", "panelColor", 4.5, true},
        {"input hint", "inputHintForeground", "inputBackgroundColor", 4.5, true},
        {"button", "buttonDefaultForeground", "buttonDefaultBackground", 4.5, true},
        {"hovered button", "buttonHoverForeground", "buttonHoverBackground", 4.5, true},
        {"pressed button", "buttonPressedForeground", "buttonPressedBackground", 4.5, false},
        {"secondary button", "buttonDefaultBackground", "panelColor", 4.5, true},
        {"link", "blueColor", "panelColor", 4.5, true},
        {"pressed link", "linkClickedColor", "panelColor", 4.5, false},
        {"drop-down row", "comboboxItemForeground", "blueColor", 4.5, true},
        {"hovered drop-down row", "whiteColor", "comboboxSelectedItemBackground", 4.5, true},
        {"current drop-down row", "comboboxSelectedItemForeground", "blueColor", 4.5, true},
        {"selected text", "whiteColor", "textSelectionColor", 4.5, true},
        {"check box border", "checkboxNormalBorder", "panelColor", 3.0, true},
        {"check mark", "checkboxCheckmarkColor", "checkboxCheckedBackground", 3.0, false},
        {"dial", "blueColor", "panelColor", 3.0, false},
        {"dial near its end", "redColor", "panelColor", 3.0, false},
    };
    // Every pair yields one row per theme, so the 21 pairs make 42 rows with tags such as "white:
    // link" and "dark: link".
    for (int theme : {0, 1}) {
        for (const auto& pair : pairs) {
            QTest::addRow("%s: %s", theme == 0 ? "white" : "dark", pair.what)
                << theme << QByteArray(pair.foreground) << QByteArray(pair.background) << pair.minimum
                << pair.knownShortInWhite;
        }
    }
}

void TestTheme::textContrast() {
    QFETCH(int, theme);
    QFETCH(QByteArray, foreground);
    QFETCH(QByteArray, background);
    QFETCH(qreal, minimum);
    QFETCH(bool, knownShortInWhite);
    Models::ColorsModel colors;
    colors.applyTheme(theme);
    // An unknown property name gives an empty variant and so an invalid colour. The check below
    // therefore catches a misspelt or renamed property before a meaningless ratio is computed.
    const QColor fg = colors.property(foreground.constData()).value<QColor>();
    const QColor bg = colors.property(background.constData()).value<QColor>();
    QVERIFY(fg.isValid() && bg.isValid());
    const qreal ratio = TestSupport::contrastRatio(fg, bg);
    qInfo("%s on %s: %.2f:1", foreground.constData(), background.constData(), ratio);
    if (theme == 0 && knownShortInWhite) {
        // Applies to the next check, so nothing may come between them. A row that unexpectedly
        // passes is reported as a failure too, which means the flag has to be cleared once a white
        // colour reaches its minimum.
        QEXPECT_FAIL("", "the white theme keeps its published colours", Continue);
    }
    // The comparison uses the unrounded ratio, while the message has two decimals: 4.498 fails
    // against 4.5 and is shown as 4.50:1.
    QVERIFY2(ratio >= minimum, qPrintable(QStringLiteral("%1:1").arg(ratio, 0, 'f', 2)));
}

void TestTheme::tabIconContrast_data() {
    QTest::addColumn<int>("theme");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QByteArray>("background");
    QTest::addColumn<bool>("knownShortInWhite");
    const struct {
        const char* icon;
        const char* background;
        bool knownShortInWhite;
    } pairs[] = {
        {"Timer_Blue.svg", "panelDarkerColor", false},
        {"Timer_Blue.svg", "tabHoverColor", true},
        {"Timer_Gray.svg", "panelDarkerColor", true},
        {"Timer_Gray.svg", "tabHoverColor", true},
    };
    // Four pairs in two themes give eight rows. The icon name is the same for both themes; the
    // test asks ColorsModel for the matching file.
    for (int theme : {0, 1}) {
        for (const auto& pair : pairs) {
            QTest::addRow("%s %s on %s", theme == 0 ? "white" : "dark", pair.icon, pair.background)
                << theme << QString::fromLatin1(pair.icon) << QByteArray(pair.background) << pair.knownShortInWhite;
        }
    }
}

// The tab icons are the only way to tell the pages apart, so they need the 3:1 of graphics.
void TestTheme::tabIconContrast() {
    QFETCH(int, theme);
    QFETCH(QString, icon);
    QFETCH(QByteArray, background);
    QFETCH(bool, knownShortInWhite);
    Models::ColorsModel colors;
    colors.applyTheme(theme);
    // QFile does not open qrc URLs, so the URL is turned into a resource path: qrc:/a/b.svg has
    // the path /a/b.svg, which becomes :/a/b.svg.
    const QString path = QLatin1Char(':') + QUrl(colors.getAssetForTheme(icon, theme)).path();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Takes the first stroke or fill written as six hex digits in double quotes, and that one
    // colour stands for the whole icon. Values such as none, named colours or three-digit forms
    // are skipped, and an icon with nothing else fails the test.
    const QRegularExpression strokeOrFill(QStringLiteral("(?:stroke|fill)=\"(#[0-9a-fA-F]{6})\""));
    const auto match = strokeOrFill.match(QString::fromUtf8(file.readAll()));
    QVERIFY(match.hasMatch());
    const qreal ratio =
        TestSupport::contrastRatio(QColor(match.captured(1)), colors.property(background.constData()).value<QColor>());
    if (theme == 0 && knownShortInWhite) {
        QEXPECT_FAIL("", "the white theme keeps its published colours", Continue);
    }
    QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("%1:1").arg(ratio, 0, 'f', 2)));
}

void TestTheme::themeIndexFor_data() {
    QTest::addColumn<bool>("follow");
    QTest::addColumn<bool>("prefersDark");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("expected");
    // In the two rows that follow the system, the stored index is the opposite of the expected
    // one, so using it by mistake would show. The next two rows do the same with the desktop's
    // preference.
    QTest::newRow("system light") << true << false << 1 << 0;
    QTest::newRow("system dark") << true << true << 0 << 1;
    QTest::newRow("stored light on a dark desktop") << false << true << 0 << 0;
    QTest::newRow("stored dark on a light desktop") << false << false << 1 << 1;
    // An index outside the themes falls back to 0, the light theme, and not to the desktop's
    // preference, which is dark in this row.
    QTest::newRow("stored index of no theme") << false << true << 7 << 0;
    QTest::newRow("negative stored index") << false << false << -1 << 0;
}

void TestTheme::themeIndexFor() {
    QFETCH(bool, follow);
    QFETCH(bool, prefersDark);
    QFETCH(int, stored);
    QFETCH(int, expected);
    // The last argument is the number of themes. With 2, the valid indices are 0 and 1, so both 7
    // and -1 are out of range.
    QCOMPARE(ThemeSwitcher::themeIndexFor(follow, prefersDark, stored, 2), expected);
}

void TestTheme::portalSwitchesThemeLive() {
    TestSupport::PrivateDBusSession bus;
    QVERIFY(bus.isValid());
    FakeSettingsPortal portalService(bus.connect(QStringLiteral("portal")));
    QVERIFY(portalService.isRegistered());
    // Set before start, so dark comes from the first reading and not from a change signal.
    portalService.scheme = 1;

    Common::SystemEnvironment environment({QStringLiteral("kestrova")});
    Models::SettingsModel settings(environment);
    Models::ColorsModel colors;
    ColorSchemePortal portal(bus.connect(QStringLiteral("app")));
    ThemeSwitcher switcher(settings, colors, portal);
    QCOMPARE(colors.getThemeIndex(), 0);

    portal.start();
    // The fake answers from this same thread, so the event loop has to run before a reply can
    // arrive. QTRY_COMPARE keeps it running while it polls.
    QTRY_COMPARE(colors.getThemeIndex(), 1);
    // Checks that the colours themselves were swapped along with the index.
    QCOMPARE(colors.getPanelColor(), QColor("#1e1f22"));

    // Dark and light alternate from here on, so each step has a visible effect and cannot pass on
    // the index left by the one before.
    portalService.change(2);
    QTRY_COMPARE(colors.getThemeIndex(), 0);
    portalService.change(1);
    QTRY_COMPARE(colors.getThemeIndex(), 1);
    // "No preference" is light.
    portalService.change(0);
    QTRY_COMPARE(colors.getThemeIndex(), 0);

    // A stored choice wins over the desktop until the user picks System again.
    portalService.change(1);
    QTRY_COMPARE(colors.getThemeIndex(), 1);
    switcher.setChoice(ThemeSwitcher::Light);
    // Compared without waiting: a choice has to take effect before setChoice returns, as no bus
    // traffic is involved.
    QCOMPARE(colors.getThemeIndex(), 0);
    QCOMPARE(switcher.getChoice(), int(ThemeSwitcher::Light));
    switcher.setChoice(ThemeSwitcher::System);
    // The desktop still stands at 1 and sends nothing new here, so the preference received earlier
    // must have been kept while Light was chosen.
    QCOMPARE(colors.getThemeIndex(), 1);
}

void TestTheme::signalsFromOthersAreIgnored() {
    TestSupport::PrivateDBusSession bus;
    QVERIFY(bus.isValid());
    FakeSettingsPortal portalService(bus.connect(QStringLiteral("portal")));
    QVERIFY(portalService.isRegistered());
    // A connection of its own has its own unique bus name, so the receiver can tell its messages
    // from those of the portal's owner.
    QDBusConnection stranger = bus.connect(QStringLiteral("stranger"));

    ColorSchemePortal portal(bus.connect(QStringLiteral("app")));
    // Attached before start, so that no emission can be missed.
    QSignalSpy changed(&portal, &ColorSchemePortal::prefersDarkChanged);
    portal.start();

    // Another namespace from the portal, and the right key from another peer, change nothing. The
    // stranger's round trip to the bus makes sure its signal went out before the portal's real change,
    // which is then the only one seen.
    stranger.send(settingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 1));
    QVERIFY(stranger.interface()->isServiceRegistered(kPortalService).value());
    portalService.send(QStringLiteral("org.example.other"), 1);
    portalService.change(1);
    QVERIFY(changed.wait());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toBool(), true);
}

void TestTheme::withoutPortalStaysLight() {
    TestSupport::PrivateDBusSession bus;
    QVERIFY(bus.isValid());
    // Has to exist before start, so that the message about the absent portal is captured.
    TestSupport::LogCapture log;
    Common::SystemEnvironment environment({QStringLiteral("kestrova")});
    Models::SettingsModel settings(environment);
    Models::ColorsModel colors;
    ColorSchemePortal portal(bus.connect(QStringLiteral("app")));
    ThemeSwitcher switcher(settings, colors, portal);
    portal.start();
    QTRY_VERIFY(log.contains("No colour scheme from the desktop portal, using the light theme"));
    // The fallback is to be reported a single time, not once per failed attempt.
    QCOMPARE(log.count("using the light theme"), 1);
    QCOMPARE(colors.getThemeIndex(), 0);
    // Falling back to light changes the theme shown, not the user's choice, which stays on System.
    QCOMPARE(switcher.getChoice(), int(ThemeSwitcher::System));
}

void TestTheme::choiceStoredAndRestored_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("follow");
    QTest::addColumn<int>("storedIndex");
    // The stored index is 1 because the test picks Dark first and then System, which sets the
    // follow flag and leaves the index alone.
    QTest::newRow("system keeps the stored theme") << int(ThemeSwitcher::System) << true << 1;
    QTest::newRow("light") << int(ThemeSwitcher::Light) << false << 0;
    QTest::newRow("dark") << int(ThemeSwitcher::Dark) << false << 1;
}

void TestTheme::choiceStoredAndRestored() {
    QFETCH(int, choice);
    QFETCH(bool, follow);
    QFETCH(int, storedIndex);
    // A fresh root for each row keeps the settings saved by the previous row from being loaded,
    // which the check for the default below relies on.
    TestSupport::TemporaryDataRoot dataRoot;
    Common::SystemEnvironment environment({QStringLiteral("kestrova")});
    environment.ensureSystemDirectoryExists();
    // Names a connection that was never opened, so the portal object has no bus to talk to. This
    // test never starts it either, leaving the settings as the sole source of the theme.
    QDBusConnection noBus(QStringLiteral("no bus"));
    {
        // These objects live in an inner scope and are gone before the file is read, so the second
        // set below can learn the choice from the file alone.
        Models::SettingsModel settings(environment);
        settings.load();
        QCOMPARE(settings.getFollowSystemTheme(), true);
        Models::ColorsModel colors;
        ColorSchemePortal portal(noBus);
        ThemeSwitcher switcher(settings, colors, portal);
        // Start from another choice, so that every row changes something; System keeps the theme chosen before.
        switcher.setChoice(choice == ThemeSwitcher::Dark ? ThemeSwitcher::Light : ThemeSwitcher::Dark);
        switcher.setChoice(choice);
        settings.save();
    }

    QFile file(environment.path({QStringLiteral("settings.json")}));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject stored = QJsonDocument::fromJson(file.readAll()).object();
    // The fallback is the opposite of the expected value, so a missing key or one of the wrong
    // type fails instead of passing by chance. The -1 below does the same, as no row expects it.
    QCOMPARE(stored.value(QStringLiteral("followSystemTheme")).toBool(!follow), follow);
    QCOMPARE(stored.value(QStringLiteral("selectedThemeIndex")).toInt(-1), storedIndex);

    Models::SettingsModel settings(environment);
    settings.load();
    Models::ColorsModel colors;
    ColorSchemePortal portal(noBus);
    ThemeSwitcher switcher(settings, colors, portal);
    QCOMPARE(switcher.getChoice(), choice);
    // For System the file holds index 1, yet the theme must be 0: while following the desktop,
    // with no preference received, the stored index is not used.
    QCOMPARE(colors.getThemeIndex(), choice == ThemeSwitcher::Dark ? 1 : 0);
}

// Supplies main with an application object, which the event loop and the D-Bus tests need. The moc
// file is included below because the Q_OBJECT classes are defined in this source file and not in a
// header.
QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
